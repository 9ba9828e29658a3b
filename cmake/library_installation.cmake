# SPDX-License-Identifier: MIT
# The library's part of the installation: libvarneth.so.1 in the library folder, its
# headers, varneth.pc, the CMake package (find_package(varneth) gives
# varneth::varneth) and the Python module. Every file that names a folder of the
# installation names it relative to where it lies, so the installation works
# wherever it is put, also with --prefix given only at install time.
include(CMakePackageConfigHelpers)

set(VARNETH_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/varneth")
set(VARNETH_PYTHON_DIR "lib/python3/dist-packages/varneth")

install(TARGETS varneth_library EXPORT varnethTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/varneth COMPONENT development)
set_target_properties(varneth_library PROPERTIES EXPORT_NAME varneth)
install(EXPORT varnethTargets NAMESPACE varneth:: DESTINATION ${VARNETH_CMAKE_DIR}
        COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/varnethConfig.cmake.in
  ${PROJECT_BINARY_DIR}/cmake/varnethConfig.cmake INSTALL_DESTINATION ${VARNETH_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/varnethConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/varnethConfig.cmake
              ${PROJECT_BINARY_DIR}/cmake/varnethConfigVersion.cmake
        DESTINATION ${VARNETH_CMAKE_DIR} COMPONENT development)

# varneth.pc finds the prefix from its own folder.
file(RELATIVE_PATH VARNETH_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
     ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" VARNETH_PC_TO_PREFIX "${VARNETH_PC_TO_PREFIX}")
file(RELATIVE_PATH VARNETH_PC_INCLUDEDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
file(RELATIVE_PATH VARNETH_PC_LIBDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/varneth.pc.in ${PROJECT_BINARY_DIR}/varneth.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/varneth.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development)

# The Python module loads the library of its own installation first.
file(RELATIVE_PATH VARNETH_PYTHON_TO_LIBRARY ${CMAKE_INSTALL_PREFIX}/${VARNETH_PYTHON_DIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/libvarneth.so.1)
configure_file(${PROJECT_SOURCE_DIR}/python/varneth/_location.py.in
               ${PROJECT_BINARY_DIR}/python/varneth/_location.py @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/python/varneth/__init__.py
              ${PROJECT_BINARY_DIR}/python/varneth/_location.py
        DESTINATION ${VARNETH_PYTHON_DIR} COMPONENT python)

# Each Debian package has its copyright file and changelog; an installation has them
# once, in the program's folder.
foreach(varneth_package converters:varneth-converters library:libvarneth1
                        development:libvarneth-dev python:python3-varneth)
  string(REPLACE ":" ";" varneth_package "${varneth_package}")
  list(GET varneth_package 0 varneth_component)
  list(GET varneth_package 1 varneth_name)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${VARNETH_CHANGELOG}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${varneth_name}
          COMPONENT ${varneth_component} EXCLUDE_FROM_ALL)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/libvarneth1.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME libvarneth1
        COMPONENT library EXCLUDE_FROM_ALL)
