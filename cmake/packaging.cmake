# `cpack -G DEB` from the build folder: a Debian package of the installation, with the
# shared libraries found by dpkg-shlibdeps and antiword as dependencies. The package
# installs under the configured prefix, so configure with -DCMAKE_INSTALL_PREFIX=/usr
# to get /usr/bin/Varneth-Summarizer, /usr/lib/varneth and /etc/varneth/registry.reg.
set(CPACK_PACKAGE_NAME "varneth-summarizer")
set(CPACK_PACKAGE_VENDOR "Varneth")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Command-line text summariser for HTML, text, PDF and Word")
set(CPACK_PACKAGE_CONTACT "Varneth maintainers <maintainers@varneth.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
# Installs through DESTDIR, so that the registry file names the real prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "antiword")

# A package archive may lose the sticky bit of the tmp folder: the maintainer script
# sets it again.
set(VARNETH_TMP_DIR "${CMAKE_INSTALL_PREFIX}/${VARNETH_INSTALL_DIR}/tmp")
configure_file(${CMAKE_CURRENT_LIST_DIR}/postinst.in ${PROJECT_BINARY_DIR}/debian/postinst
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/postinst)

include(CPack)
