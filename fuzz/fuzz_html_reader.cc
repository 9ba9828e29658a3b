// SPDX-License-Identifier: MIT
// Fuzz target: the fuzzer's bytes as a markup file, read by each of the three variants
// of the HTML reader.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "reader/html_reader.h"
#include "summary/document_ptr.h"

namespace varneth::fuzz {
namespace {

// The reader stops after the 4001st boundary of its main loop; the final one follows.
constexpr int32_t MAX_SENTENCES = 4002;
constexpr std::size_t MAX_TITLE = 99999;

void check_read(const Document& document, int16_t result) {
  check(result == 1, "an existing file was not read");
  check_sentences(document, MAX_SENTENCES);
  check(!document.title || document.title->size() <= MAX_TITLE, "the title overflows");
}

}  // namespace
}  // namespace varneth::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth;
  static fuzz::RamFile file("input.htm");
  file.write(data, size);
  const char* path = file.path().c_str();

  auto html = create_document(path);
  fuzz::check_read(*html, read_html(*html));

  auto word = create_document("");
  fuzz::check_read(*word, read_doc_html(*word, path));

  auto pdf = create_document("");
  fuzz::check_read(*pdf, read_pdf_html(*pdf, path));
  return 0;
}
