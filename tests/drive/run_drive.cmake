# Runs one drive script on a fresh data folder as PLATFORM (phone or desktop);
# passes when busline exits 0.
file(REMOVE_RECURSE ${DATA})
get_filename_component(parent ${DATA} DIRECTORY)
file(MAKE_DIRECTORY ${parent})
execute_process(COMMAND ${BUSLINE} --headless --drive ${SCRIPT} --platform ${PLATFORM} --data-dir ${DATA} --log ${DATA}.log
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}\n${out}\n${err}")
endif()
