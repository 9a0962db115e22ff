# Replays one whole play headless from launch to the next title screen and checks its trace: no
# file the game asked for was missing, every script line could be carried out, the screens came
# in the road's order each with its route's transition, the first finished play and the photo
# were stored, the play ended on the title screen, and it drew only in ways the pack lists to be
# prepared before the first frame.
#   cmake -DLOLLYLAB=... -DSCRIPT=... -DOUT=... -DSTATES=.../drawing_states.txt -P check_round.cmake
cmake_policy(SET CMP0057 NEW)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${LOLLYLAB} --headless --script ${SCRIPT} --trace ${OUT}/trace.jsonl --data ${OUT}
          --drawing-states ${OUT}/drawing_states.txt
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

# Lines that must occur exactly so often in the whole trace, one stage after another: ten cubes
# and the grinding, the two holds of the push button, the fridge's run with its thirteen ticks and
# the candy out, two themes, two decorations of each category stuck on and one deleted, seven
# bites (the touch before the listener is none), the photo saved and counted, the forced rating
# request, and the first finished play stored when eat was pressed.
set(counted
    "\"file\":\"Sounds/cubeDrop.mp3\"|5"
    "\"file\":\"Sounds/sugar.mp3\"|5"
    "\"file\":\"Sounds/mixer.wav\"|1"
    "\"file\":\"Sounds/pouringLiquid.mp3\"|2"
    "\"file\":\"Sounds/freezing.wav\"|1"
    "\"file\":\"Sounds/time_count.wav\"|13"
    "\"file\":\"Sounds/CandyOut.wav\"|1"
    "\"file\":\"Sounds/bgChange.mp3\"|2"
    "\"text\":\"Funny Attached\"|2"
    "\"text\":\"Letter Attached\"|2"
    "\"text\":\"Sweet Attached\"|2"
    "\"file\":\"Sounds/deleteItem.mp3\"|1"
    "\"file\":\"Sounds/bite.wav\"|7"
    "\"file\":\"Sounds/camera.wav\"|1"
    "\"key\":\"photono\",\"value\":1|1"
    "\"op\":\"saved\",\"path\":\"picture.png\"|1"
    "\"kind\":\"review\",\"op\":\"show\",\"forced\":true|1"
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

# Home brings a fresh title screen that builds up again: its two popsicles drop in and its play
# button comes, ready for the next play.
set(title_runs 0)
set(drops 0)
set(play_buttons 0)
foreach(line IN LISTS lines)
  if(line MATCHES "\"op\":\"running\",\"name\":\"MainMenu\"")
    math(EXPR title_runs "${title_runs} + 1")
  elseif(title_runs EQUAL 2 AND line MATCHES "\"file\":\"Sounds/loadCandy.wav\"")
    math(EXPR drops "${drops} + 1")
  elseif(title_runs EQUAL 2 AND line MATCHES "\"file\":\"Sounds/play_button.mp3\"")
    math(EXPR play_buttons "${play_buttons} + 1")
  endif()
endforeach()
if(NOT drops EQUAL 2 OR NOT play_buttons EQUAL 1)
  message(SEND_ERROR "the fresh title screen built up with ${drops} drops and ${play_buttons} play "
                     "buttons, expected 2 and 1")
endif()

foreach(file picture flavours grinding mould-full stick-picked freezing-countdown
             freezing-candy-out decorated edited bitten title-again)
  if(NOT EXISTS ${OUT}/${file}.png)
    message(SEND_ERROR "no ${file}.png in the data folder")
  endif()
endforeach()

# A way of drawing the pack does not list makes some frame wait 10-30 ms for the rasteriser.
file(STRINGS ${STATES} listed REGEX "^[a-z]")
file(STRINGS ${OUT}/drawing_states.txt used)
if(NOT used)
  message(SEND_ERROR "the round wrote no drawing states")
endif()
foreach(state IN LISTS used)
  if(NOT state IN_LIST listed)
    message(SEND_ERROR "the round drew in a way ${STATES} does not list (scripts/drawing-states "
                       "lists them again): ${state}")
  endif()
endforeach()
