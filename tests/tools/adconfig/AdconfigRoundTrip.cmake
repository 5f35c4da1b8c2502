# Runs the built adconfig binary: encrypt, decrypt back byte for byte, a wrong
# pass phrase, and bad usage. cmake -DADCONFIG=<binary> -DWORK_DIR=<dir> -P this
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/pass.txt" "Rn4Jw7Pq2Ls9Hd6F\n")
file(WRITE "${WORK_DIR}/plain.xml"
  "<Config>\n  <IDs NativePopupCount=\"1\" DN=\"Bus Çity\" UR=\"u\" AUR=\"a\" />\n</Config>\n")

function(expect_exit code)
  if(NOT "${result}" STREQUAL "${code}")
    message(FATAL_ERROR "expected exit ${code}, got ${result}: ${errors}")
  endif()
endfunction()

execute_process(COMMAND "${ADCONFIG}" encrypt --pass-file "${WORK_DIR}/pass.txt"
                  "${WORK_DIR}/plain.xml" "${WORK_DIR}/doc.txt"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
expect_exit(0)

execute_process(COMMAND "${ADCONFIG}" decrypt --pass-file "${WORK_DIR}/pass.txt"
                  "${WORK_DIR}/doc.txt"
                OUTPUT_FILE "${WORK_DIR}/back.xml" RESULT_VARIABLE result ERROR_VARIABLE errors)
expect_exit(0)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                  "${WORK_DIR}/plain.xml" "${WORK_DIR}/back.xml" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "decrypt did not give back the plain file byte for byte")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E env BUSLINE_CONFIG_PASS=wrong-phrase
                  "${ADCONFIG}" decrypt "${WORK_DIR}/doc.txt"
                OUTPUT_VARIABLE output RESULT_VARIABLE result ERROR_VARIABLE errors)
expect_exit(1)
if(NOT output STREQUAL "" OR errors STREQUAL "")
  message(FATAL_ERROR "a failed decrypt must print nothing and say why: '${output}' '${errors}'")
endif()

execute_process(COMMAND "${ADCONFIG}" decrypt
                OUTPUT_VARIABLE output RESULT_VARIABLE result ERROR_VARIABLE errors)
expect_exit(2)
if(NOT errors MATCHES "usage: adconfig")
  message(FATAL_ERROR "bad usage must print the usage: ${errors}")
endif()
