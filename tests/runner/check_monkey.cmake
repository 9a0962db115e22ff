# Plays the monkey on the real game and checks its closing line: it ran every event, found no
# crash, sanitizer report, leak, error line or stall, and reached its start screen (from launch:
# every screen of the game).
#   cmake -DLOLLYLAB=... -DEVENTS=N -DSEED=S [-DSTART=SCREEN] [-DASSETS=DIR] -DOUT=DIR
#         -P check_monkey.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(command ${LOLLYLAB} --monkey ${EVENTS} --seed ${SEED} --data ${OUT} --trace ${OUT}/trace.jsonl)
if(START)
  list(APPEND command --start ${START})
endif()
if(ASSETS)
  list(APPEND command --assets ${ASSETS})
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_FILE ${OUT}/stderr.txt)
string(REGEX MATCH "monkey: [^\n]*" summary "${out}")
message(STATUS "${summary}")
if(NOT result EQUAL 0)
  file(READ ${OUT}/stderr.txt err)
  message(FATAL_ERROR "lollylab ended with ${result}\n${out}\n${err}")
endif()
foreach(field "events=${EVENTS}/${EVENTS}" "errors=0" "stalls=0" "crashes=0"
              "sanitizer_reports=0" "leaks=0" "result=ok")
  string(FIND "${summary}" " ${field}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the summary lacks ${field}")
  endif()
endforeach()
if(START)
  if(NOT summary MATCHES "[=,]${START}:[1-9]")
    message(SEND_ERROR "${START} was never on the screen")
  endif()
elseif(NOT summary MATCHES " unreached=none ")
  message(SEND_ERROR "from launch the monkey did not reach every screen")
endif()
