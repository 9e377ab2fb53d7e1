# Plays an input file of the box-sort puzzle through the headless game on a fresh data directory
# and checks the puzzle's own store afterwards, then starts the game once more on it to see the
# store read back without a failed signature.
#   -DGAME=<crewgames> -DINPUT=<file> -DWORK=<scratch dir> -DSCENES=<scene,names,in,order>
#   -DLEVEL=<stored level> [-DSOUND=<true|false>] [-DSCREEN=<puzzle.screen>] [-DFORBID=<log text>]
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/headless_play.cmake")

set(env "")
if(DEFINED SCREEN)
  set(env ENV "CREW_PUZZLE_SCREEN=${SCREEN}")
endif()
play_input(log ${env})
expect_scenes_in_order("${log}" "${SCENES}")
if(DEFINED FORBID)
  string(FIND "${log}" "${FORBID}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the log holds '${FORBID}':\n${log}")
  endif()
endif()

file(READ "${WORK}/data/secure_prefs.json" secure)
string(JSON level GET "${secure}" values Level value)
string(JSON signature ERROR_VARIABLE unsigned GET "${secure}" values Level sig)
if(NOT level EQUAL LEVEL)
  message(FATAL_ERROR "the puzzle's stored level is ${level}, expected ${LEVEL}")
endif()
if(unsigned)
  message(FATAL_ERROR "the puzzle's stored level carries no signature: ${secure}")
endif()
if(DEFINED SOUND)
  # CMake reads a JSON bool as ON or OFF.
  string(JSON sound GET "${secure}" values isSoundOn value)
  if((sound AND NOT SOUND) OR (NOT sound AND SOUND))
    message(FATAL_ERROR "the stored sound switch is ${sound}, expected ${SOUND}")
  endif()
endif()
if(EXISTS "${WORK}/data/prefs.json")
  file(READ "${WORK}/data/prefs.json" prefs)
  expect_keys_absent("${prefs}" "the puzzle's" Level Rewind isSoundOn canVibrate)
endif()

# The store as the game reads it at its next start: every signature holds.
execute_process(
  COMMAND "${GAME}" --headless --seconds 0.5 --data-dir "${WORK}/data" --log
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 120)
string(FIND "${out}${err}" "failed the signature check" at)
if(NOT status EQUAL 0 OR NOT at EQUAL -1)
  message(FATAL_ERROR "the store did not read back cleanly (${status}):\n${out}${err}")
endif()
message(STATUS "played through: level ${level} stored and signed")
