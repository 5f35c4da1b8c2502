# The loopback document server: Debian's cpp-httplib is a compiled library whose
# header must see the same feature defines it was built with (pkg-config gives them).
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(${name} PRIVATE PkgConfig::CPP_HTTPLIB)

# The boot loader in the headless game, offline, with the shipped local
# document: the whole log is compared with a checked-in copy. The probe
# address is emptied so that no run depends on the outside network.
foreach(platform desktop phone)
  add_test(NAME ads.boot_loader_offline_${platform}
    COMMAND ${CMAKE_COMMAND}
      "-DCOMMAND=$<TARGET_FILE:busline>;--headless;--platform;${platform};--scene;tests/ads/BootScene.json;--offline;--frames;6;--dt;0.1;--data-dir;${CMAKE_CURRENT_BINARY_DIR}/ads_offline_${platform};--log;-"
      -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/ads/boot-offline-${platform}.expected.log
      -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/boot-offline-${platform}.actual.log
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/compare_log.cmake
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(ads.boot_loader_offline_${platform} PROPERTIES
    ENVIRONMENT "BUSLINE_SETTING_NET_PROBEURL=")
endforeach()

# adconfig check on the shipped local document, with the build's pass phrase.
if(TARGET adconfig)
  file(READ ${CMAKE_SOURCE_DIR}/data/settings.json ADS_SETTINGS)
  string(JSON ADS_PASS GET "${ADS_SETTINGS}" ads cipherPassword)
  add_test(NAME ads.adconfig_check_shipped_document
    COMMAND ${CMAKE_COMMAND}
      "-DCOMMAND=$<TARGET_FILE:adconfig>;check;data/streaming/buslineUserDetails.xml"
      -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/ads/shipped-check.expected.log
      -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/shipped-check.actual.log
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/compare_log.cmake
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(ads.adconfig_check_shipped_document PROPERTIES
    ENVIRONMENT "BUSLINE_CONFIG_PASS=${ADS_PASS}")
  add_test(NAME ads.shipped_ad_files_are_fresh
    COMMAND ${CMAKE_COMMAND} -DADART=$<TARGET_FILE:adart> -DADCONFIG=$<TARGET_FILE:adconfig>
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/ad_files
      -P ${CMAKE_CURRENT_SOURCE_DIR}/ads/ShippedAdFiles.cmake)
  set_tests_properties(ads.shipped_ad_files_are_fresh PROPERTIES
    ENVIRONMENT "BUSLINE_CONFIG_PASS=${ADS_PASS}")
endif()
