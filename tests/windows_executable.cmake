# SPDX-License-Identifier: MIT
# Checks a cross-built Windows program: built for the GUI subsystem (the console one
# with -DCONSOLE=ON, as the converters are), and importing only DLLs that every Windows
# system has, so that no MinGW DLL must be shipped.
# Usage: cmake -DOBJDUMP=<objdump> -DPROGRAM=<file.exe> [-DCONSOLE=ON]
#   -P windows_executable.cmake
cmake_minimum_required(VERSION 3.25)
set(SYSTEM_DLLS ADVAPI32.dll KERNEL32.dll msvcrt.dll)
set(subsystem 2 GUI)
if(CONSOLE)
  set(subsystem 3 console)
endif()
list(GET subsystem 0 subsystem_number)
list(GET subsystem 1 subsystem_name)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
if(NOT headers MATCHES "Subsystem[\t ]+0000000${subsystem_number}")
  message(FATAL_ERROR "${PROGRAM} is not built for the Windows ${subsystem_name} subsystem")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
list(TRANSFORM imports REPLACE "DLL Name: " "")
foreach(dll IN LISTS imports)
  if(NOT dll IN_LIST SYSTEM_DLLS)
    message(FATAL_ERROR "${PROGRAM} needs ${dll}, which Windows does not have")
  endif()
endforeach()
message(STATUS "${PROGRAM}: ${subsystem_name} subsystem, imports ${imports}")
