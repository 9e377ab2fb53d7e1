# Plays an input file through the headless game on a fresh data directory, which must end with
# status 0 after loading the scenes in order, and checks what the store holds after.
#   -DGAME=<crewgames> -DINPUT=<file> -DWORK=<scratch dir> -DSCENES=<scene,names,loaded,in,order>
#   -DPREFS=<Key=value,...>  whole-number settings expected (optional)
#   -DGOLD_START=<the arena's gold before its first round>  -DMONEY_START=<the wallet's>
#     (optional: the arena's new gold must equal the wallet's new coins and be at least 5)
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
set(log "${out}${err}")

set(rest "${log}")
string(REPLACE "," ";" scenes "${SCENES}")
foreach(scene IN LISTS scenes)
  string(FIND "${rest}" "scene loaded: ${scene} " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "scene '${scene}' was not loaded in order; the log:\n${log}")
  endif()
  string(SUBSTRING "${rest}" ${at} -1 rest)
  string(LENGTH "scene loaded: ${scene} " skip)
  string(SUBSTRING "${rest}" ${skip} -1 rest)
endforeach()

file(READ "${WORK}/data/prefs.json" prefs)
string(REPLACE "," ";" expected "${PREFS}")
foreach(pair IN LISTS expected)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 want)
  string(JSON got ERROR_VARIABLE missing GET "${prefs}" values ${key} value)
  if(missing OR NOT got EQUAL want)
    message(FATAL_ERROR "\"${key}\" is '${got}', expected ${want}")
  endif()
endforeach()

if(NOT DEFINED GOLD_START)
  message(STATUS "played through")
  return()
endif()
string(JSON gold GET "${prefs}" values Gold value)
string(JSON profile GET "${prefs}" values UserData value)
string(JSON money GET "${profile}" Money)
math(EXPR newGold "${gold} - ${GOLD_START}")
math(EXPR newMoney "${money} - ${MONEY_START}")
if(NOT newGold EQUAL newMoney)
  message(FATAL_ERROR "the arena earned ${newGold} gold but the wallet grew by ${newMoney}")
endif()
if(newGold LESS 5)
  message(FATAL_ERROR "the round paid ${newGold} gold, expected at least 5")
endif()
message(STATUS "played through: ${newGold} gold earned, wallet ${money}")
