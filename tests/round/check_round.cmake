# Replays one whole play headless from launch to the next title screen and checks its trace: no
# file the game asked for was missing, every script line could be carried out, the screens came
# in the road's order each with its route's transition, the first finished play and the photo
# were stored, and the play ended on the title screen.
#   cmake -DLOLLYLAB=... -DSCRIPT=... -DOUT=... -P check_round.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${LOLLYLAB} --headless --script ${SCRIPT} --trace ${OUT}/trace.jsonl --data ${OUT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lollylab ended with ${result}")
endif()
file(STRINGS ${OUT}/trace.jsonl lines)

set(scene_lines "")
foreach(line IN LISTS lines)
  if(line MATCHES "missing file" OR line MATCHES "\"kind\":\"error\"")
    message(SEND_ERROR "unexpected trace line: ${line}")
  endif()
  if(line MATCHES "\"kind\":\"scene\"")
    list(APPEND scene_lines "${line}")
  endif()
endforeach()

# Every scene line of the trace, in order: the title screen at launch, then each hand-over of the
# road and the screen it brings in, back to the title screen.
set(road
    "\"op\":\"running\",\"name\":\"MainMenu\""
    "\"op\":\"replace\",\"to\":\"SelectFlavour\",\"transition\":\"flip-angular\",\"duration\":0.5"
    "\"op\":\"running\",\"name\":\"SelectFlavour\""
    "\"op\":\"replace\",\"to\":\"Grinding\",\"transition\":\"slide-right\",\"duration\":0.5"
    "\"op\":\"running\",\"name\":\"Grinding\""
    "\"op\":\"replace\",\"to\":\"SelectShape\",\"transition\":\"slide-right\",\"duration\":0.5"
    "\"op\":\"running\",\"name\":\"SelectShape\""
    "\"op\":\"replace\",\"to\":\"PouringScene\",\"transition\":\"slide-right\",\"duration\":0.5"
    "\"op\":\"running\",\"name\":\"PouringScene\""
    "\"op\":\"replace\",\"to\":\"SelectStick\",\"transition\":\"fade\",\"duration\":0.5"
    "\"op\":\"running\",\"name\":\"SelectStick\""
    "\"op\":\"replace\",\"to\":\"FreezingScreen\",\"transition\":\"slide-right\",\"duration\":0.5"
    "\"op\":\"running\",\"name\":\"FreezingScreen\""
    "\"op\":\"replace\",\"to\":\"Decoration\",\"transition\":\"move-right\",\"duration\":0.5"
    "\"op\":\"running\",\"name\":\"Decoration\""
    "\"op\":\"replace\",\"to\":\"Eating\",\"transition\":\"move-right\",\"duration\":0.5"
    "\"op\":\"running\",\"name\":\"Eating\""
    "\"op\":\"replace\",\"to\":\"MainMenu\",\"transition\":\"fade\",\"duration\":0.5"
    "\"op\":\"running\",\"name\":\"MainMenu\"")
list(LENGTH road expected_count)
list(LENGTH scene_lines found_count)
if(NOT found_count EQUAL expected_count)
  string(REPLACE ";" "\n  " found "${scene_lines}")
  message(SEND_ERROR "${found_count} scene lines, expected ${expected_count}:\n  ${found}")
else()
  math(EXPR last "${expected_count} - 1")
  foreach(i RANGE ${last})
    list(GET road ${i} step)
    list(GET scene_lines ${i} line)
    string(FIND "${line}" "${step}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "scene line ${i} is ${line}, expected ${step}")
    endif()
  endforeach()
endif()

# Lines that must occur exactly so often in the whole trace: seven bites (the touch before the
# listener is none), the photo saved and counted, and the first finished play stored when eat
# was pressed.
set(counted
    "\"file\":\"Sounds/bite.wav\"|7"
    "\"op\":\"saved\",\"path\":\"picture.png\"|1"
    "\"key\":\"photono\",\"value\":1|1"
    "\"key\":\"isSecondTimePlay\",\"value\":true|1")
foreach(entry IN LISTS counted)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 text)
  list(GET parts 1 count)
  set(found 0)
  foreach(line IN LISTS lines)
    string(FIND "${line}" "${text}" at)
    if(at GREATER -1)
      math(EXPR found "${found} + 1")
    endif()
  endforeach()
  if(NOT found EQUAL count)
    message(SEND_ERROR "${text}: ${found} times in the trace, expected ${count}")
  endif()
endforeach()

foreach(file picture flavours grinding mould-full stick-picked freezing-countdown
             freezing-candy-out decorated edited bitten title-again)
  if(NOT EXISTS ${OUT}/${file}.png)
    message(SEND_ERROR "no ${file}.png in the data folder")
  endif()
endforeach()
