# Runs the include layer checker over a small tree with wrong arrows planted in it: it must fail
# and name exactly those includes (file, line, rule) and the file no row holds.
execute_process(COMMAND ${CHECKER} ${TREE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${EXPECTED} want)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "check-layers exited with ${rc} (wanted 1)\n${out}${err}")
endif()
if(NOT out STREQUAL want)
  message(FATAL_ERROR "check-layers reported:\n${out}\nwanted:\n${want}")
endif()
if(NOT err MATCHES "7 include\\(s\\) against")
  message(FATAL_ERROR "check-layers summary: ${err}")
endif()
