# SPDX-License-Identifier: MIT
# Renders the manual page as plain text with Windows line ends, for the Windows package.
# Usage: cmake -DGROFF=<groff> -DMANUAL=<page.1> -DOUTPUT=<file.txt> -P manual_text.cmake
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou ${MANUAL}
                OUTPUT_VARIABLE text RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${GROFF} cannot render ${MANUAL}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
