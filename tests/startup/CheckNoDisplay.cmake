# Starts the program with no desktop display and no platform chosen: it must
# exit with a failure code and one clear line, not abort with a core dump.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM ${PROGRAM}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    TIMEOUT 60)
if(NOT result MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the program did not exit but ended with: ${result}")
endif()
if(result EQUAL 0)
    message(FATAL_ERROR "the program exited with success without a display")
endif()
string(STRIP "${errors}" errors)
string(REGEX MATCHALL "\n" newlines "${errors}")
list(LENGTH newlines extra_lines)
if(NOT extra_lines EQUAL 0 OR NOT errors MATCHES "needs a desktop display")
    message(FATAL_ERROR "expected one line saying a desktop display is needed, got:\n${errors}")
endif()
message(STATUS "exit code ${result}: ${errors}")
