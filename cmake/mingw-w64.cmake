# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The programs are linked statically, so that they need no MinGW DLL beside them, and
# the tests run under Wine (tools/wine-run, with a private prefix in the build folder).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VARNETH_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VARNETH_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARNETH_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VARNETH_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VARNETH_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run
    ${CMAKE_BINARY_DIR}/wine)
