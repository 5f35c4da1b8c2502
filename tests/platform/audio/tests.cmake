# The game binary runs a scene with music and animators headless: the
# generated sounds and the shipped controllers load from the data folder,
# and nothing is logged.
add_test(NAME cli.headless_sound_and_animation
  COMMAND ${CMAKE_COMMAND}
    "-DCOMMAND=$<TARGET_FILE:busline>;--headless;--scene;tests/platform/audio/headless_sound.json;--frames;30;--dt;0.05;--log;-"
    -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/cli/empty.log -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/headless_sound.actual.log
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/compare_log.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
