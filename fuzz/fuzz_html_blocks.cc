// SPDX-License-Identifier: MIT
// Fuzz target: the fuzzer's bytes as an HTML document (an EPUB chapter, unrtf's output),
// read into blocks with line breaks as spaces and as ends of blocks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converters/html_blocks.h"
#include "fuzz_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth::convert;
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  for (const HtmlBlockOptions options :
       {HtmlBlockOptions{false, false, false}, {true, true, true}}) {
    Utf8Page page;
    std::string error;
    read_html_blocks(html, options, page, "chapter", error);
    varneth::fuzz::check_page(page);
  }
  return 0;
}
