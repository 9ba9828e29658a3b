# SPDX-License-Identifier: MIT
# Makes the Windows ZIP package into a folder of its own and checks what it holds.
# Usage: cmake -DCPACK=<cpack> -DBUILD_DIR=<build folder> -P windows_package.cmake
cmake_minimum_required(VERSION 3.25)
set(OUTPUT ${BUILD_DIR}/package-test)
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${CPACK} -G ZIP -B ${OUTPUT} WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE failed OUTPUT_QUIET)
file(GLOB archive ${OUTPUT}/*.zip)
if(failed OR NOT archive)
  message(FATAL_ERROR "cpack -G ZIP made no package")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${archive} OUTPUT_VARIABLE listing)
string(REGEX REPLACE "[^/\n]+-win64/" "" listing "${listing}")  # the top folder
string(STRIP "${listing}" listing)
string(REPLACE "\n" ";" entries "${listing}")
list(SORT entries)
# antiword's mapping files are its own; the Word converter needs UTF-8.txt of them.
if(NOT "Deskmind/antiword/UTF-8.txt" IN_LIST entries)
  message(FATAL_ERROR "the package holds no Deskmind/antiword/UTF-8.txt: ${entries}")
endif()
list(FILTER entries EXCLUDE REGEX "^Deskmind/antiword/.")
set(expected Deskmind/ Deskmind/antiword.exe Deskmind/antiword/ Deskmind/vrncvpdf.exe
             Deskmind/vrncvwrd.exe LICENSE.txt THIRD-PARTY-NOTICES.txt Varneth-Summarizer.txt
             bin/ bin/Varneth-Summarizer.exe registry.reg)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "the package holds ${entries}, not ${expected}")
endif()
message(STATUS "${archive}: ${entries}")
