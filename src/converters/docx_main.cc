// SPDX-License-Identifier: MIT
// vrncvdocx.exe DOCUMENT OUTPUT: writes the text of an Office Open XML document (.docx)
// as a UTF-8 HTML page for the summariser. libzip reads the archive and libxml2 its
// parts as they are inflated; docx_reader says which parts count as text.
#include "converters/docx_reader.h"
#include "converters/page_converter.h"

int main(int argc, char** argv) {
  using namespace varneth::convert;
  return page_converter_main(argc, argv, "vrncvdocx.exe", archive_reader(read_docx));
}
