# Fails when the document's test program needs Qt Widgets at run time, or does not need Qt Gui
# (then ldd's list is not the one of the program these tests are).
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE linked RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${BINARY} failed")
endif()
if(linked MATCHES "libQt6Widgets")
  message(FATAL_ERROR "the document's tests link Qt Widgets:\n${linked}")
endif()
if(NOT linked MATCHES "libQt6Gui")
  message(FATAL_ERROR "the document's tests do not link Qt Gui, so this is not their program:\n${linked}")
endif()
