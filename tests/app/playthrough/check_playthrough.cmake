# Plays an input file through the headless game on a fresh data directory and checks what the
# profile holds afterwards.
#   -DGAME=<crewgames> -DINPUT=<file> -DWORK=<scratch dir>
#   -DMONEY=<coins> -DMATERIAL=<worn colour>  -DSCENES=<scene,names,loaded,in,order>
#   [-DNPA=<the stored answer to the consent question>]
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/headless_play.cmake")

play_input(log)
expect_scenes_in_order("${log}" "${SCENES}")

file(READ "${WORK}/data/prefs.json" prefs)
string(JSON profile GET "${prefs}" values UserData value)
string(JSON money GET "${profile}" Money)
string(JSON worn GET "${profile}" SkinInfo CurrentMaterial)
string(JSON owned GET "${profile}" SkinInfo AvaliableMaterials "$values")
string(JSON wornSetting ERROR_VARIABLE unset GET "${prefs}" values CurrentMaterial value)
if(unset)
  set(wornSetting 0)  # never changed: the first colour
endif()
if(NOT money EQUAL MONEY)
  message(FATAL_ERROR "stored money is ${money}, expected ${MONEY}")
endif()
if(NOT worn EQUAL MATERIAL OR NOT wornSetting EQUAL MATERIAL)
  message(FATAL_ERROR "worn colour is ${worn} (setting ${wornSetting}), expected ${MATERIAL}")
endif()
string(JSON ownedCount LENGTH "${owned}")
set(found FALSE)
math(EXPR last "${ownedCount} - 1")
foreach(i RANGE ${last})
  string(JSON m GET "${owned}" ${i})
  if(m EQUAL MATERIAL)
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "colour ${MATERIAL} is not among the owned ones: ${owned}")
endif()
# The puzzle keeps its progress in a store of its own; none of its keys may reach the profile's.
expect_keys_absent("${prefs}" "the puzzle's" Rewind isSoundOn canVibrate dataCreatePlayerObscured)
if(DEFINED NPA)
  string(JSON npa ERROR_VARIABLE missing GET "${prefs}" values npa value)
  if(missing OR NOT npa EQUAL NPA)
    message(FATAL_ERROR "the consent answer \"npa\" is '${npa}', expected ${NPA}")
  endif()
endif()
message(STATUS "played through: ${money} coins, colour ${worn} worn")
