# Configures the project in PROJECT once per case, each in a folder of WORK,
# and checks that it configures or stops with the broken rule's message.
# Run: cmake -DRULES=... -DPROJECT=... -DWORK=... -P linkrules.cmake
cmake_minimum_required(VERSION 3.25)
set(cases
  "kept|0|"
  "forbidden|1|program must not link trainer_window \\(it matches \\^trainer_\\): the program stands alone program -> trainer_window "
  "forbidden-through|1|program must not link trainer_window .* program -> logic -> helper -> trainer_window "
  "qt|1|logic must not link Qt6::Widgets \\(of Qt only Core may be linked\\): plain logic logic -> helper -> Qt6::Widgets ")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 stops)
  list(GET fields 2 expected)
  file(REMOVE_RECURSE ${WORK}/${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${WORK}/${name} -DRULES=${RULES} -DCASE=${name}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # CMake wraps its messages' lines; compare with every run of blanks as one space.
  string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
  if(result EQUAL 0)
    set(stopped 0)
  else()
    set(stopped 1)
  endif()
  if(NOT stopped EQUAL stops OR NOT output MATCHES "${expected}")
    message(SEND_ERROR "case ${name}: configuration ended with ${result}, expected it to "
      "${stops} (1: stop) with /${expected}/; it said:\n${output}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
