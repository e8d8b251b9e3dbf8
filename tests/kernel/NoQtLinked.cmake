# Fails when the kernel's test program needs any Qt library at run time.
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE linked RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${BINARY} failed")
endif()
if(linked MATCHES "libQt")
  message(FATAL_ERROR "the kernel's tests link Qt:\n${linked}")
endif()
