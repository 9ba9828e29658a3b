# The installation: the program in bin; the installation folder with the data
# directory Deskmind/ (the two converters, room for a varneth.de) and the shared tmp/
# folder; the registry file naming the installation folder; the manual page.
set(VARNETH_INSTALL_DIR "lib/varneth")

install(TARGETS vrncvpdf.exe vrncvwrd.exe RUNTIME DESTINATION ${VARNETH_INSTALL_DIR}/Deskmind)
install(FILES ${PROJECT_SOURCE_DIR}/man/Varneth-Summarizer.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The tmp folder and the registry file depend on the prefix given at install time.
install(CODE "
  set(VARNETH_CONFIGURED_PREFIX \"${CMAKE_INSTALL_PREFIX}\")
  set(VARNETH_INSTALL_DIR \"${VARNETH_INSTALL_DIR}\")
  set(VARNETH_SYSCONFDIR \"${VARNETH_SYSCONFDIR}\")
  set(VARNETH_RELATIVE_SYSCONFDIR \"${CMAKE_INSTALL_SYSCONFDIR}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/install_layout.cmake\")
")
