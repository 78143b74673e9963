# Cross-builds for another of Debian's architectures, named by its multiarch
# triplet in MANDELBROT_TRIPLET (aarch64-linux-gnu, s390x-linux-gnu, ...), with
# Debian's cross compiler for it. The target's libraries come from a root of
# that architecture's packages which scripts/make-sysroot.sh unpacks into
# build/sysroot/<triplet>; the tests run there under qemu's user-mode
# emulation.
set(CMAKE_SYSTEM_NAME Linux)
# try_compile's projects read this file again and need the triplet too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MANDELBROT_TRIPLET)
if(NOT MANDELBROT_TRIPLET)
    message(FATAL_ERROR "Name the target's multiarch triplet in MANDELBROT_TRIPLET")
endif()

# The triplet's processor, and the GNU type the compiler is named by: Debian's
# i386 packages are built for the i686.
string(REGEX MATCH "^[^-]+" processor ${MANDELBROT_TRIPLET})
string(REGEX REPLACE "^i386-" "i686-" gnu_type ${MANDELBROT_TRIPLET})
set(CMAKE_SYSTEM_PROCESSOR ${processor})
set(CMAKE_CXX_COMPILER ${gnu_type}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${MANDELBROT_TRIPLET})

cmake_path(SET CMAKE_SYSROOT NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../build/sysroot/${MANDELBROT_TRIPLET})
if(NOT EXISTS ${CMAKE_SYSROOT}/usr/lib/${MANDELBROT_TRIPLET})
    message(FATAL_ERROR "No root of ${MANDELBROT_TRIPLET} packages in ${CMAKE_SYSROOT}: "
        "scripts/install-dependencies.sh test makes it")
endif()
# Qt's tools (moc, rcc, uic) are this machine's own.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE build_triplet
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_triplet}/cmake)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu's name for the processor, and the processor it emulates where its
# default would not do: on the i386, Debian's baseline, an i686 without SSE;
# on the mips64el, one whose floating-point unit honours the rounding mode.
set(qemu_name ${processor})
set(qemu_cpu "")
if(processor STREQUAL "i386")
    set(qemu_cpu pentium2)
elseif(processor STREQUAL "powerpc64le")
    set(qemu_name ppc64le)
elseif(processor STREQUAL "mips64el")
    set(qemu_cpu MIPS64R2-generic)
endif()
# qemu finds the root's files for the target's programs, but not for every
# system call: statx, by which Qt looks for its plugins, sees this machine's
# files. So Qt is told where the root's plugins are.
find_program(QEMU qemu-${qemu_name} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env
    QT_PLUGIN_PATH=${CMAKE_SYSROOT}/usr/lib/${MANDELBROT_TRIPLET}/qt6/plugins ${QEMU} -L ${CMAKE_SYSROOT})
if(qemu_cpu)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${qemu_cpu})
endif()
