# Shared part of the Windows cross-builds with Debian's mingw-w64 compilers.
# Set MINGW_TRIPLET before including it. The posix thread model is the one
# GoogleTest builds with; -static leaves no DLL to ship beside the .exe.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# A release .exe goes without its symbol table.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -s)

# The tests run under Wine, each build in a prefix of its own that the test
# fixture lays anew for every run (tests/wine/wine-prefix.sh).
find_program(WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all ${WINE})
