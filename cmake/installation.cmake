# SPDX-License-Identifier: MIT
# The installation: the program in bin; the installation folder with the data
# directory Deskmind/ (the converters, room for a varneth.de); the registry file
# naming the installation folder; the manual pages, the bash completions, the copyright
# file and the changelog. Nothing in it is written at run time: the converters write below $TMPDIR.
# The converters, the data directory and the registry file are the component
# `converters`, which the program and the library both use (its own Debian package).
set(VARNETH_INSTALL_DIR "lib/varneth")
set(VARNETH_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/varneth-summarizer")

install(TARGETS vrncvpdf.exe vrncvwrd.exe RUNTIME DESTINATION ${VARNETH_INSTALL_DIR}/Deskmind
        COMPONENT converters)
# The converters of the newer kinds, which only the library reads; not built for Windows.
if(NOT WIN32)
  install(TARGETS vrncvdocx.exe vrncvodt.exe vrncvepub.exe vrncvmd.exe vrncvrtf.exe vrncvunz.exe
          RUNTIME DESTINATION ${VARNETH_INSTALL_DIR}/Deskmind COMPONENT converters)
endif()

# The manual page and the changelog are installed compressed, as Debian wants them:
# gzip -9n keeps neither name nor time stamp, so a build gives the same bytes each time.
find_program(VARNETH_GZIP gzip REQUIRED)
function(varneth_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${VARNETH_GZIP} -9n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
endfunction()
set(VARNETH_MAN_PAGE ${PROJECT_BINARY_DIR}/man/Varneth-Summarizer.1.gz)
set(VARNETH_BATCH_MAN_PAGE ${PROJECT_BINARY_DIR}/man/varneth.1.gz)
set(VARNETH_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man ${PROJECT_BINARY_DIR}/doc)
varneth_gzip(${PROJECT_SOURCE_DIR}/man/Varneth-Summarizer.1 ${VARNETH_MAN_PAGE})
varneth_gzip(${PROJECT_SOURCE_DIR}/man/varneth.1 ${VARNETH_BATCH_MAN_PAGE})
varneth_gzip(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${VARNETH_CHANGELOG})
add_custom_target(varneth_compressed_docs ALL
                  DEPENDS ${VARNETH_MAN_PAGE} ${VARNETH_BATCH_MAN_PAGE} ${VARNETH_CHANGELOG})

# The changelog's latest entry names the version being built.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog varneth_latest LIMIT_COUNT 1)
if(NOT varneth_latest MATCHES "^varneth-summarizer \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog: the latest entry is not version ${PROJECT_VERSION}")
endif()

install(FILES ${VARNETH_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# varneth, where it is built: its manual page, and the bash completion of both commands
# where Debian's bash-completion looks for them (named after the commands).
if(TARGET varneth_command)
  install(FILES ${VARNETH_BATCH_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/completions/varneth
                ${PROJECT_SOURCE_DIR}/data/completions/Varneth-Summarizer
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${VARNETH_CHANGELOG}
        DESTINATION ${VARNETH_DOC_DIR})

# The registry file depends on the prefix given at install time.
install(CODE "
  set(VARNETH_CONFIGURED_PREFIX \"${CMAKE_INSTALL_PREFIX}\")
  set(VARNETH_INSTALL_DIR \"${VARNETH_INSTALL_DIR}\")
  set(VARNETH_SYSCONFDIR \"${CMAKE_INSTALL_FULL_SYSCONFDIR}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/install_layout.cmake\")
" COMPONENT converters)
