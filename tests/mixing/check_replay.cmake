# Replays one play of the mixing stage headless from launch and checks its trace: no file the game
# asked for was missing, every script line could be carried out, and the stage's steps happened in
# order up to the request for the shape choice.
#   cmake -DLOLLYLAB=... -DSCRIPT=... -DOUT=... -P check_replay.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${LOLLYLAB} --headless --script ${SCRIPT} --trace ${OUT}/trace.jsonl --data ${OUT}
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
    "\"op\":\"replace\",\"to\":\"SelectFlavour\",\"transition\":\"flip-angular\"|1"
    "\"file\":\"Sounds/play_button.mp3\"|2"
    "\"text\":\"ad count = 3\"|1"
    "\"op\":\"replace\",\"to\":\"Grinding\",\"transition\":\"slide-right\",\"duration\":0.5|1"
    # Ten cubes and the lid; the power button is a menu item and takes its own touch.
    "\"text\":\"Entered in beganTouch\"|11"
    "\"file\":\"Sounds/cubeDrop.mp3\"|5"
    "\"file\":\"Sounds/sugar.mp3\"|5"
    "\"text\":\"arrowLoaded Succesfully\"|2"
    "\"file\":\"Sounds/decorItemSelect.wav\"|1"
    "\"text\":\"ad count = 4\"|1"
    "\"file\":\"Sounds/click2.wav\"|1"
    "\"file\":\"Sounds/mixer.wav\"|1"
    "\"kind\":\"effects\",\"op\":\"stop-all\"|1")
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

# The shape choice is built by its own stage; until it is part of the game the mixing screen says
# so instead of asking for a screen it cannot make.
set(shape_request "\"op\":\"replace\",\"to\":\"SelectShape\",\"transition\":\"slide-right\",\"duration\":0.5")
set(shape_missing "\"text\":\"the shape choice is not part of this build yet\"")
string(FIND "${lines}" "${shape_request}" requested)
string(FIND "${lines}" "${shape_missing}" missing)
if(requested EQUAL -1 AND missing EQUAL -1)
  message(SEND_ERROR "no request for the shape choice after the grinding")
endif()
