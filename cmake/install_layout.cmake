# Runs at install time, from `cmake --install` and from cpack. Makes the installation's
# tmp folder writable by everyone and sticky, like /tmp, and writes the registry file
# whose "Path" names the installation folder under the install-time prefix.
#
# The registry file goes to the system configuration directory that the program was
# built to read when the prefix is the configured one; under another prefix it stays
# inside that prefix, and VARNETH_REGISTRY has to name it.

set(varneth_path "${CMAKE_INSTALL_PREFIX}/${VARNETH_INSTALL_DIR}")
if(CMAKE_INSTALL_PREFIX STREQUAL VARNETH_CONFIGURED_PREFIX)
  set(varneth_registry "${VARNETH_SYSCONFDIR}/varneth/registry.reg")
else()
  set(varneth_registry "${CMAKE_INSTALL_PREFIX}/${VARNETH_RELATIVE_SYSCONFDIR}/varneth/registry.reg")
endif()

set(varneth_tmp "$ENV{DESTDIR}${varneth_path}/tmp")
message(STATUS "Installing: ${varneth_tmp} (mode 1777)")
file(MAKE_DIRECTORY "${varneth_tmp}")
# CMake's permission lists have no sticky bit.
execute_process(COMMAND chmod 1777 "${varneth_tmp}" RESULT_VARIABLE varneth_chmod)
if(NOT varneth_chmod EQUAL 0)
  message(FATAL_ERROR "cannot make ${varneth_tmp} sticky")
endif()

# Registry string values escape '\' and '"'.
string(REPLACE "\\" "\\\\" varneth_value "${varneth_path}")
string(REPLACE "\"" "\\\"" varneth_value "${varneth_value}")
set(varneth_file "$ENV{DESTDIR}${varneth_registry}")
message(STATUS "Installing: ${varneth_file}")
file(WRITE "${varneth_file}"
  "Windows Registry Editor Version 5.00\n"
  "\n"
  "[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n"
  "\"Path\"=\"${varneth_value}\"\n"
  "\n"
  "[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Glanzor]\n"
  "\"Path\"=\"${varneth_value}\"\n")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${varneth_file}")
