// SPDX-License-Identifier: MIT
// vrncvepub.exe DOCUMENT OUTPUT: writes the text of an EPUB book's chapters, in reading
// order, as one UTF-8 HTML page for the summariser. libzip reads the archive, libxml2
// its package document (as XML) and its chapters (as HTML).
#include "converters/epub_reader.h"
#include "converters/page_converter.h"

int main(int argc, char** argv) {
  using namespace varneth::convert;
  return page_converter_main(argc, argv, "vrncvepub.exe", archive_reader(read_epub));
}
