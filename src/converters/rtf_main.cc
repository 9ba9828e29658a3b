// SPDX-License-Identifier: MIT
// vrncvrtf.exe DOCUMENT OUTPUT: writes the text of an RTF document as a UTF-8 HTML page
// for the summariser.
//
// The document is read by unrtf, started without a shell as
// `unrtf --nopict --html DOCUMENT` (as vrncvwrd.exe starts antiword; without --nopict
// it writes the document's pictures into its working folder); its HTML, which ends every paragraph
// with a <br>, is read back by libxml2's HTML parser into the page's blocks. unrtf runs under the
// converter's limits of memory and CPU time, and a wall-clock limit of its own.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "converters/converter_process.h"
#include "converters/helper_output.h"
#include "converters/html_blocks.h"
#include "converters/page_converter.h"

#ifndef VARNETH_UNRTF
#define VARNETH_UNRTF "/usr/bin/unrtf"
#endif

namespace varneth::convert {
namespace {

constexpr std::size_t MAX_HTML_BYTES = std::size_t{64} << 20;
constexpr unsigned WALL_CLOCK_SECONDS = 20;

bool looks_like_rtf(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char start[5] = {};
  const std::size_t n = std::fread(start, 1, sizeof start, file);
  std::fclose(file);
  return n == sizeof start && std::string(start, sizeof start) == "{\\rtf";
}

bool convert_rtf(const char* path, Utf8Page& page, std::string& error) {
  // unrtf takes no "--": a document named "-x.rtf" is given as "./-x.rtf".
  const std::string document = path[0] == '-' ? std::string("./") + path : path;
  if (!looks_like_rtf(path)) {
    error = std::string(path) + " is not a readable RTF document";
    return false;
  }
  alarm(WALL_CLOCK_SECONDS);
  std::string html;
  const HelperResult result =
      run_helper({VARNETH_UNRTF, "--nopict", "--html", document}, MAX_HTML_BYTES, html, error);
  if (result == HelperResult::failed) error = std::string(path) + " is not a readable RTF document";
  if (result != HelperResult::printed) return false;
  return read_html_blocks(html, {true, true, true}, page, path, error);
}

}  // namespace
}  // namespace varneth::convert

int main(int argc, char** argv) {
  using namespace varneth::convert;
  return page_converter_main(argc, argv, "vrncvrtf.exe", convert_rtf);
}
