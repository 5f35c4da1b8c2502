# Screenshots of the level scenes with their HUD and the pause panel at the
# sizes we ship for: 1280 x 720, 1920 x 1080 and a 19.5:9 phone (2340 x 1080).
foreach(shot MYgameplay:1280:720 MYgameplay:1920:1080 MYgameplay:2340:1080 CityStuntMode:2340:1080)
  string(REPLACE ":" ";" shot ${shot})
  list(GET shot 0 scene)
  list(GET shot 1 width)
  list(GET shot 2 height)
  set(shot_name cli.hud_screenshot_${scene}_${width}x${height})
  add_test(NAME ${shot_name}
    COMMAND ${CMAKE_COMMAND} -DBUSLINE=$<TARGET_FILE:busline> -DSCENE=${scene} -DWIDTH=${width} -DHEIGHT=${height}
      -DOUT=${CMAKE_CURRENT_BINARY_DIR}/hud-${scene}-${width}x${height}.png
      -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/level/pause_at_frame_30.json
      -DDATA=${CMAKE_CURRENT_BINARY_DIR}/hud-shot-data-${scene}-${width}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/level/hud_screenshot.cmake
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${shot_name} PROPERTIES TIMEOUT 120)
  if(BUSLINE_SANITIZE)
    set_tests_properties(${shot_name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
endforeach()
