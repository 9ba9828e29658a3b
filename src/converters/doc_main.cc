// SPDX-License-Identifier: MIT
// vrncvwrd.exe DOCUMENT OUTPUT: writes the text of a Word 97-2003 document as an HTML
// page for the summariser.
//
// The document is read by antiword, started without a shell as
// `antiword -x db -- DOCUMENT`, whose DocBook output docbook_reader turns into the
// page, less the table of contents and the indexes, whose entries antiword gives as
// plain paragraphs. Of what Debian 12 offers, antiword is maintained there (with security
// updates), gives whole paragraphs, the headings by their styles and the title of the
// document's properties, needs nothing but the C library, and refuses what is no
// Word document. The one library, libwv, is orphaned in Debian 12 (left to the QA
// group); catdoc gives no headings and passes a file that is no Word document
// through as text; LibreOffice is far too large to start for every document.
#include <string>

#include "converters/converter_process.h"
#include "converters/docbook_reader.h"
#include "converters/helper_output.h"

#ifndef VARNETH_ANTIWORD
#define VARNETH_ANTIWORD "/usr/bin/antiword"
#endif

namespace varneth::convert {
namespace {

constexpr const char* PROGRAM = "vrncvwrd.exe";
constexpr std::size_t MAX_XML_BYTES = std::size_t{512} << 20;
constexpr std::size_t ADDRESS_SPACE = std::size_t{4} << 30;  // room for the largest XML

bool convert_doc(const char* path, HtmlDocument& document, std::string& error) {
  std::string xml;
  // "--" ends antiword's options: a document named "-x.doc" stays a document.
  const HelperResult result =
      run_helper({VARNETH_ANTIWORD, "-x", "db", "--", path}, MAX_XML_BYTES, xml, error);
  if (result == HelperResult::failed) {
    error = std::string(path) + " is not a readable Word 97-2003 document";
  }
  if (result != HelperResult::printed) return false;
  document = read_docbook(xml);
  return true;
}

}  // namespace
}  // namespace varneth::convert

int main(int argc, char** argv) {
  return varneth::convert::converter_main(argc, argv, varneth::convert::PROGRAM,
                                          varneth::convert::ADDRESS_SPACE,
                                          varneth::convert::convert_doc);
}
