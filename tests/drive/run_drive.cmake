# Runs one drive script on a fresh data folder; passes when busline exits 0.
file(REMOVE_RECURSE ${DATA})
get_filename_component(parent ${DATA} DIRECTORY)
file(MAKE_DIRECTORY ${parent})
# A line "# options: ..." in the script adds command-line options (--offline).
file(STRINGS ${SCRIPT} option_lines REGEX "^# options: ")
set(options "")
foreach(line ${option_lines})
  string(REGEX REPLACE "^# options: " "" line "${line}")
  separate_arguments(more UNIX_COMMAND "${line}")
  list(APPEND options ${more})
endforeach()
execute_process(COMMAND ${BUSLINE} --headless --drive ${SCRIPT} ${options} --data-dir ${DATA} --log ${DATA}.log
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}\n${out}\n${err}")
endif()
