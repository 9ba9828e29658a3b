# SPDX-License-Identifier: MIT
# `cpack -G NSIS` in the Windows build folder: Varneth-Summarizer-VERSION-win64.exe, a
# 64-bit installer (Debian's nsis, amd64-unicode) made from nsis/NSIS.template.in. It
# installs what the ZIP holds, the converters in Deskmind\ among it, and the LICENSE,
# and writes the "Path" value of both host applications' keys.

list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Varneth-Summarizer")
set(CPACK_NSIS_PACKAGE_NAME "Varneth-Summarizer")
set(CPACK_NSIS_DISPLAY_NAME "Varneth-Summarizer ${PROJECT_VERSION}")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
