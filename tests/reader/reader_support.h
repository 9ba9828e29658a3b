// Helpers of the reader tests: a text stream over given bytes, and reading given bytes
// as a document file with one of the readers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/records.h"
#include "reader/text_stream.h"
#include "support/temp_dir.h"

namespace varneth::test {

// A TextStream over a document file that holds `bytes`.
class ByteStream {
 public:
  explicit ByteStream(const std::string& bytes);
  TextStream& stream() { return stream_; }
  // What is left of the stream, read to its end.
  std::string rest();

 private:
  TempDir dir_;
  TextStream stream_;
};

enum class ReaderKind { html, word_html, pdf_html, text };

struct ReadResult {
  int16_t result;
  std::vector<std::string> sentences;
  std::optional<std::string> title;
  Diagnostics diagnostics;
  std::string path;  // of the file read
};

// The texts of the Document's Sentences in order; checks that sentence_count agrees.
std::vector<std::string> sentence_texts(const Document& document);

// Writes `bytes` to a file in a private folder and reads it with `kind`, recording
// its diagnostics.
ReadResult read_bytes(ReaderKind kind, const std::string& bytes);

// A fixture file of tests/reader/fixtures.
std::string fixture_path(const std::string& name);

}  // namespace varneth::test
