# SPDX-License-Identifier: MIT
# `cpack -G DEB` from the build folder: Debian packages of the installation, one per
# installation component, with the shared libraries found by dpkg-shlibdeps as
# dependencies. The packages install under the configured prefix, so configure with
# -DCMAKE_INSTALL_PREFIX=/usr to get /usr/bin/Varneth-Summarizer, /usr/lib/varneth and
# /etc/varneth/registry.reg, and with -DVARNETH_CONVERTER_PACKAGE=varneth-converters,
# so that a missing converter's diagnostic names the package that provides it; the
# packages are made from a build without tests (-DBUILD_TESTING=OFF), as .ci/run does.
#
# - varneth-converters: the two converter programs in the data directory
#   /usr/lib/varneth/Deskmind and the registry file naming /usr/lib/varneth; it needs
#   antiword, which the Word converter runs, and poppler, which the PDF converter links.
# - libvarneth1: the shared library, named after its SONAME; it needs
#   varneth-converters, so that it reads every kind of document on its own.
# - varneth-summarizer: the programs Varneth-Summarizer and varneth, their manual pages
#   and bash completions; it needs varneth-converters, and libvarneth1 for varneth.
# - libvarneth-dev: the headers, the .so link, varneth.pc and the CMake package.
# - python3-varneth: the Python module, a ctypes client of libvarneth1.
# Each holds the copyright file (cmake/debian/copyright) and the changelog.
#
# lintian passes them without an error or a warning. What it still reports, and why it
# stays:
# - executable-in-usr-lib (experimental, varneth-converters): the converters are
#   programs that only the summariser starts, from its data directory; /usr/lib/varneth
#   is where Debian puts such private programs, and the data directory's layout is the
#   program's design.
# - spelling-error-in-binary "foll" (information): the abbreviation "foll." of the
#   sentence-boundary table, which must stay as it is.
# - hardening-no-bindnow, hardening-no-fortify-functions (information): the package is
#   built with the project's own flags, as every other build of it is, not with
#   dpkg-buildflags.
# - binary-has-unneeded-section .comment (information): CPack strips with plain
#   `strip`, which keeps the compiler's .comment note.
# - no-symbols-control-file (information, libvarneth1): the shlibs file that CPack
#   writes gives the dependency; the interface is C functions of one version.
# - maintscript-calls-ldconfig (warning, libvarneth1, overridden): CPack writes the
#   postinst and postrm of a package with a shared library, and they call ldconfig;
#   they cannot be left out, and the call only repeats what the ldconfig trigger does.
set(CPACK_PACKAGE_NAME "varneth-summarizer")
set(CPACK_PACKAGE_VENDOR "Varneth")
set(VARNETH_CONVERTERS_PACKAGE_NAME "varneth-converters")
set(VARNETH_REGISTRY_FILE "${CMAKE_INSTALL_FULL_SYSCONFDIR}/varneth/registry.reg")
if(NOT VARNETH_CONVERTER_PACKAGE STREQUAL "" AND
   NOT VARNETH_CONVERTER_PACKAGE STREQUAL VARNETH_CONVERTERS_PACKAGE_NAME)
  message(WARNING "VARNETH_CONVERTER_PACKAGE is ${VARNETH_CONVERTER_PACKAGE}, but the Debian "
                  "packages of this build put the converters in ${VARNETH_CONVERTERS_PACKAGE_NAME}")
endif()
# Each package's description begins with its synopsis; no line is longer than 79.
set(CPACK_DEBIAN_SUMMARIZER_DESCRIPTION "command-line text summariser for HTML, text, PDF and Word
Varneth-Summarizer reads one document and prints the sentences most typical of
it, each with a relevance percentage, best first or in document order. It
reads HTML, XML and plain text in UTF-8, UTF-16, Windows-1252 or any encoding
that iconv knows (recognised from the document, or named with -c), and PDF
and Word 97-2003 documents through the converters of varneth-converters; -u
prints every summary in UTF-8.
.
varneth summarises many documents at once, on all cores: those named on its
command line, every document below a folder, or a list read from a file or a
pipe, each result in the order of the input, as text or as JSON.
.
The method is statistical: each sentence and the whole document become
histograms of letter pairs, the document is classed German or English, and
each sentence is weighed by how much of the document's histogram, or of a
reference document's, it covers. A summary can be asked for as a number of
sentences or as a share of the document.
.
This package holds the two programs, their manual pages and their bash
completions. The library is libvarneth1, its Python module python3-varneth.")
set(CPACK_DEBIAN_CONVERTERS_DESCRIPTION "document converters of the Varneth text summariser
This package holds the programs that turn a PDF document (through
poppler) and a Word 97-2003 document (through antiword) into HTML for
Varneth-Summarizer, varneth and libvarneth, and those that turn Office
Open XML (docx), OpenDocument text (odt), EPUB, Markdown (through
libcmark) and RTF (through unrtf) documents into HTML and decompress
gzip, bzip2, xz and zstd documents for varneth and libvarneth, in the
data folder
${CMAKE_INSTALL_PREFIX}/${VARNETH_INSTALL_DIR}, and the registry file
${VARNETH_REGISTRY_FILE}, by which the programs and the library find
that folder.")
set(VARNETH_LIBRARY_ABOUT ".
libvarneth gives applications the summariser itself: given a document in
HTML, XML, plain text, PDF or Word, in any encoding the program reads, from
a file or from memory, it returns the sentences that Varneth-Summarizer
prints for it, each with its relevance and its position, in UTF-8, through a
C interface that many threads may call at once.")
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "text summariser library for HTML, text, PDF and Word
This package holds the shared library libvarneth.so.1; it reads PDF and Word
documents through the converters of varneth-converters.
${VARNETH_LIBRARY_ABOUT}")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "text summariser library for HTML, text, PDF and Word - development files
This package holds what programs of libvarneth are built with: the header
varneth/varneth.h, the link libvarneth.so, varneth.pc for pkg-config and the
CMake package varneth (find_package(varneth) gives varneth::varneth).
${VARNETH_LIBRARY_ABOUT}")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "text summariser for HTML, text, PDF and Word - Python 3 module
This package holds the Python 3 module varneth, whose function summarize
returns the summary of a document given by its path or its bytes.
${VARNETH_LIBRARY_ABOUT}")
set(CPACK_PACKAGE_CONTACT "Varneth maintainers <maintainers@varneth.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
# Installs through DESTDIR, so that the registry file names the real prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shlibs file of the package that holds a shared library (only libvarneth1 does).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL summarizer converters library development python)
set(VARNETH_LIBRARY_PACKAGE "libvarneth1 (= ${PROJECT_VERSION})")
set(VARNETH_CONVERTERS_PACKAGE "${VARNETH_CONVERTERS_PACKAGE_NAME} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_SUMMARIZER_PACKAGE_NAME "varneth-summarizer")
set(CPACK_DEBIAN_SUMMARIZER_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_SUMMARIZER_PACKAGE_DEPENDS
    "${VARNETH_LIBRARY_PACKAGE}, ${VARNETH_CONVERTERS_PACKAGE}")
# varneth links libvarneth.so.1 of this build, which dpkg-shlibdeps finds here; the
# dependency on its package is the one above.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/bin)
set(CPACK_DEBIAN_CONVERTERS_PACKAGE_NAME "${VARNETH_CONVERTERS_PACKAGE_NAME}")
set(CPACK_DEBIAN_CONVERTERS_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_CONVERTERS_PACKAGE_DEPENDS "antiword, unrtf")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME "libvarneth1")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION "libs")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "${VARNETH_CONVERTERS_PACKAGE}")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME "libvarneth-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION "libdevel")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${VARNETH_LIBRARY_PACKAGE}")
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME "python3-varneth")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION "python")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3, ${VARNETH_LIBRARY_PACKAGE}")

# The shared library's package tells dpkg to run ldconfig once it is installed or
# removed. CPack writes a postinst and a postrm that call ldconfig as well, which the
# package's lintian overrides (cmake/debian/libvarneth1.lintian-overrides) accept.
file(WRITE ${PROJECT_BINARY_DIR}/debian/library/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/library/triggers)

# The registry file is configuration that the administrator may edit: dpkg keeps an
# edited one on upgrade and removes it only on purge. Files outside /etc are no
# conffiles.
if(VARNETH_REGISTRY_FILE MATCHES "^/etc/")
  file(WRITE ${PROJECT_BINARY_DIR}/debian/conffiles "${VARNETH_REGISTRY_FILE}\n")
  set(CPACK_DEBIAN_CONVERTERS_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/conffiles)
endif()

include(CPack)
