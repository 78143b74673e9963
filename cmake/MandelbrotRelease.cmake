# The release these sources are, read from the newest entry of
# debian/changelog, the one place it is written: MANDELBROT_VERSION
# (major.minor.patch) and MANDELBROT_RELEASE_DATE (YYYY-MM-DD, the day the
# entry names in its own time zone). Included before project(), which takes
# the version.
function(mandelbrot_read_release changelog)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

    file(STRINGS ${changelog} heading LIMIT_COUNT 1)
    if(NOT heading MATCHES "^mandelbrot \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
        message(FATAL_ERROR "debian/changelog does not begin with an entry of mandelbrot major.minor.patch: ${heading}")
    endif()
    set(version ${CMAKE_MATCH_1})

    # The entry's last line: " -- Name <address>  Tue, 22 Dec 2026 05:00:00 +0000".
    file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1)
    if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        message(FATAL_ERROR "the newest entry of debian/changelog ends without a date: ${trailer}")
    endif()
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    if(month EQUAL -1)
        message(FATAL_ERROR "debian/changelog names no month in: ${trailer}")
    endif()
    math(EXPR month "${month} + 1")
    foreach(part month day)
        string(LENGTH "${${part}}" digits)
        if(digits EQUAL 1)
            set(${part} 0${${part}})
        endif()
    endforeach()
    set(MANDELBROT_VERSION ${version} PARENT_SCOPE)
    set(MANDELBROT_RELEASE_DATE ${year}-${month}-${day} PARENT_SCOPE)
endfunction()
mandelbrot_read_release(${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
