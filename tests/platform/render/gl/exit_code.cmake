# Runs COMMAND (a ;-list) and checks its exit code (EXIT) and that its
# standard output matches the regular expression OUTPUT.
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL EXIT)
  message(FATAL_ERROR "exit ${rc}, wanted ${EXIT}\n${out}\n${err}")
endif()
if(NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match \"${OUTPUT}\":\n${out}")
endif()
