# Tests that run built programs.
if(TARGET adconfig)
  add_test(NAME adconfig_cli_round_trip
           COMMAND ${CMAKE_COMMAND} -DADCONFIG=$<TARGET_FILE:adconfig>
                   -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/adconfig_cli
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/adconfig/AdconfigRoundTrip.cmake)
endif()
