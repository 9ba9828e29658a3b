// SPDX-License-Identifier: MIT
// Whole documents read through read_document: every fixtures/NAME.expected lists, one
// per line between '|' bytes, the title ("title|...|", when there is one) and the
// sentences of the document NAME.htm, NAME.xml or NAME.txt beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "reader/document_reader.h"
#include "reader/reader_support.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

std::string render(const Document& document) {
  std::string lines;
  if (document.title) lines += "title|" + *document.title + "|\n";
  for (const std::string& sentence : test::sentence_texts(document)) {
    lines += "|" + sentence + "|\n";
  }
  return lines;
}

TEST(DocumentFixtures, ReadExactlyAsExpected) {
  int documents = 0;
  for (const auto& entry : fs::directory_iterator(test::fixture_path(""))) {
    if (entry.path().extension() != ".expected") continue;
    for (const char* extension : {".htm", ".xml", ".txt"}) {
      fs::path document_path = entry.path();
      document_path.replace_extension(extension);
      if (!fs::exists(document_path)) continue;
      auto document = std::make_unique<Document>();
      document->path = document_path.string();
      EXPECT_EQ(read_document(*document, {}, "", 0), 1) << document_path;
      EXPECT_EQ(render(*document), test::read_file(entry.path().string())) << document_path;
      ++documents;
    }
  }
  EXPECT_GT(documents, 0);
}

}  // namespace
}  // namespace varneth
