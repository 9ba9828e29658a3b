# SPDX-License-Identifier: MIT
# Runs both converters under Wine on a copy of a fixture whose folder and name hold
# blanks and a name that looks like an option, and checks that each writes its page:
# the paths reach the converter, and the Word converter's antiword, as one argument.
# Usage: cmake -DWINE_RUN=<tools/wine-run> -DWINE_DIR=<folder> -DCONVERTERS=<folder>
#   -DFIXTURES=<folder> -DWORK=<folder> -P windows_converter_paths.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(folder "${WORK}/a b  c")
file(MAKE_DIRECTORY "${folder}")
foreach(converter IN ITEMS vrncvpdf.exe vrncvwrd.exe)
  set(fixture english.pdf)
  if(converter STREQUAL "vrncvwrd.exe")
    set(fixture english.doc)
  endif()
  set(document "${folder}/-x the ${fixture}")
  file(COPY_FILE ${FIXTURES}/${fixture} "${document}")
  execute_process(COMMAND ${WINE_RUN} ${WINE_DIR} ${CONVERTERS}/${converter} "${document}"
                          "${folder}/out put.html"
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status STREQUAL "0" OR NOT EXISTS "${folder}/out put.html")
    message(FATAL_ERROR "${converter} \"${document}\": status ${status}, ${err}")
  endif()
  file(READ "${folder}/out put.html" page)
  if(NOT page MATCHES "<h1>Lighthouses of the Northern Coast</h1>")
    message(FATAL_ERROR "${converter} \"${document}\" wrote no page of it")
  endif()
  file(REMOVE "${folder}/out put.html")
  message(STATUS "${converter}: \"${document}\" converted")
endforeach()
