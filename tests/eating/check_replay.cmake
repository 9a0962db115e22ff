# Replays the eating screen headless from its start to the title screen, twice, and checks the
# trace: no file the game asked for was missing, every script line could be carried out, both runs
# gave the same trace, and the screen's steps happened in order up to the fresh title screen and
# into the next play.
#   cmake -DLOLLYLAB=... -DSCRIPT=... -DOUT=... -P check_replay.cmake
set(args --headless --start Eating --session flavour=3,shape=2,stick=5,theme=4 --script ${SCRIPT})
foreach(run first second)
  file(REMOVE_RECURSE ${OUT}/${run})
  file(MAKE_DIRECTORY ${OUT}/${run})
  execute_process(COMMAND ${LOLLYLAB} ${args} --trace ${OUT}/${run}/trace.jsonl --data ${OUT}/${run}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lollylab ended with ${result} in the ${run} run")
  endif()
endforeach()
file(READ ${OUT}/first/trace.jsonl first)
file(READ ${OUT}/second/trace.jsonl second)
if(NOT first STREQUAL second)
  message(SEND_ERROR "the two runs gave different traces")
endif()
file(STRINGS ${OUT}/first/trace.jsonl lines)

foreach(line IN LISTS lines)
  if(line MATCHES "missing file" OR line MATCHES "\"kind\":\"error\"")
    message(SEND_ERROR "unexpected trace line: ${line}")
  endif()
endforeach()

# Each expected line with how many times it occurs in the whole trace; one of them must follow
# the line found for the step before it.
set(expected
    "\"key\":\"isSecondTimePlay\",\"value\":true|1"
    "\"file\":\"Sounds/ahaa.wav\"|1"
    "\"text\":\"Theme Loaded Succesfully\"|1"
    "\"text\":\"candy loaded succesfully\"|1"
    "\"text\":\"Header Loaded Succesfully\"|1"
    "\"op\":\"running\",\"name\":\"Eating\"|1"
    "\"text\":\"RateUs Loaded Succesfully\"|1"
    "\"text\":\"Home Loaded Succesfully\"|1"
    "\"text\":\"Camera Loaded Succesfully\"|1"
    "\"text\":\"Button Enabled Succesfully\"|1"
    # Seven bites: the touch before the listener is none.
    "\"file\":\"Sounds/bite.wav\"|7"
    "\"text\":\"Button Animation Loaded Succesfully\"|1"
    "\"file\":\"Sounds/camera.wav\"|1"
    # Counted 0.1 s after the press; the file is written in the background and reported a
    # frame later.
    "\"key\":\"photono\",\"value\":1|1"
    "\"op\":\"saved\",\"path\":\"picture.png\"|1"
    "\"title\":\"Tovalin\",\"text\":\"Your Photo Has Been Saved!!\"|1"
    "\"kind\":\"review\",\"op\":\"show\",\"forced\":true|1"
    # The record's creation, the eating screen's two requests and home's.
    "\"kind\":\"review\",\"op\":\"show\",\"forced\":false|4"
    "\"text\":\"AdmobBanner Called : SessionManager\"|1"
    "\"op\":\"replace\",\"to\":\"MainMenu\",\"transition\":\"fade\",\"duration\":0.5|1"
    "\"op\":\"running\",\"name\":\"MainMenu\"|1"
    "\"file\":\"Sounds/play_button.mp3\"|2"
    # The next play: two ad steps for play, one for the flavour, counted on from before.
    "\"text\":\"ad count = 2\"|1"
    "\"op\":\"replace\",\"to\":\"SelectFlavour\",\"transition\":\"flip-angular\"|1"
    "\"op\":\"replace\",\"to\":\"Grinding\",\"transition\":\"slide-right\",\"duration\":0.5|1")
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
