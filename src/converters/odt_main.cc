// SPDX-License-Identifier: MIT
// vrncvodt.exe DOCUMENT OUTPUT: writes the text of an OpenDocument text (.odt) as a
// UTF-8 HTML page for the summariser. libzip reads the archive and libxml2 its
// content.xml as it is inflated; odt_reader says what counts as text.
#include "converters/odt_reader.h"
#include "converters/page_converter.h"

int main(int argc, char** argv) {
  using namespace varneth::convert;
  return page_converter_main(argc, argv, "vrncvodt.exe", archive_reader(read_odt));
}
