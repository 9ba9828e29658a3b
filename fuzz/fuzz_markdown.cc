// SPDX-License-Identifier: MIT
// Fuzz target: the fuzzer's bytes as a Markdown document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converters/markdown_reader.h"
#include "fuzz_page.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth::convert;
  Utf8Page page;
  std::string error;
  const bool read =
      read_markdown(std::string_view(reinterpret_cast<const char*>(data), size), page, error);
  varneth::fuzz::check(read, "Markdown was not read");
  varneth::fuzz::check_page(page);
  return 0;
}
