# Plays the fortune wheel's input file through the headless game on a fresh data directory and
# checks that both turns were paid and both prizes kept, the second doubled, none paid twice.
#   -DGAME=<crewgames> -DINPUT=<file> -DWORK=<scratch dir>
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${GAME}" --headless --seed 7 --data-dir "${WORK}/data" --input "${INPUT}" --log
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game ended with ${status}:\n${out}\n${err}")
endif()

set(rest "${out}${err}")
foreach(scene Loading Hub "Fortune Wheel" Loading Hub)
  string(FIND "${rest}" "scene loaded: ${scene} " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "scene '${scene}' was not loaded in order; the log:\n${out}${err}")
  endif()
  string(SUBSTRING "${rest}" ${at} -1 rest)
  string(LENGTH "scene loaded: ${scene} " skip)
  string(SUBSTRING "${rest}" ${skip} -1 rest)
endforeach()

# Each total is m times its slice's amount; the coins (the wallet) are 100 less two turns of 50
# plus m times 60. The m add up to 3: one prize tripled is impossible, so a 1 and a 2, or one
# slice won twice (1 + 2).
file(READ "${WORK}/data/prefs.json" prefs)
string(JSON profile GET "${prefs}" values UserData value)
string(JSON money GET "${profile}" Money)
set(sum 0)
foreach(pair "Money:100" "totalLife:1" "totalEnergy:5" "totalGem2:2" "totalGem3:3" "totalGem4:4"
             "totalMoney:250")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 amount)
  string(JSON value ERROR_VARIABLE missing GET "${prefs}" values ${key} value)
  if(missing)
    message(FATAL_ERROR "the wheel's key '${key}' is not in prefs.json")
  endif()
  math(EXPR m "${value} / ${amount}")
  math(EXPR back "${m} * ${amount}")
  if(NOT back EQUAL value)
    message(FATAL_ERROR "'${key}' holds ${value}, not a multiple of ${amount}")
  endif()
  math(EXPR sum "${sum} + ${m}")
endforeach()
math(EXPR m "${money} / 60")
math(EXPR back "${m} * 60")
if(NOT back EQUAL money)
  message(FATAL_ERROR "the wallet holds ${money}, not a multiple of 60")
endif()
math(EXPR sum "${sum} + ${m}")
if(NOT sum EQUAL 3)
  message(FATAL_ERROR "the prizes add up to ${sum} times their slices, expected 3:\n${prefs}")
endif()

file(STRINGS "${WORK}/data/analytics.jsonl" lines)
foreach(expect "wheel_Turned:2" "wheel_Button_X_1:1" "wheel_Button_X_2:1")
  string(REPLACE ":" ";" expect "${expect}")
  list(GET expect 0 name)
  list(GET expect 1 count)
  set(seen 0)
  foreach(line IN LISTS lines)
    string(JSON event ERROR_VARIABLE bad GET "${line}" name)
    if(NOT bad AND event STREQUAL name)
      math(EXPR seen "${seen} + 1")
    endif()
  endforeach()
  if(NOT seen EQUAL count)
    message(FATAL_ERROR "'${name}' was logged ${seen} times, expected ${count}")
  endif()
endforeach()
message(STATUS "played through: ${money} coins, prizes ${sum} slices")
