# Replays one visit of the freezing screen headless and checks its trace: no file the game asked
# for was missing, every script line could be carried out, and the screen's steps happened in
# order up to the request for the decorating screen.
#   cmake -DLOLLYLAB=... -DSCRIPT=... -DOUT=... -DSTART=... -DSESSION=... -P check_replay.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${LOLLYLAB} --headless --start ${START} --session ${SESSION} --script ${SCRIPT}
          --trace ${OUT}/trace.jsonl --data ${OUT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lollylab ended with ${result}")
endif()
file(STRINGS ${OUT}/trace.jsonl lines)

foreach(line IN LISTS lines)
  if(line MATCHES "missing file" OR line MATCHES "\"kind\":\"error\"")
    message(SEND_ERROR "unexpected trace line: ${line}")
  endif()
endforeach()

# Each expected line with how many times it occurs in the whole trace; one of them must follow
# the line found for the step before it.
set(expected
    "\"op\":\"running\",\"name\":\"FreezingScreen\"|1"
    # The lolly grabbed and in the fridge; the tap in the first 0.1 s made no sound.
    "\"file\":\"Sounds/click.mp3\"|4"
    "\"file\":\"Sounds/decorItemSelect.wav\"|1"
    "\"file\":\"Sounds/fridge_close.wav\"|2"
    "\"text\":\"arrowLoaded Succesfully\"|1"
    "\"text\":\"ad count = 1\"|1"
    "\"file\":\"Sounds/click2.wav\"|1"
    "\"file\":\"Sounds/freezing.wav\"|1"
    "\"file\":\"Sounds/time_count.wav\"|13"
    "\"file\":\"Sounds/fridge_end.wav\"|1"
    "\"file\":\"Sounds/CandyOut.wav\"|1"
    "\"text\":\"ad count = 2\"|1")
set(position 0)
foreach(entry IN LISTS expected)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 text)
  list(GET parts 1 count)
  set(found 0)
  set(first -1)
  set(index 0)
  foreach(line IN LISTS lines)
    string(FIND "${line}" "${text}" at)
    if(at GREATER -1)
      math(EXPR found "${found} + 1")
      if(first EQUAL -1 AND NOT index LESS position)
        set(first ${index})
      endif()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  if(NOT found EQUAL count)
    message(SEND_ERROR "${text}: ${found} times in the trace, expected ${count}")
  elseif(first EQUAL -1)
    message(SEND_ERROR "${text}: not after the step expected ahead of it")
  else()
    set(position ${first})
  endif()
endforeach()

foreach(shot freezing-start freezing-candy-in freezing-countdown freezing-candy-out)
  if(NOT EXISTS ${OUT}/${shot}.png)
    message(SEND_ERROR "no screenshot ${shot}.png")
  endif()
endforeach()

# Forward brings in the decorating screen, moving in from the right over the fridge.
set(decorating_request
    "\"op\":\"replace\",\"to\":\"Decoration\",\"transition\":\"move-right\",\"duration\":0.5")
string(FIND "${lines}" "${decorating_request}" requested)
string(FIND "${lines}" "\"op\":\"running\",\"name\":\"Decoration\"" running)
if(requested EQUAL -1 OR running LESS requested)
  message(SEND_ERROR "the decorating screen did not replace the fridge after forward")
endif()
