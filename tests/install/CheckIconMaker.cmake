# The icon maker runs in the build: whatever it cannot do must end the build
# with a message, never leave a missing or empty icon behind.
set(work ${WORK_DIR})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# Arguments after the icon maker's name, then the message it must give.
set(cases
    "${work}/missing|${work}/icon.ico|16" "could not write ${work}/missing/16.png"
    "${work}|${work}/missing/icon.ico|16" "could not write ${work}/missing/icon.ico"
    "${work}|${work}/icon.ico|0" "an icon size must be a whole number from 1 to 256, not \"0\""
    "${work}|${work}/icon.ico|257" "not \"257\""
    "${work}|${work}/icon.ico|16|x" "not \"x\""
)
set(failures 0)
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(n RANGE 0 ${last} 2)
    math(EXPR m "${n} + 1")
    list(GET cases ${n} arguments)
    list(GET cases ${m} message)
    string(REPLACE "|" ";" arguments "${arguments}")
    execute_process(COMMAND ${ICON_MAKER} ${arguments} RESULT_VARIABLE result ERROR_VARIABLE error)
    string(FIND "${error}" "${message}" at)
    if(result EQUAL 0 OR at EQUAL -1)
        message(SEND_ERROR "icon_maker ${arguments}: exit ${result}, said \"${error}\","
            " expected a failure saying \"${message}\"")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
math(EXPR total "${count} / 2")
math(EXPR passed "${total} - ${failures}")
message(STATUS "${passed} of ${total} failures reported")
