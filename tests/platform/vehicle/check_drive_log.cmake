cmake_minimum_required(VERSION 3.25)
# Runs the headless drive scene (COMMAND, a ;-list) and checks its log: the
# lines below must come in this order, and each number they capture must lie
# in its range. Any error line fails the check.
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}\n${err}\n${out}")
endif()
if(out MATCHES "\\[error\\]")
  message(FATAL_ERROR "the run logged an error:\n${out}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(at 0)

# expect(REGEX [MIN MAX]...): the next line matching REGEX; capture group i must lie in the i-th range.
function(expect regex)
  list(LENGTH lines count)
  set(i ${at})
  while(i LESS count)
    list(GET lines ${i} line)
    math(EXPR i "${i} + 1")
    if(line MATCHES "${regex}")
      set(group 1)
      set(bounds ${ARGN})
      while(bounds)
        list(POP_FRONT bounds low high)
        set(value "${CMAKE_MATCH_${group}}")
        if(value LESS low OR value GREATER high)
          message(FATAL_ERROR "\"${line}\": ${value} is outside ${low} .. ${high}\n\nlog:\n${out}")
        endif()
        math(EXPR group "${group} + 1")
      endwhile()
      set(at ${i} PARENT_SCOPE)
      return()
    endif()
  endwhile()
  message(FATAL_ERROR "no line matching \"${regex}\" after line ${at}\n\nlog:\n${out}")
endfunction()

set(num "(-?[0-9.]+)")
# Through the checkpoint, seen from both sides, while still speeding up.
expect("checkpoint overlap begin Bus tag Player")
expect("drive overlap begin Checkpoint tag checkpoint t ${num} speed ${num}" 5 9 10 15)
expect("checkpoint overlap end Bus tag Player")
expect("drive overlap end Checkpoint tag checkpoint")
# Holding 15 m/s on the road before the ramp.
expect("drive t 10.02 speed ${num}" 14.5 15.5)
expect("drive t 10.52 speed ${num} x ${num} y ${num} z ${num}" 14.5 15.5 -0.5 0.5 -0.5 0.2 90 100)
# Up the ramp, through the zone above its top edge and off into the air.
expect("jumpzone overlap begin Bus tag Player")
expect("drive overlap begin JumpZone tag jump")
expect("drive takeoff t ${num} speed ${num}" 11 12.5 12.5 15.5)
expect("drive overlap end JumpZone tag jump")
# Down on its wheels, upright a second later.
expect("drive landing t ${num} speed ${num}" 11.5 13.5 11 16)
expect("drive landed roll ${num} pitch ${num}" -30 30 -30 30)
# Braked to a stop, still upright and on the road.
expect("drive script end t ${num} speed ${num} roll ${num} pitch ${num}" 19.9 20.1 -0.3 0.3 -5 5 -5 5)
