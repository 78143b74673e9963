# A Qt program that runs in a terminal or from the build, never from a
# desktop: a console program on Windows and a plain executable on macOS.
function(mandelbrot_add_console_tool target)
    qt_add_executable(${target} ${ARGN})
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)
endfunction()
