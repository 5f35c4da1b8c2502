# A headless scene in which the bus prefab drives down a road, through a
# trigger volume and over a ramp; its log is checked by ranges.
add_test(NAME vehicle.headless_drive_log
  COMMAND ${CMAKE_COMMAND}
    "-DCOMMAND=$<TARGET_FILE:busline>;--headless;--scene;tests/platform/vehicle/drive.json;--frames;1010;--dt;0.02;--log;-"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/platform/vehicle/check_drive_log.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
