# Runs one drive script on a fresh data folder as PLATFORM (phone or
# desktop); passes when busline exits 0.
#
# A script with a line "# promoted: ID ..." plays with those promoted games
# only: it gets a streaming folder of its own whose local configuration
# document (encrypted here with adconfig) lists their icons at
# https://ads.invalid/icons/ID.png, their icons already in the icon cache
# (from data/streaming/icons), and the network switched off. A line
# "# options: ..." adds command-line options (--offline); a line
# "# env: NAME=VALUE" runs the game with that environment variable (a
# setting's BUSLINE_SETTING_ override).
file(REMOVE_RECURSE ${DATA})
get_filename_component(parent ${DATA} DIRECTORY)
file(MAKE_DIRECTORY ${parent})
file(STRINGS ${SCRIPT} option_lines REGEX "^# options: ")
set(options "")
foreach(line ${option_lines})
  string(REGEX REPLACE "^# options: " "" line "${line}")
  separate_arguments(more UNIX_COMMAND "${line}")
  list(APPEND options ${more})
endforeach()
set(env "")
file(STRINGS ${SCRIPT} env_lines REGEX "^# env: ")
foreach(line ${env_lines})
  string(REGEX REPLACE "^# env: " "" line "${line}")
  list(APPEND env ${line})
endforeach()
set(extra "")
file(STRINGS ${SCRIPT} promoted REGEX "^# promoted: ")
if(promoted)
  string(REGEX REPLACE "^# promoted: " "" ids "${promoted}")
  string(REPLACE " " ";" ids "${ids}")
  set(streaming ${DATA}-streaming)
  file(REMOVE_RECURSE ${streaming})
  file(MAKE_DIRECTORY ${streaming} ${DATA})
  list(LENGTH ids count)
  set(attributes "")
  set(n 0)
  foreach(id ${ids})
    math(EXPR n "${n} + 1")
    string(APPEND attributes " Package${n}=\"https://ads.invalid/icons/${id}.png\"")
    file(COPY ${SOURCE_DIR}/data/streaming/icons/${id}.png DESTINATION ${DATA})
  endforeach()
  file(WRITE ${streaming}/plain.xml
    "<AdConfig><IDs NativePopupCount=\"${count}\"${attributes} DN=\"Drive\" UR=\"\" AUR=\"\"/></AdConfig>")
  file(READ ${SOURCE_DIR}/data/settings.json settings)
  string(JSON pass GET "${settings}" ads cipherPassword)
  file(WRITE ${streaming}/pass.txt "${pass}\n")
  execute_process(COMMAND ${ADCONFIG} encrypt --pass-file ${streaming}/pass.txt
      ${streaming}/plain.xml ${streaming}/buslineUserDetails.xml RESULT_VARIABLE rc)
  file(REMOVE ${streaming}/plain.xml ${streaming}/pass.txt)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "adconfig encrypt failed: ${rc}")
  endif()
  set(extra --streaming-dir ${streaming} --offline)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${BUSLINE} --headless --drive ${SCRIPT} --platform ${PLATFORM} ${options} --data-dir ${DATA} --log ${DATA}.log ${extra}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}\n${out}\n${err}")
endif()
