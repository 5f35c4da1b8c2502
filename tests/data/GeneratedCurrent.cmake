# Whatever a tool generates is what the tool makes now:
# - the ad files in data/streaming/ (committed): make-shipped.sh --check
#   names every file a run of it would change;
# - the sounds in data/sounds/ (made by the build, not committed): soundgen
#   run again writes the same bytes as the build put there.
# cmake -DTOP=<source> -DBUILD=<build dir> -DSOUNDGEN=<binary> -DWORK_DIR=<dir> -P this
execute_process(COMMAND bash "${TOP}/tools/adconfig/shipped/make-shipped.sh" --check "${BUILD}"
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "data/streaming/ is not what tools/adconfig/shipped/make-shipped.sh makes"
                      " (run it to refresh):\n${output}${errors}")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${SOUNDGEN}" "${WORK_DIR}" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "soundgen failed: ${errors}")
endif()
file(GLOB built "${TOP}/data/sounds/*.wav")
if(NOT built)
  message(FATAL_ERROR "no sounds in data/sounds/: the build makes them")
endif()
foreach(file ${built})
  get_filename_component(name "${file}" NAME)
  if(NOT EXISTS "${WORK_DIR}/${name}")
    message(FATAL_ERROR "data/sounds/${name} is not a sound soundgen makes")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/${name}" "${file}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "data/sounds/${name} differs from what soundgen makes now")
  endif()
endforeach()
