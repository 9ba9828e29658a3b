// SPDX-License-Identifier: MIT
// Fuzz target: the fuzzer's bytes as a plain text file, read by the text reader.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "reader/text_reader.h"
#include "summary/document_ptr.h"

namespace {

// The reader stops after the 5001st boundary; the final one follows.
constexpr int32_t MAX_SENTENCES = 5002;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth;
  static fuzz::RamFile file("input.txt");
  file.write(data, size);
  auto document = create_document(file.path().c_str());
  fuzz::check(read_text(*document) == 1, "an existing file was not read");
  fuzz::check_sentences(*document, MAX_SENTENCES);
  return 0;
}
