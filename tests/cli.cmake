# Tests that run the built programs.
set(CLI_DIR ${CMAKE_CURRENT_SOURCE_DIR}/cli)

# A headless scene that exercises the registry, the lifecycle, a routine and
# a delayed call; its whole log is compared with a checked-in copy.
add_test(NAME cli.headless_lifecycle_log
  COMMAND ${CMAKE_COMMAND}
    "-DCOMMAND=$<TARGET_FILE:busline>;--headless;--scene;tests/cli/lifecycle.json;--frames;14;--dt;0.02;--data-dir;${CMAKE_CURRENT_BINARY_DIR}/cli-data;--log;-"
    -DEXPECTED=${CLI_DIR}/lifecycle.expected.log -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/lifecycle.actual.log
    -P ${CLI_DIR}/compare_log.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

# Exit codes of the headless runner.
add_test(NAME cli.bad_arguments_exit_2
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:busline>;--frames;x" -DEXIT=2
    -DEXPECTED=${CLI_DIR}/empty.log -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/empty.actual.log -P ${CLI_DIR}/compare_log.cmake)
add_test(NAME cli.scene_fails_exit_3
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:busline>;--headless;--scene;tests/cli/broken.json;--data-dir;${CMAKE_CURRENT_BINARY_DIR}/cli-data;--log;-" -DEXIT=3
    -DEXPECTED=${CLI_DIR}/broken.expected.log -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/broken.actual.log
    -P ${CLI_DIR}/compare_log.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME cli.behaviour_threw_exit_4
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:busline>;--headless;--scene;tests/cli/throws.json;--frames;2;--data-dir;${CMAKE_CURRENT_BINARY_DIR}/cli-data;--log;-" -DEXIT=4
    -DEXPECTED=${CLI_DIR}/throws.expected.log -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/throws.actual.log
    -P ${CLI_DIR}/compare_log.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

# The configuration tool end to end.
if(TARGET adconfig)
  add_test(NAME adconfig_cli_round_trip
           COMMAND ${CMAKE_COMMAND} -DADCONFIG=$<TARGET_FILE:adconfig>
                   -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/adconfig_cli
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/adconfig/AdconfigRoundTrip.cmake)
endif()

# The game's own drive scripts (tests/drive/*.drive).
include(${CMAKE_CURRENT_SOURCE_DIR}/drive/tests.cmake)

# Installing the game and running the installed copy.
include(${CMAKE_CURRENT_SOURCE_DIR}/install/tests.cmake)

# The HUD's pictures are drawn by tools/textures/make_hud_textures.py: the
# committed PNGs must be what it draws now.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME tools.hud_textures_fresh
  COMMAND ${Python3_EXECUTABLE} tools/textures/make_hud_textures.py --check
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
