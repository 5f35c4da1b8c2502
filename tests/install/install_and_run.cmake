# Installs the build into a fresh prefix, checks the desktop game's layout,
# then runs the installed binary headless from another folder: it must find
# its data next to itself (a scene that exists only in the installed copy),
# also for a scene path given relative to the data folder.
#   -DBUILD_DIR=... -DWORK=... (a scratch folder, emptied first)
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  OUTPUT_QUIET RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()
foreach(file bin/busline share/busline/scenes/build.json share/busline/settings.json
    share/busline/sounds/buttonclick.wav share/busline/icons/busline.png
    share/applications/busline.desktop share/icons/hicolor/48x48/apps/busline.png
    share/icons/hicolor/256x256/apps/busline.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${prefix}/share/applications/busline.desktop desktop)
if(NOT desktop MATCHES "\nExec=busline\n" OR NOT desktop MATCHES "\nIcon=busline\n")
  message(FATAL_ERROR "the menu entry does not start busline with its icon:\n${desktop}")
endif()

file(WRITE ${prefix}/share/busline/scenes/OnlyInstalled.json
  "{ \"name\": \"OnlyInstalled\", \"objects\": [ { \"prefab\": \"prefabs/street_lamp.json\", \"name\": \"Lamp\" } ] }\n")
file(MAKE_DIRECTORY ${WORK}/elsewhere)
foreach(scene scenes/OnlyInstalled.json MYgameplay)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=BUSLINE_DATA_DIR
      ${prefix}/bin/busline --headless --scene ${scene} --frames 30 --data-dir ${WORK}/saved --log -
    WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR out MATCHES "\\[error\\]")
    message(FATAL_ERROR "the installed game did not run ${scene} (exit ${rc}):\n${out}\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
