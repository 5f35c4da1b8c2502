# The game binary playing drive scripts: what it prints to stdout and its exit
# code, for a passing script, failed expectations, a covered button, a
# malformed line, a behaviour that throws and a bad command line.
set(DRIVE_DIR ${dir}/cli)
set(DRIVE_DATA ${CMAKE_CURRENT_BINARY_DIR}/drive-cli-data)
foreach(check pass:0 fail:1 covered:1 malformed:2 throws:4)
  string(REPLACE ":" ";" check ${check})
  list(GET check 0 script)
  list(GET check 1 exit)
  add_test(NAME drive.${script}_exit_${exit}
    COMMAND ${CMAKE_COMMAND}
      "-DCOMMAND=$<TARGET_FILE:busline>;--headless;--drive;tests/platform/runtime/cli/${script}.drive;--data-dir;${DRIVE_DATA}-${script}"
      -DEXIT=${exit} -DEXPECTED=${DRIVE_DIR}/${script}.expected.log -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/drive-${script}.actual.log
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/compare_log.cmake
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endforeach()
# --drive runs its own frames, headless only: each of these is a bad command line.
function(drive_bad_command_line name)
  add_test(NAME drive.bad_command_line_${name}
    COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:busline>;${ARGN}" -DEXIT=2
      -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/cli/empty.log
      -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/drive-args-${name}.actual.log
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/compare_log.cmake)
endfunction()
drive_bad_command_line(without_headless --drive x.drive)
drive_bad_command_line(with_frames --headless --drive x.drive --frames 3)
drive_bad_command_line(with_scene --headless --drive x.drive --scene MainMenu)
