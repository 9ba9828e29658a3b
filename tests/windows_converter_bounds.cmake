# SPDX-License-Identifier: MIT
# Runs a converter under Wine on a document it must refuse: exit status 1, nothing on
# standard output, exactly one line "CONVERTER: DOCUMENT REASON" on standard error with
# one of the reasons given, and no output file.
# Usage: cmake -DWINE_RUN=<tools/wine-run> -DWINE_DIR=<folder> -DCONVERTER=<.exe>
#   -DFIXTURES=<folder> -DFIXTURE=<name> -DREASONS=<reason^reason...> -DWORK=<folder>
#   -P windows_converter_bounds.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${CONVERTER} NAME)
execute_process(COMMAND ${WINE_RUN} ${WINE_DIR} ${CONVERTER} ${FIXTURE} ${WORK}/vrncv.html
                WORKING_DIRECTORY ${FIXTURES} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB written ${WORK}/*)
if(NOT status STREQUAL "1" OR NOT out STREQUAL "" OR written)
  message(FATAL_ERROR "${FIXTURE}: status ${status}, output \"${out}\", files ${written}")
endif()
string(REPLACE "\r\n" "\n" err "${err}")
string(REPLACE "^" ";" REASONS "${REASONS}")
set(lines)
foreach(reason IN LISTS REASONS)
  list(APPEND lines "${name}: ${FIXTURE} ${reason}\n")
endforeach()
if(NOT err IN_LIST lines)
  message(FATAL_ERROR "${FIXTURE}: \"${err}\" is none of ${lines}")
endif()
message(STATUS "${FIXTURE}: ${err}")
