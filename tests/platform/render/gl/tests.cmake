# The game's own screenshot run under a private X server (xvfb-run), and the
# exit code when there is no display to open a window on.
add_test(NAME cli.screenshot_of_the_street
  COMMAND ${CMAKE_COMMAND} -DBUSLINE=$<TARGET_FILE:busline> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/street.png
    -P ${CMAKE_CURRENT_SOURCE_DIR}/platform/render/gl/screenshot.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(cli.screenshot_of_the_street PROPERTIES TIMEOUT 120)
# Without a display the window cannot open: an error line and exit 5.
add_test(NAME cli.no_display_exit_5
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY SDL_VIDEODRIVER=x11
    ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:busline>;--screenshot;${CMAKE_CURRENT_BINARY_DIR}/none.png;--frames;1;--log;-"
    -DEXIT=5 "-DOUTPUT=\\[error\\] cannot start the video system" -P ${CMAKE_CURRENT_SOURCE_DIR}/platform/render/gl/exit_code.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
# With no display at all (no DISPLAY, no Wayland, no chosen video system) the
# game does not fall back to an invisible window: one error line, exit 5,
# before the sound device is even opened.
add_test(NAME cli.no_display_at_all_exit_5
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
    ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:busline>;--data-dir;${CMAKE_CURRENT_BINARY_DIR}/no-display-data;--log;-"
    "-DOUTPUT=^\\[error\\] no display to open a window on [^\n]*\n$" -DEXIT=5
    -P ${CMAKE_CURRENT_SOURCE_DIR}/platform/render/gl/exit_code.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(cli.no_display_at_all_exit_5 PROPERTIES TIMEOUT 10)
# A broken input script is a bad argument: one error line naming the step, exit 2.
add_test(NAME cli.bad_input_script_exit_2
  COMMAND ${CMAKE_COMMAND}
    "-DCOMMAND=$<TARGET_FILE:busline>;--headless;--input;tests/platform/render/gl/bad_input.json;--log;-"
    -DEXIT=2 "-DOUTPUT=^\\[error\\] input script not loaded: tests/platform/render/gl/bad_input.json: step 1: unknown key \"Warp\"\n$"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/platform/render/gl/exit_code.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

# Under the sanitizers, Mesa's software renderer leaves allocations behind in
# code it loads and unloads itself (no module to suppress by name): the
# windowed tests run without leak checks there.
if(BUSLINE_SANITIZE)
  set(TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  set_tests_properties(cli.screenshot_of_the_street cli.no_display_exit_5 cli.no_display_at_all_exit_5 PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
