# Runs the package workflow as a person would, checks that it leaves exactly
# one package of the expected name, and unpacks it for the tests that use it.
get_filename_component(package_dir ${PACKAGE_FILE} DIRECTORY)
file(GLOB stale ${package_dir}/*.deb)
if(stale)
    file(REMOVE ${stale})
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --workflow --preset ${PRESET} WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --workflow --preset ${PRESET} failed: ${result}")
endif()

file(GLOB packages ${package_dir}/*.deb)
if(NOT packages STREQUAL PACKAGE_FILE)
    message(FATAL_ERROR "expected only ${PACKAGE_FILE}, the workflow left: ${packages}")
endif()

file(REMOVE_RECURSE ${UNPACKED})
execute_process(COMMAND ${DPKG_DEB} -x ${PACKAGE_FILE} ${UNPACKED} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed: ${result}")
endif()
file(SIZE ${PACKAGE_FILE} size)
message(STATUS "${PACKAGE_FILE}: ${size} bytes")
