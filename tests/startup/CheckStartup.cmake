# Starts the program once in the way one case of the start-up table says and
# checks how it ends: never by a signal, with the expected exit code, at most
# (and where given at least) the allowed number of lines on the stream, the
# last one matching, and where given the first one too. The standard output
# goes to STDOUT_FILE where one is given.
#
# The display variables are unset but those in KEEP.
#
# -DPROGRAM=... [-DKEEP=NAME;...] -DENVIRONMENT=NAME=VALUE;... -DUNSET=NAME;... -DARGUMENTS=...
# -DEXIT_CODE=N -DMAX_LINES=N [-DMIN_LINES=N] -DOUTPUT=stdout|stderr -DLAST_LINE=regex
# [-DFIRST_LINE=regex] [-DSTDOUT_FILE=path]
set(env_arguments)
foreach(name DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE ${UNSET})
    list(FIND KEEP ${name} kept)
    if(kept EQUAL -1)
        list(APPEND env_arguments -u ${name})
    endif()
endforeach()
list(APPEND env_arguments ${ENVIRONMENT})
if(STDOUT_FILE)
    set(output_to OUTPUT_FILE ${STDOUT_FILE})
else()
    set(output_to OUTPUT_VARIABLE standard_output)
endif()
execute_process(
    COMMAND env ${env_arguments} ${PROGRAM} ${ARGUMENTS}
    RESULT_VARIABLE result
    ${output_to}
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
string(REGEX REPLACE "\n.*" "" first_line "${text}")
message(STATUS "exit code ${result}, ${lines} lines on ${OUTPUT}, the last: ${last_line}")
if(NOT result EQUAL EXIT_CODE)
    message(FATAL_ERROR "expected exit code ${EXIT_CODE}; the program wrote:\n${standard_error}")
endif()
if(lines GREATER MAX_LINES)
    message(FATAL_ERROR "expected at most ${MAX_LINES} lines on ${OUTPUT}, got:\n${text}")
endif()
if(MIN_LINES AND lines LESS MIN_LINES)
    message(FATAL_ERROR "expected at least ${MIN_LINES} lines on ${OUTPUT}, got:\n${text}")
endif()
if(FIRST_LINE AND NOT first_line MATCHES "${FIRST_LINE}")
    message(FATAL_ERROR "expected a first line matching '${FIRST_LINE}', got:\n${text}")
endif()
if(NOT last_line MATCHES "${LAST_LINE}")
    message(FATAL_ERROR "expected a last line matching '${LAST_LINE}', got:\n${text}")
endif()
