// SPDX-License-Identifier: MIT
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
#include "encoding/encoding.h"
#include "reader/text_stream.h"
#include "support/temp_dir.h"

namespace varneth::test {

// A TextStream over a document file that holds `bytes`: read as Windows-1252, or in
// the encoding that `chosen` names or its first bytes decide.
class ByteStream {
 public:
  explicit ByteStream(const std::string& bytes);
  ByteStream(const std::string& bytes, const Encoding* chosen, bool markup);
  TextStream& stream() { return stream_; }
  // What is left of the stream, read to its end: its units, or their characters in
  // UTF-8.
  std::string rest();
  std::string rest_in_utf8();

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
  std::string encoding;
  std::vector<std::string> characters;  // of each Sentence
};

// The texts of the Document's Sentences in order; checks that sentence_count agrees.
std::vector<std::string> sentence_texts(const Document& document);

// Writes `bytes` to a file in a private folder and reads it with `kind`, in the
// encoding `chosen` names (unless null), recording its diagnostics.
ReadResult read_bytes(ReaderKind kind, const std::string& bytes, const Encoding* chosen = nullptr);

// The bytes of `text`, UTF-8, as UTF-16 in the given byte order.
std::string utf16(const std::string& text, bool big_endian = false);

// A fixture file of tests/reader/fixtures.
std::string fixture_path(const std::string& name);

}  // namespace varneth::test
