# The steps every play-through check shares; a check script includes this file and calls them.
#
#   play_input(<log var> [ENV <NAME=value>...])
#     Plays ${INPUT} through the headless game ${GAME} (seed 7, at most 600 s) on a fresh data
#     directory ${WORK}/data, with the environment variables given; fails unless it ends with
#     status 0. The log variable gets what it printed: its output, then its errors.
#   expect_scenes_in_order(<log> <scene,names,...>)
#     Fails unless the log tells of each scene loaded, in this order (others may come between).
#   expect_keys_absent(<store json> <whose> <key>...)
#     Fails when the store's values hold any of the keys; <whose> names them in the message.

function(play_input out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" ENV)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  set(game "${GAME}")
  if(arg_ENV)
    set(game ${CMAKE_COMMAND} -E env ${arg_ENV} "${GAME}")
  endif()
  execute_process(
    COMMAND ${game} --headless --seed 7 --data-dir "${WORK}/data" --input "${INPUT}" --log
    RESULT_VARIABLE status
    OUTPUT_VARIABLE stdout
    ERROR_VARIABLE stderr
    TIMEOUT 600)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the game ended with ${status}:\n${stdout}\n${stderr}")
  endif()
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

function(expect_scenes_in_order log scenes)
  set(rest "${log}")
  string(REPLACE "," ";" scenes "${scenes}")
  foreach(scene IN LISTS scenes)
    string(FIND "${rest}" "scene loaded: ${scene} " at)
    if(at EQUAL -1)
      message(FATAL_ERROR "scene '${scene}' was not loaded in order; the log:\n${log}")
    endif()
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(LENGTH "scene loaded: ${scene} " skip)
    string(SUBSTRING "${rest}" ${skip} -1 rest)
  endforeach()
endfunction()

function(expect_keys_absent store whose)
  foreach(key IN LISTS ARGN)
    string(JSON kind ERROR_VARIABLE missing GET "${store}" values ${key} kind)
    if(NOT missing)
      message(FATAL_ERROR "${whose} key '${key}' is in prefs.json")
    endif()
  endforeach()
endfunction()
