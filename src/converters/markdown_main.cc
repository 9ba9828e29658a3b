// SPDX-License-Identifier: MIT
// vrncvmd.exe DOCUMENT OUTPUT: writes the text of a Markdown document (CommonMark, read
// by libcmark) as a UTF-8 HTML page for the summariser, without its code blocks.
#include <string>

#include "converters/document_file.h"
#include "converters/markdown_reader.h"
#include "converters/page_converter.h"

namespace varneth::convert {
namespace {

bool convert_markdown(const char* path, Utf8Page& page, std::string& error) {
  DocumentFile file;
  std::string markdown;
  // One byte more than is read shows that the document goes on.
  if (!file.open(path, error) || !file.read_start(MAX_MARKDOWN_BYTES + 1, markdown, error)) {
    return false;
  }
  read_markdown(markdown, page);
  return true;
}

}  // namespace
}  // namespace varneth::convert

int main(int argc, char** argv) {
  using namespace varneth::convert;
  return page_converter_main(argc, argv, "vrncvmd.exe", convert_markdown);
}
