# The game's drive scripts, each on a fresh store. A script whose name ends
# in _phone plays with --platform phone.
file(GLOB DRIVE_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/drive/*.drive)
foreach(script ${DRIVE_SCRIPTS})
  get_filename_component(drive_name ${script} NAME_WE)
  set(drive_platform desktop)
  if(drive_name MATCHES "_phone$")
    set(drive_platform phone)
  endif()
  add_test(NAME drive.${drive_name}
    COMMAND ${CMAKE_COMMAND} -DBUSLINE=$<TARGET_FILE:busline> -DADCONFIG=$<TARGET_FILE:adconfig>
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSCRIPT=${script} -DPLATFORM=${drive_platform}
      -DDATA=${CMAKE_CURRENT_BINARY_DIR}/drive-data/${drive_name} -P ${CMAKE_CURRENT_SOURCE_DIR}/drive/run_drive.cmake
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  # Scripts in which the autopilot plays a level, or that say "# label: long"
  # (a whole mode played by hand), are long runs.
  file(READ ${script} drive_text)
  if(drive_text MATCHES "(^|\n)[ \t]*autopilot[ \t]" OR drive_text MATCHES "(^|\n)# label: long")
    set_tests_properties(drive.${drive_name} PROPERTIES LABELS long)
  endif()
endforeach()
