# Runs COMMAND (a ;-list) and compares its standard output with EXPECTED.
# Optional EXIT: the exit code wanted (default 0).
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL EXIT)
  message(FATAL_ERROR "exit ${rc}, wanted ${EXIT}\n${err}")
endif()
file(READ ${EXPECTED} want)
if(NOT out STREQUAL want)
  file(WRITE ${ACTUAL} "${out}")
  message(FATAL_ERROR "output differs from ${EXPECTED}; it is in ${ACTUAL}:\n${out}")
endif()
