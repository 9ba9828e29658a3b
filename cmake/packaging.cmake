# `cpack -G DEB` from the build folder: a Debian package of the installation, with the
# shared libraries found by dpkg-shlibdeps and antiword as dependencies. The package
# installs under the configured prefix, so configure with -DCMAKE_INSTALL_PREFIX=/usr
# to get /usr/bin/Varneth-Summarizer, /usr/lib/varneth and /etc/varneth/registry.reg.
#
# lintian passes it without an error or a warning. What it still reports, and why it
# stays:
# - executable-in-usr-lib (experimental): the converters are programs that only the
#   summariser starts, from its data directory; /usr/lib/varneth is where Debian puts
#   such private programs, and the data directory's layout is the program's design.
# - spelling-error-in-binary "foll" (information): the abbreviation "foll." of the
#   sentence-boundary table, which must stay as it is.
# - hardening-no-bindnow, hardening-no-fortify-functions (information): the package is
#   built with the project's own flags, as every other build of it is, not with
#   dpkg-buildflags.
# - binary-has-unneeded-section .comment (information): CPack strips with plain
#   `strip`, which keeps the compiler's .comment note.
set(CPACK_PACKAGE_NAME "varneth-summarizer")
set(CPACK_PACKAGE_VENDOR "Varneth")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "command-line text summariser for HTML, text, PDF and Word")
# The synopsis above is the description's first line; this is the rest.
set(CPACK_PACKAGE_DESCRIPTION "Varneth-Summarizer reads one document and prints the sentences most typical of
it, each with a relevance percentage, best first or in document order. It
reads HTML, XML and plain text in Windows-1252, and PDF and Word 97-2003
documents through two converter programs built on poppler and antiword.
.
The method is statistical: each sentence and the whole document become
histograms of letter pairs, the document is classed German or English, and
each sentence is weighed by how much of the document's histogram, or of a
reference document's, it covers. A summary can be asked for as a number of
sentences or as a share of the document.")
set(CPACK_PACKAGE_CONTACT "Varneth maintainers <maintainers@varneth.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
# Installs through DESTDIR, so that the registry file names the real prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "antiword")

# The registry file is configuration that the administrator may edit: dpkg keeps an
# edited one on upgrade and removes it only on purge. Files outside /etc are no
# conffiles.
set(VARNETH_REGISTRY_FILE "${CMAKE_INSTALL_FULL_SYSCONFDIR}/varneth/registry.reg")
if(VARNETH_REGISTRY_FILE MATCHES "^/etc/")
  file(WRITE ${PROJECT_BINARY_DIR}/debian/conffiles "${VARNETH_REGISTRY_FILE}\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/conffiles)
endif()

include(CPack)
