# Runs one benchmark program and passes its output on:
#   cmake -P benchrun.cmake -- PROGRAM [ARGUMENTS...]
# It fails unless the program ended clean and reported its figures, a whole
# BENCH line at least (see benchreport.h): a program that prepared nothing and
# still exits 0 must not pass for one that ran.

set(command)
set(seen_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(seen_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(seen_separator TRUE)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "Uso: cmake -P benchrun.cmake -- PROGRAMA [ARGUMENTOS...]")
endif()
list(GET command 0 program)
get_filename_component(name "${program}" NAME)

execute_process(COMMAND ${command} OUTPUT_VARIABLE output RESULT_VARIABLE code ECHO_OUTPUT_VARIABLE)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "${name} ha fallado (${code})")
endif()

# A BENCH line has its name and ten fields, tab-separated.
set(tab "\t")
set(field "[^\t\n]+")
set(line "(^|\n)BENCH")
foreach(i RANGE 1 10)
  string(APPEND line "${tab}${field}")
endforeach()
string(APPEND line "(\n|$)")
if(NOT output MATCHES "${line}")
  message(FATAL_ERROR "${name} ha terminado sin dar sus cifras (ninguna línea BENCH entera)")
endif()
