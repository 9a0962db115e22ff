# Replays one visit of the decorating screen headless, started on its own, and checks its trace:
# no file the game asked for was missing, every script line could be carried out, the screen's
# steps happened in order up to the request for the eating screen, and the decorations ended up
# as the script edited them.
#   cmake -DLOLLYLAB=... -DSCRIPT=... -DOUT=... -P check_replay.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${LOLLYLAB} --headless --start Decoration --session flavour=3,shape=4,stick=5,theme=4
          --script ${SCRIPT} --trace ${OUT}/trace.jsonl --data ${OUT}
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
    "\"op\":\"running\",\"name\":\"Decoration\"|1"
    "\"file\":\"Sounds/decoScreenGreeting.wav\"|1"
    "\"file\":\"Sounds/bgChange.mp3\"|2"
    "\"text\":\"Funny Attached\"|2"
    "\"text\":\"Letter Attached\"|2"
    "\"text\":\"Sweet Attached\"|8"
    # Six tool presses reach the screen; the taps that select a decoration are the decoration's.
    "\"text\":\"ItemsArray Size: 12\"|6"
    "\"file\":\"Sounds/deleteItem.mp3\"|1"
    "\"text\":\"ad count = 1\"|1")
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

# Every bar opening plays its sound, and every one of them ends with a pick.
foreach(sound "Sounds/menuMove.wav|9" "Sounds/decorItemSelect.wav|9")
  string(REPLACE "|" ";" parts "${sound}")
  list(GET parts 0 file)
  list(GET parts 1 count)
  set(found 0)
  foreach(line IN LISTS lines)
    string(FIND "${line}" "\"file\":\"${file}\"" at)
    if(at GREATER -1)
      math(EXPR found "${found} + 1")
    endif()
  endforeach()
  if(NOT found EQUAL count)
    message(SEND_ERROR "${file}: played ${found} times, expected ${count}")
  endif()
endforeach()

# Eat brings in the eating screen, moving in from the right over the decorating screen.
set(eat_request "\"op\":\"replace\",\"to\":\"Eating\",\"transition\":\"move-right\",\"duration\":0.5")
string(FIND "${lines}" "${eat_request}" requested)
string(FIND "${lines}" "\"op\":\"running\",\"name\":\"Eating\"" running)
if(requested EQUAL -1 OR running LESS requested)
  message(SEND_ERROR "the eating screen did not replace the decorating screen after eat")
endif()

# A dump's number in hundredths, rounded: enough to tell every step of a tool apart.
function(hundredths value out)
  if(NOT value MATCHES "^(-?)([0-9]+)(\\.([0-9]*))?$")
    message(SEND_ERROR "not a number in the dump: ${value}")
    return()
  endif()
  set(sign "${CMAKE_MATCH_1}")
  set(whole "${CMAKE_MATCH_2}")
  string(SUBSTRING "${CMAKE_MATCH_4}000" 0 3 fraction)
  math(EXPR thousandths "${whole} * 1000 + 1${fraction} - 1000")
  math(EXPR rounded "(${thousandths} + 5) / 10")
  set(${out} "${sign}${rounded}" PARENT_SCOPE)
endfunction()

# The decorations as the script left them: picture, then scale and rotation in hundredths, and
# whether it is mirrored.
set(edited
    "DS_funny1.png|108|0|true"
    "DS_funny7.png|98|-1500|false"
    "DS_alfa1.png|100|0|false"
    "DS_alfa2.png|0|2000|false"
    "DS_sweet3.png|100|0|false"
    "DS_sweet3.png|100|0|false"
    "DS_sweet2.png|100|0|false"
    "DS_sweet2.png|100|0|false"
    "DS_sweet1.png|100|0|false"
    "DS_sweet5.png|100|0|false"
    "DS_sweet5.png|100|0|false"
    "DS_sweet4.png|100|0|false")
file(READ ${OUT}/edited.json dump)
string(JSON screen GET "${dump}" children 0)
string(JSON count LENGTH "${screen}" children)
set(decorations "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON type GET "${screen}" children ${i} type)
  if(type STREQUAL "MakerItem")
    string(JSON picture GET "${screen}" children ${i} children 0 picture)
    string(JSON scale GET "${screen}" children ${i} children 0 scale)
    string(JSON rotation GET "${screen}" children ${i} children 0 rotation)
    string(JSON flip GET "${screen}" children ${i} children 0 flipX)
    hundredths("${scale}" scale)
    hundredths("${rotation}" rotation)
    if(flip)
      set(flip true)
    else()
      set(flip false)
    endif()
    list(APPEND decorations "${picture}|${scale}|${rotation}|${flip}")
  endif()
endforeach()
if(NOT decorations STREQUAL edited)
  message(SEND_ERROR "decorations after editing:\n  ${decorations}\nexpected:\n  ${edited}")
endif()
