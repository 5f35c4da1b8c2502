# busline --screenshot of a level scene at one window size under xvfb-run,
# with the pause panel opened by the back key: exit 0, a PNG of that size,
# and a real picture (a blank one compresses to almost nothing).
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 2400x1200x24" env SDL_VIDEODRIVER=x11
    ${BUSLINE} --screenshot ${OUT} --frames 45 --size ${WIDTH}x${HEIGHT} --scene ${SCENE}
      --input ${INPUT} --data-dir ${DATA}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "busline exited ${rc}:\n${out}\n${err}")
endif()
file(READ ${OUT} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
math(EXPR w "${WIDTH}" OUTPUT_FORMAT HEXADECIMAL)
math(EXPR h "${HEIGHT}" OUTPUT_FORMAT HEXADECIMAL)
string(SUBSTRING "${w}" 2 -1 w)
string(SUBSTRING "${h}" 2 -1 h)
string(LENGTH "${w}" wl)
string(LENGTH "${h}" hl)
math(EXPR wp "8 - ${wl}")
math(EXPR hp "8 - ${hl}")
string(REPEAT "0" ${wp} wz)
string(REPEAT "0" ${hp} hz)
string(TOLOWER "${wz}${w}${hz}${h}" wanted)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is not a PNG")
endif()
if(NOT size STREQUAL wanted)
  message(FATAL_ERROR "${OUT} is not ${WIDTH} x ${HEIGHT} (IHDR size ${size})")
endif()
file(SIZE ${OUT} bytes)
if(bytes LESS 100000)
  message(FATAL_ERROR "${OUT} is only ${bytes} bytes: nothing was drawn")
endif()
