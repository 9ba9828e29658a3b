# SPDX-License-Identifier: MIT
# `cpack -G ZIP` in the Windows build folder: a ZIP archive with the program in bin\,
# the registry file to import (its "Path" a placeholder, see doc/windows.md), the
# data directory Deskmind\ with the converter programs (and antiword.exe with its
# mapping files in Deskmind\antiword\, for the Word converter) and room for a
# varneth.de, the manual as text, the licence and the third-party notices. The two
# texts get the names LICENSE.txt and THIRD-PARTY-NOTICES.txt, which Windows opens in
# a text editor with a double click.
find_program(VARNETH_GROFF groff REQUIRED)
set(VARNETH_MANUAL_TEXT ${PROJECT_BINARY_DIR}/Varneth-Summarizer.txt)
add_custom_command(
  OUTPUT ${VARNETH_MANUAL_TEXT}
  COMMAND ${CMAKE_COMMAND} -DGROFF=${VARNETH_GROFF}
          -DMANUAL=${PROJECT_SOURCE_DIR}/man/Varneth-Summarizer.1 -DOUTPUT=${VARNETH_MANUAL_TEXT}
          -P ${CMAKE_CURRENT_LIST_DIR}/manual_text.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/man/Varneth-Summarizer.1 ${CMAKE_CURRENT_LIST_DIR}/manual_text.cmake
  COMMENT "Rendering the manual page as text"
  VERBATIM)
add_custom_target(manual_text ALL DEPENDS ${VARNETH_MANUAL_TEXT})

install(FILES ${VARNETH_MANUAL_TEXT} DESTINATION .)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/windows_registry.reg DESTINATION . RENAME registry.reg)
install(DIRECTORY DESTINATION Deskmind)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.md DESTINATION .
        RENAME THIRD-PARTY-NOTICES.txt)
install(TARGETS vrncvpdf.exe vrncvwrd.exe RUNTIME DESTINATION Deskmind)
install(PROGRAMS ${VARNETH_MINGW_ANTIWORD}/bin/antiword.exe DESTINATION Deskmind)
install(DIRECTORY ${VARNETH_MINGW_ANTIWORD}/share/antiword DESTINATION Deskmind)

set(CPACK_PACKAGE_NAME "Varneth-Summarizer")
set(CPACK_PACKAGE_VENDOR "Varneth")
set(CPACK_SYSTEM_NAME "win64")
set(CPACK_GENERATOR "ZIP")
set(CPACK_STRIP_FILES ON)
include(${CMAKE_CURRENT_LIST_DIR}/windows_installer.cmake)
include(CPack)
