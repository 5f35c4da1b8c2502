# The ad layer's shipped pictures and wording are what the tools make of their
# sources: the pictures drawn again byte for byte, the wording decrypted back
# to its plain source. Run make-shipped.sh when this fails.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${ADART} ${WORK_DIR} busline RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "adart failed: ${rc}")
endif()
foreach(name buslineUserSplash.jpg buslineConsentS1.jpg buslineConsentS2.jpg
    icons/com.example.citycoach.png icons/com.example.truckroute.png icons/com.example.taxishift.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
    ${WORK_DIR}/${name} ${SOURCE_DIR}/data/streaming/${name} RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "data/streaming/${name} is stale: run tools/adconfig/shipped/make-shipped.sh")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR}/feed)
execute_process(COMMAND ${ADART} --feed ${WORK_DIR}/feed RESULT_VARIABLE rc)
foreach(n RANGE 9)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
    ${WORK_DIR}/feed/news${n}.png ${SOURCE_DIR}/data/textures/feed/news${n}.png RESULT_VARIABLE same)
  if(NOT rc EQUAL 0 OR NOT same EQUAL 0)
    message(FATAL_ERROR "data/textures/feed/news${n}.png is stale: run tools/adconfig/shipped/make-shipped.sh")
  endif()
endforeach()
execute_process(COMMAND ${ADCONFIG} decrypt ${SOURCE_DIR}/data/streaming/buslineUserContent.txt
  OUTPUT_FILE ${WORK_DIR}/UserContent.txt RESULT_VARIABLE rc)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
  ${WORK_DIR}/UserContent.txt ${SOURCE_DIR}/tools/adconfig/shipped/UserContent.txt RESULT_VARIABLE same)
if(NOT rc EQUAL 0 OR NOT same EQUAL 0)
  message(FATAL_ERROR "data/streaming/buslineUserContent.txt is stale: run tools/adconfig/shipped/make-shipped.sh")
endif()
