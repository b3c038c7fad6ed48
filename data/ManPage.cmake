# Writes OUTPUT, the manual page of PROGRAM made by HELP2MAN from its --help.
# When the program cannot print its help, warns and leaves no page.
set(ENV{QT_QPA_PLATFORM} offscreen)
file(REMOVE ${OUTPUT} ${OUTPUT}.stamp)
get_filename_component(dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
# help2man writes a page even from a failing --help: check it first.
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE result OUTPUT_VARIABLE help ERROR_VARIABLE errors TIMEOUT 60)
if(NOT result EQUAL 0 OR help STREQUAL "")
  message(WARNING "no manual page for ${PROGRAM}: --help failed (${result}) ${errors}")
  file(TOUCH ${OUTPUT}.stamp)
  return()
endif()
execute_process(
  COMMAND ${HELP2MAN} --no-info --version-string=${VERSION} --name=${NAME} --output=${OUTPUT}.tmp ${PROGRAM}
  RESULT_VARIABLE result
  OUTPUT_QUIET ERROR_VARIABLE errors
  TIMEOUT 60)
if(result EQUAL 0)
  file(RENAME ${OUTPUT}.tmp ${OUTPUT})
else()
  file(REMOVE ${OUTPUT}.tmp)
  message(WARNING "no manual page for ${PROGRAM}: ${result} ${errors}")
endif()
file(TOUCH ${OUTPUT}.stamp)
