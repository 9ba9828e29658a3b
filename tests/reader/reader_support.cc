// SPDX-License-Identifier: MIT
#include "reader/reader_support.h"

#include <gtest/gtest.h>

#include "common/file_access.h"
#include "encoding/utf8.h"
#include "encoding/utf8_decoder.h"
#include "reader/html_reader.h"
#include "reader/text_reader.h"
#include "summary/sentence_text.h"
#include "support/temp_dir.h"

namespace varneth::test {

// Supports the reader tests by turning bytes in memory into real files, so that the code under
// test opens and decodes them as it would a document. ByteStream exposes a stream over such a
// file, and read_bytes runs a whole reader and copies the outcome out of the Document into a
// ReadResult.
ByteStream::ByteStream(const std::string& bytes)
    : stream_(open_for_reading(dir_.write("bytes", bytes).c_str())) {}

// The initializer writes through dir_, which works because dir_ is declared before stream_ and is
// therefore constructed first.
ByteStream::ByteStream(const std::string& bytes, const Encoding* chosen, bool markup)
    : stream_(open_for_reading(dir_.write("bytes", bytes).c_str()), chosen, markup) {}

std::string ByteStream::rest() {
  std::string rest;
  for (int byte = stream_.get(); byte != END_OF_INPUT; byte = stream_.get()) {
    rest.push_back(static_cast<char>(byte));
  }
  return rest;
}

std::string ByteStream::rest_in_utf8() {
  std::string rest;
  char encoded[UTF8_MAX_LENGTH];
  while (stream_.get() != END_OF_INPUT) {
    // character() belongs to the unit just read, so get() has to come first. The buffer is not
    // taken as terminated; the returned length decides how much is appended.
    rest.append(encoded, static_cast<std::size_t>(encode_utf8(stream_.character(), encoded)));
  }
  return rest;
}

std::vector<std::string> sentence_texts(const Document& document) {
  std::vector<std::string> texts;
  for (const Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    texts.push_back(s->text);
  }
  // An expectation, not an assertion, so the texts are still returned after a mismatch.
  EXPECT_EQ(document.sentence_count, static_cast<int32_t>(texts.size()));
  return texts;
}

ReadResult read_bytes(ReaderKind kind, const std::string& bytes, const Encoding* chosen) {
  TempDir dir;
  const std::string path = dir.write(kind == ReaderKind::text ? "doc.txt" : "doc.htm", bytes);
  auto document = std::make_unique<Document>();
  document->path = path;
  Diagnostics diagnostics;
  int16_t result = 0;
  // Only read_html and read_text accept the chosen encoding; for the other two kinds it has no
  // effect.
  switch (kind) {
    case ReaderKind::html:
      result = read_html(*document, chosen, &diagnostics);
      break;
    case ReaderKind::word_html:
      result = read_doc_html(*document, path.c_str(), &diagnostics);
      break;
    case ReaderKind::pdf_html:
      result = read_pdf_html(*document, path.c_str(), &diagnostics);
      break;
    case ReaderKind::text:
      result = read_text(*document, chosen, &diagnostics);
      break;
  }
  std::vector<std::string> characters;
  for (const Sentence* s = document->sentences.get(); s != nullptr; s = s->next.get()) {
    characters.push_back(sentence_utf8(*s));
  }
  return {result, sentence_texts(*document), document->title, diagnostics,
          path,   document->encoding,        characters};
}

std::string utf16(const std::string& text, bool big_endian) {
  std::u32string characters;
  Utf8Decoder decoder;
  decode_utf8(decoder, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
              characters);
  std::string bytes;
  auto unit = [&](char32_t u) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    // Braces build a string of these two characters; parentheses would mean a count and a fill
    // character.
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  };
  for (const char32_t c : characters) {
    if (c < 0x10000) {
      unit(c);
    } else {
      // Characters from 0x10000 up become a surrogate pair. For 0x1F600 the offset is 0xF600,
      // giving 0xD83D and 0xDE00.
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

std::string fixture_path(const std::string& name) {
  return std::string(VARNETH_SOURCE_DIR) + "/tests/reader/fixtures/" + name;
}

}  // namespace varneth::test
