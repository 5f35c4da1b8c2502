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

# Hostile inputs, one file kind and one fault each: one error line and the
# exit code (3 a file error, 2 a bad script or argument), never an abort.
set(HOSTILE_CASES
  "scene|number_range|3|scene .Hostile. not loaded: data/scenes/Hostile.json: number out of range in field .objects.position"
  "scene|float_overflow|3|number out of range in field .objects.position"
  "scene|deep|3|nested deeper than 256 levels in field .objects.position"
  "scene|folder|3|is a folder"
  "scene|device|3|is not a regular file"
  "prefab|number_range|3|data/prefabs/box.json: number out of range in field .scale"
  "prefab|float_overflow|3|number out of range in field .scale"
  "prefab|deep|3|nested deeper than 256"
  "prefab|outside_relative|3|/B: prefab: .*is outside data/"
  "prefab|outside_absolute|3|/B: prefab: .*is outside data/"
  "prefab|long_path|3|/B: prefab: missing prefab"
  "settings|number_range|3|settings: .*number out of range in field .net.timeout"
  "settings|float_overflow|3|settings: .*number out of range in field .net.timeout"
  "settings|deep|3|settings: .*nested deeper than 256"
  "input|number_range|2|input.json: number out of range in field .value"
  "input|float_overflow|2|input.json: number out of range in field .value"
  "input|deep|2|input.json: nested deeper than 256"
  "input|folder|2|is a folder"
  "input|device|2|is not a regular file"
  "drive|wait_huge|2|line 2: .1e300. is not a number of seconds from 0 to"
  "drive|folder|2|line 0: .*is a folder"
  "drive|device|2|line 0: .*is not a regular file")
foreach(case ${HOSTILE_CASES})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 kind)
  list(GET case 1 fault)
  list(GET case 2 exit)
  list(GET case 3 line)
  add_test(NAME cli.hostile_${kind}_${fault}
    COMMAND ${CMAKE_COMMAND} -DBUSLINE=$<TARGET_FILE:busline> -DKIND=${kind} -DFAULT=${fault}
      -DEXIT=${exit} "-DLINE=${line}" -DWORK=${CMAKE_CURRENT_BINARY_DIR}/hostile/${kind}_${fault}
      -P ${CLI_DIR}/hostile.cmake)
endforeach()

# The data folder or the store that cannot be used: exit 3 with the reason.
add_test(NAME cli.data_folder_is_a_file_exit_3
  COMMAND ${CMAKE_COMMAND} -DBUSLINE=$<TARGET_FILE:busline> -DKIND=store -DFAULT=data_dir_file
    -DEXIT=3 "-DLINE=prefs: cannot use the folder .*/state/prefs.db: Not a directory"
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/hostile/store_data_dir_file -P ${CLI_DIR}/hostile.cmake)
foreach(command list get set)
  set(prefs_args "list")
  if(command STREQUAL "get")
    set(prefs_args "get;CurrentLevel")
  elseif(command STREQUAL "set")
    set(prefs_args "set;CurrentLevel;int;5")
  endif()
  add_test(NAME cli.prefs_${command}_store_cannot_open_exit_3
    COMMAND ${CMAKE_COMMAND} -DBUSLINE=$<TARGET_FILE:busline> -DKIND=store -DFAULT=prefs_db_folder
      "-DPREFS=${prefs_args}" -DEXIT=3 -DLINES=2 "-DLINE=prefs: could not open .*/prefs.db: "
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/hostile/store_prefs_${command} -P ${CLI_DIR}/hostile.cmake)
endforeach()

# Installing the game and running the installed copy.
include(${CMAKE_CURRENT_SOURCE_DIR}/install/tests.cmake)

# The HUD's pictures are drawn by tools/textures/make_hud_textures.py: the
# committed PNGs must be what it draws now.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME tools.hud_textures_fresh
  COMMAND ${Python3_EXECUTABLE} tools/textures/make_hud_textures.py --check
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
