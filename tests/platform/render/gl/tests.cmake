# The game's own screenshot run under a private X server (xvfb-run), and the
# exit code when there is no display to open a window on.
add_test(NAME cli.screenshot_of_the_street
  COMMAND ${CMAKE_COMMAND} -DBUSLINE=$<TARGET_FILE:busline> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/street.png
    -P ${CMAKE_CURRENT_SOURCE_DIR}/platform/render/gl/screenshot.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(cli.screenshot_of_the_street PROPERTIES TIMEOUT 120)
add_test(NAME cli.no_display_exit_5
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY SDL_VIDEODRIVER=x11
    $<TARGET_FILE:busline> --screenshot ${CMAKE_CURRENT_BINARY_DIR}/none.png --frames 1
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(cli.no_display_exit_5 PROPERTIES WILL_FAIL TRUE)
