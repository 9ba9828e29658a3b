# SPDX-License-Identifier: MIT
# Summarises one PDF or Word fixture with the Windows program under Wine and with the
# Linux build's program, each with its own converters in an installation of its own,
# and checks that both give the same: standard output byte for byte (each LF as CR LF
# on Windows), the exit status, and standard error (its lines ended by CR LF or LF).
# The summaries are computed, not stored, so that they follow the converters' changes.
# The fixture is named relative to its folder, the working folder of both runs, so
# that the paths in the messages read the same. Skipped when there is no Linux build
# or no such document.
# Usage: cmake -DWINE_RUN=<tools/wine-run> -DWINE_DIR=<folder> -DPROGRAM=<.exe>
#   -DCONVERTERS=<folder of vrncvpdf.exe, vrncvwrd.exe, antiword.exe, antiword\>
#   -DLINUX_PROGRAM=<Varneth-Summarizer> -DFIXTURES=<folder> -DFIXTURE=<name>
#   -DWORK=<folder> [-DSETUP=ON] -P windows_conversions.cmake
# With SETUP, it makes the two installations in WORK, once before all fixtures.
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS ${LINUX_PROGRAM})
  message(STATUS "SKIPPED: no Linux program at ${LINUX_PROGRAM} (VARNETH_LINUX_PROGRAM)")
  return()
endif()
if(NOT SETUP AND NOT EXISTS ${FIXTURES}/${FIXTURE})
  message(STATUS "SKIPPED: no ${FIXTURES}/${FIXTURE}")
  return()
endif()
get_filename_component(linux_bin ${LINUX_PROGRAM} DIRECTORY)
set(windows ${WORK}/windows)
set(linux ${WORK}/linux)
string(REPLACE "/" "\\" windows_path "Z:${windows}")

function(write_registry file path)
  file(WRITE ${file} "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n"
                     "\"Path\"=\"${path}\"\n")
endfunction()

# Two installations, each a folder with Deskmind/ and a registry key naming it.
if(SETUP)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${windows}/Deskmind ${linux}/Deskmind)
  foreach(converter vrncvpdf.exe vrncvwrd.exe)
    file(COPY ${CONVERTERS}/${converter} DESTINATION ${windows}/Deskmind)
    file(CREATE_LINK ${linux_bin}/${converter} ${linux}/Deskmind/${converter} SYMBOLIC)
  endforeach()
  file(COPY ${CONVERTERS}/antiword.exe ${CONVERTERS}/antiword DESTINATION ${windows}/Deskmind)
  string(REPLACE "\\" "\\\\" escaped "${windows_path}")
  file(MAKE_DIRECTORY ${WINE_DIR})
  write_registry(${WINE_DIR}/registry.reg "${escaped}")
  write_registry(${linux}/registry.reg "${linux}")
  return()
endif()

# The bytes of a file as hexadecimal digits, each LF as CR LF when `crlf` is set:
# CMake drops the CRs of text it reads or captures.
function(read_bytes file crlf variable)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "(..)" "\\1;" bytes "${hex}")
  if(crlf)
    list(TRANSFORM bytes REPLACE "^0a$" "0d0a")
  endif()
  string(REPLACE ";" "" hex "${bytes}")
  set(${variable} "${hex}" PARENT_SCOPE)
endfunction()

foreach(options IN ITEMS "" "-n10 -s0 -u")
  separate_arguments(arguments UNIX_COMMAND "${options}")
  set(run "${FIXTURE} ${options}")
  string(MAKE_C_IDENTIFIER "${run}" run_name)
  set(out ${WORK}/${run_name})  # kept to be looked at
  execute_process(COMMAND ${WINE_RUN} ${WINE_DIR} ${PROGRAM} ${FIXTURE} ${arguments}
                  WORKING_DIRECTORY ${FIXTURES} RESULT_VARIABLE windows_status
                  OUTPUT_FILE ${out}.windows ERROR_FILE ${out}.windows-err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env VARNETH_REGISTRY=${linux}/registry.reg
                          ${LINUX_PROGRAM} ${FIXTURE} ${arguments}
                  WORKING_DIRECTORY ${FIXTURES} RESULT_VARIABLE linux_status
                  OUTPUT_FILE ${out}.linux ERROR_FILE ${out}.linux-err)
  read_bytes(${out}.windows OFF windows_out)
  read_bytes(${out}.linux ON expected_out)
  # The messages, which name the converters by their paths, with the two data
  # directories named alike.
  file(READ ${out}.windows-err windows_err)
  file(READ ${out}.linux-err linux_err)
  string(REPLACE "${windows_path}\\Deskmind\\" "DESKMIND/" windows_err "${windows_err}")
  string(REPLACE "${linux}/Deskmind/" "DESKMIND/" linux_err "${linux_err}")
  # Which bound a bomb reaches first, memory or CPU time, depends on the machine and
  # its allocator (on Linux too), so the bounds' reasons read alike.
  set(bound "(needs more memory than allowed|broke the converter|reached the time limit|takes more than [0-9]+ s of CPU time [^,]*), document not converted")
  string(REGEX REPLACE "${bound}" "BOUND" windows_err "${windows_err}")
  string(REGEX REPLACE "${bound}" "BOUND" linux_err "${linux_err}")
  if(NOT windows_out STREQUAL expected_out)
    message(FATAL_ERROR "${run}: the summaries differ (${out}.windows, ${out}.linux)")
  endif()
  if(NOT windows_status STREQUAL linux_status)
    message(FATAL_ERROR "${run}: exit status ${windows_status} on Windows, ${linux_status} on Linux")
  endif()
  if(NOT windows_err STREQUAL linux_err)
    message(FATAL_ERROR "${run}: the messages differ\nWindows:\n${windows_err}\nLinux:\n${linux_err}")
  endif()
  file(SIZE ${out}.linux bytes)
  message(STATUS "${run}: the same ${bytes} bytes and status ${linux_status}")
endforeach()
