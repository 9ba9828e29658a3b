# SPDX-License-Identifier: MIT
# The converters' libraries for the Windows build: tools/build-mingw-deps cross-builds
# poppler (with FreeType and a small iconv) and antiword from Debian's source packages
# once per machine, into a cache outside the source tree, and this points pkg-config at
# the static poppler it made, so that the converters find poppler and poppler-cpp as
# on Linux.
set(VARNETH_DEPS_CACHE "$ENV{VARNETH_DEPS_CACHE}"
    CACHE PATH "Where the Windows dependencies are built once (empty: ~/.cache/varneth/mingw-deps)")
set(VARNETH_DEPS_FILE ${PROJECT_BINARY_DIR}/mingw-deps.cmake)
if(VARNETH_DEPS_CACHE)
  set(ENV{VARNETH_DEPS_CACHE} "${VARNETH_DEPS_CACHE}")
endif()
message(STATUS "Windows dependencies: poppler, FreeType and antiword (built once, then cached)")
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/build-mingw-deps ${VARNETH_DEPS_FILE}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the Windows dependencies could not be built (tools/build-mingw-deps)")
endif()
include(${VARNETH_DEPS_FILE})

# pkg-config sees only the .pc files of the cross-built poppler, and CMake takes the
# libraries they name from the cache, which lies outside the MinGW root.
set(ENV{PKG_CONFIG_LIBDIR} "${VARNETH_MINGW_PKG_CONFIG_LIBDIR}")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH ${VARNETH_MINGW_POPPLER} ${VARNETH_MINGW_FREETYPE}
     ${VARNETH_MINGW_ICONV})
