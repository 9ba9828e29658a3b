// SPDX-License-Identifier: MIT
// Fuzz target: the fuzzer's bytes as a Markdown document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converters/markdown_reader.h"
#include "fuzz_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth::convert;
  Utf8Page page;
  read_markdown(std::string_view(reinterpret_cast<const char*>(data), size), page);
  varneth::fuzz::check_page(page);
  return 0;
}
