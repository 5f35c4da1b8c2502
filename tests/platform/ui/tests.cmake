# The game binary running a UI scene headless with scripted pointers: a click,
# a held touch, a press dragged off a button; its log is compared with a
# checked-in copy.
add_test(NAME cli.headless_ui_pointer_log
  COMMAND ${CMAKE_COMMAND}
    "-DCOMMAND=$<TARGET_FILE:busline>;--headless;--scene;tests/platform/ui/cli/ui_pointer.json;--frames;10;--dt;0.02;--data-dir;${CMAKE_CURRENT_BINARY_DIR}/ui-cli-data;--log;-"
    -DEXPECTED=${dir}/cli/ui_pointer.expected.log -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/ui_pointer.actual.log
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/compare_log.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
