# busline --screenshot FILE --frames 60 under xvfb-run: exit 0, a PNG of the
# window's size, and a real picture (a blank one compresses to almost nothing).
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1920x1080x24" env SDL_VIDEODRIVER=x11
    ${BUSLINE} --scene Street --screenshot ${OUT} --frames 60 --size 640x360
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "busline exited ${rc}:\n${out}\n${err}")
endif()
file(READ ${OUT} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is not a PNG")
endif()
if(NOT size STREQUAL "0000028000000168")
  message(FATAL_ERROR "${OUT} is not 640 x 360 (IHDR size ${size})")
endif()
file(SIZE ${OUT} bytes)
if(bytes LESS 30000)
  message(FATAL_ERROR "${OUT} is only ${bytes} bytes: nothing was drawn")
endif()
