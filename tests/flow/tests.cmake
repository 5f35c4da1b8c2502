# The game started as the README says, on a fresh data folder, opens the
# consent scene: the game id is published and the boot loader reads the
# shipped document.
add_test(NAME cli.game_opens_on_the_consent_scene
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x720x24"
    ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:busline>;--screenshot;${CMAKE_CURRENT_BINARY_DIR}/consent.png;--frames;3;--data-dir;${CMAKE_CURRENT_BINARY_DIR}/fresh-start;--log;-"
    -DEXIT=0 "-DOUTPUT=\\[info\\] busline\n.*LLLOOOCCCAALLLL.*XML Type Changed Local to AGlobal"
    -P ${CMAKE_SOURCE_DIR}/tests/platform/render/gl/exit_code.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
if(BUSLINE_SANITIZE)
  set_tests_properties(cli.game_opens_on_the_consent_scene PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
