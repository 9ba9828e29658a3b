#include "reader/reader_support.h"

#include <gtest/gtest.h>

#include "common/file_access.h"
#include "reader/html_reader.h"
#include "reader/text_reader.h"
#include "support/temp_dir.h"

namespace varneth::test {

ByteStream::ByteStream(const std::string& bytes)
    : stream_(open_for_reading(dir_.write("bytes", bytes).c_str())) {}

std::string ByteStream::rest() {
  std::string rest;
  for (int byte = stream_.get(); byte != END_OF_INPUT; byte = stream_.get()) {
    rest.push_back(static_cast<char>(byte));
  }
  return rest;
}

std::vector<std::string> sentence_texts(const Document& document) {
  std::vector<std::string> texts;
  for (const Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    texts.push_back(s->text);
  }
  EXPECT_EQ(document.sentence_count, static_cast<int32_t>(texts.size()));
  return texts;
}

ReadResult read_bytes(ReaderKind kind, const std::string& bytes) {
  TempDir dir;
  const std::string path = dir.write(kind == ReaderKind::text ? "doc.txt" : "doc.htm", bytes);
  auto document = std::make_unique<Document>();
  document->path = path;
  Diagnostics diagnostics;
  int16_t result = 0;
  switch (kind) {
    case ReaderKind::html:
      result = read_html(*document, &diagnostics);
      break;
    case ReaderKind::word_html:
      result = read_doc_html(*document, path.c_str(), &diagnostics);
      break;
    case ReaderKind::pdf_html:
      result = read_pdf_html(*document, path.c_str(), &diagnostics);
      break;
    case ReaderKind::text:
      result = read_text(*document, &diagnostics);
      break;
  }
  return {result, sentence_texts(*document), document->title, diagnostics, path};
}

std::string fixture_path(const std::string& name) {
  return std::string(VARNETH_SOURCE_DIR) + "/tests/reader/fixtures/" + name;
}

}  // namespace varneth::test
