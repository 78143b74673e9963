# Builds the package with scripts/package.sh as a person would, checks that
# it leaves exactly the package, its debug symbols, the source package and
# the build's records, and unpacks the package for the tests that use it.
execute_process(COMMAND ${SOURCE_DIR}/scripts/package.sh ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "scripts/package.sh failed: ${result}")
endif()

set(expected
    ${OUTPUT}/mandelbrot_${VERSION}.dsc
    ${OUTPUT}/mandelbrot_${VERSION}.tar.xz
    ${OUTPUT}/mandelbrot_${VERSION}_${ARCHITECTURE}.deb
    ${OUTPUT}/mandelbrot-dbgsym_${VERSION}_${ARCHITECTURE}.deb
    ${OUTPUT}/mandelbrot_${VERSION}_${ARCHITECTURE}.buildinfo
    ${OUTPUT}/mandelbrot_${VERSION}_${ARCHITECTURE}.changes)
file(GLOB results LIST_DIRECTORIES false ${OUTPUT}/*)
list(SORT results)
list(SORT expected)
if(NOT results STREQUAL expected)
    message(FATAL_ERROR "expected ${expected}\nscripts/package.sh left: ${results}")
endif()

# The build ran its tests, unless told not to.
if(NOT "$ENV{DEB_BUILD_OPTIONS} $ENV{DEB_BUILD_PROFILES}" MATCHES "(^| )nocheck( |$)")
    file(GLOB test_log ${OUTPUT}/mandelbrot-${VERSION}/obj-*/Testing/Temporary/LastTest.log)
    if(NOT test_log)
        message(FATAL_ERROR "the package build ran no tests")
    endif()
    file(STRINGS ${test_log} passed REGEX "^Test Passed\\.$")
    list(LENGTH passed passed)
    message(STATUS "the package build's tests: ${passed} passed")
endif()

file(REMOVE_RECURSE ${UNPACKED})
execute_process(COMMAND ${DPKG_DEB} -x ${OUTPUT}/mandelbrot_${VERSION}_${ARCHITECTURE}.deb ${UNPACKED}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed: ${result}")
endif()
foreach(file IN LISTS results)
    file(SIZE ${file} size)
    file(SHA256 ${file} sum)
    message(STATUS "${sum} ${file} (${size} bytes)")
endforeach()
