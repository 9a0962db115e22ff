# Replays one play headless from launch and checks its trace: no file the game asked for was
# missing, every script line could be carried out, and the steps of the mixing and moulding stages
# happened in order up to the request for the fridge.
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
    "\"file\":\"Sounds/play_button.mp3\"|3"
    "\"text\":\"ad count = 3\"|1"
    "\"op\":\"replace\",\"to\":\"Grinding\",\"transition\":\"slide-right\",\"duration\":0.5|1"
    # Ten cubes, the lid and the two holds of the push button; the power button and every button
    # after it are menu items and take their own touches.
    "\"text\":\"Entered in beganTouch\"|13"
    "\"file\":\"Sounds/cubeDrop.mp3\"|5"
    "\"file\":\"Sounds/sugar.mp3\"|5"
    "\"text\":\"arrowLoaded Succesfully\"|2"
    "\"file\":\"Sounds/decorItemSelect.wav\"|2"
    "\"text\":\"ad count = 4\"|1"
    "\"file\":\"Sounds/click2.wav\"|1"
    "\"file\":\"Sounds/mixer.wav\"|1"
    "\"kind\":\"effects\",\"op\":\"stop-all\"|3"
    "\"op\":\"replace\",\"to\":\"SelectShape\",\"transition\":\"slide-right\",\"duration\":0.5|1"
    # The end of the opening roll, then four rolls of the carousel: the first and third step the
    # ads.
    "\"text\":\"ad count = 5\"|1"
    "\"file\":\"Sounds/dragShape.wav\"|4"
    "\"text\":\"ad count = 7\"|1"
    # The pick steps the ads before and after storing the shape.
    "\"text\":\"ad count = 8\"|1"
    "\"text\":\"ad count = 9\"|1"
    "\"text\":\"Entered in PouringScene createScene()\"|1"
    "\"op\":\"replace\",\"to\":\"PouringScene\",\"transition\":\"slide-right\",\"duration\":0.5|1"
    "\"file\":\"Sounds/itemPopOut.mp3\"|1"
    "\"file\":\"Sounds/pouringLiquid.mp3\"|2"
    "\"text\":\"Entered in scaling value = 0\"|1"
    "\"text\":\"ad count = 10\"|1"
    # The stick choice hides the banner while it is made, before it replaces the pouring.
    "\"text\":\"AdmobBanner Removed: SessionManager\"|1"
    "\"op\":\"replace\",\"to\":\"SelectStick\",\"transition\":\"fade\",\"duration\":0.5|1"
    "\"text\":\"ad count = 11\"|1"
    "\"text\":\"AdmobBanner Showed: SessionManager\"|1")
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

# The stick choice's next brings in the fridge with its slide from the right.
set(fridge_request "\"op\":\"replace\",\"to\":\"FreezingScreen\",\"transition\":\"slide-right\",\"duration\":0.5")
set(asked 0)
set(arrived 0)
set(index 0)
foreach(line IN LISTS lines)
  if(NOT index LESS position)
    string(FIND "${line}" "${fridge_request}" requested)
    if(requested GREATER -1)
      set(asked 1)
    endif()
    string(FIND "${line}" "\"op\":\"running\",\"name\":\"FreezingScreen\"" running)
    if(asked AND running GREATER -1)
      set(arrived 1)
    endif()
  endif()
  math(EXPR index "${index} + 1")
endforeach()
if(NOT asked OR NOT arrived)
  message(SEND_ERROR "the fridge did not replace the stick choice after the stick was picked")
endif()
