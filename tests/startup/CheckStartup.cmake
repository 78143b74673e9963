# Starts the program once in the way one case of the start-up table says and
# checks how it ends: never by a signal, with the expected exit code, at most
# the allowed number of lines on standard error, the last one matching.
#
# -DPROGRAM=... -DENVIRONMENT=NAME=VALUE;... -DUNSET=NAME;... -DARGUMENTS=...
# -DEXIT_CODE=N -DMAX_LINES=N -DOUTPUT=stdout|stderr -DLAST_LINE=regex
set(env_arguments)
foreach(name DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE ${UNSET})
    list(APPEND env_arguments --unset=${name})
endforeach()
list(APPEND env_arguments ${ENVIRONMENT})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${env_arguments} ${PROGRAM} ${ARGUMENTS}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE standard_output
    ERROR_VARIABLE standard_error
    TIMEOUT 60)
if(NOT result MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the program did not exit but ended with: ${result}\n${standard_error}")
endif()
if(OUTPUT STREQUAL "stdout")
    set(text "${standard_output}")
else()
    set(text "${standard_error}")
endif()
string(STRIP "${text}" text)
string(REGEX MATCHALL "\n" newlines "${text}")
list(LENGTH newlines line_breaks)
math(EXPR lines "${line_breaks} + 1")
string(REGEX REPLACE ".*\n" "" last_line "${text}")
message(STATUS "exit code ${result}, ${lines} lines on ${OUTPUT}, the last: ${last_line}")
if(NOT result EQUAL EXIT_CODE)
    message(FATAL_ERROR "expected exit code ${EXIT_CODE}; the program wrote:\n${standard_error}")
endif()
if(lines GREATER MAX_LINES)
    message(FATAL_ERROR "expected at most ${MAX_LINES} lines on ${OUTPUT}, got:\n${text}")
endif()
if(NOT last_line MATCHES "${LAST_LINE}")
    message(FATAL_ERROR "expected a last line matching '${LAST_LINE}', got:\n${text}")
endif()
