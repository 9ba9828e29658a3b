# SPDX-License-Identifier: MIT
# Runs at install time, from `cmake --install` and from cpack. Writes the registry file
# whose "Path" names the installation folder under the install-time prefix, where the
# installed program finds it:
# - under the configured prefix, in the system configuration directory that the program
#   was built to read (/etc for a /usr build);
# - under any other prefix P (`cmake --install --prefix P`), in P/etc, which the program
#   finds as ../etc/varneth/registry.reg beside its own folder P/bin.
# DESTDIR, as cpack uses it, only moves the files: the registry names the real prefix.

set(varneth_path "${CMAKE_INSTALL_PREFIX}/${VARNETH_INSTALL_DIR}")
if(CMAKE_INSTALL_PREFIX STREQUAL VARNETH_CONFIGURED_PREFIX)
  set(varneth_registry "${VARNETH_SYSCONFDIR}/varneth/registry.reg")
else()
  set(varneth_registry "${CMAKE_INSTALL_PREFIX}/etc/varneth/registry.reg")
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
