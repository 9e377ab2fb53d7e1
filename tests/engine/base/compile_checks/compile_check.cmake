# Compiles SOURCE with -DCREW_UPCAST (must compile: the control) and with -DCREW_DOWNCAST (must
# be refused by the compiler, naming Ref).
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
foreach(variant UPCAST DOWNCAST)
  execute_process(COMMAND ${COMPILER} ${flags} -fsyntax-only -DCREW_${variant} ${SOURCE}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(result_${variant} ${rc})
  set(output_${variant} "${out}${err}")
endforeach()
if(NOT result_UPCAST EQUAL 0)
  message(FATAL_ERROR "the up-cast did not compile:\n${output_UPCAST}")
endif()
if(result_DOWNCAST EQUAL 0)
  message(FATAL_ERROR "the down-cast compiled; Ref<Derived> must not take a Ref<Base>")
endif()
if(NOT output_DOWNCAST MATCHES "Ref<")
  message(FATAL_ERROR "the down-cast failed for another reason:\n${output_DOWNCAST}")
endif()
