# data.generated_current: the generated files match their tools (GeneratedCurrent.cmake).
if(TARGET adconfig AND TARGET adart AND TARGET soundgen)
  add_test(NAME data.generated_current
    COMMAND ${CMAKE_COMMAND} -DTOP=${CMAKE_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR}
      -DSOUNDGEN=$<TARGET_FILE:soundgen> -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/generated_current
      -P ${CMAKE_CURRENT_SOURCE_DIR}/data/GeneratedCurrent.cmake)
endif()
