// SPDX-License-Identifier: MIT
// read_document's choice of a reader by the file name extension. The conversions of
// PDF and Word documents are tried in document_reader_posix_test.cc and
// document_reader_win32_test.cc.
#include "reader/document_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/file_access.h"
#include "reader/document_reader_support.h"
#include "reader/reader_support.h"
#include "support/temp_dir.h"
#include "support/test_platform.h"

namespace varneth {
namespace {

using test::read;
using test::Read;
using test::Sentences;
namespace fs = std::filesystem;

// Read as HTML it is two sentences, read as text two others.
constexpr const char* PROBE = "Eins<p>zwei drei\n\nvier f\xFCnf";
const Sentences AS_HTML = {"Eins", "zwei drei vier f\xFCnf"};
const Sentences AS_TEXT = {"Eins<p>zwei drei  ", "vier f\xFCnf"};

const std::string READ_KINDS = "; the program reads .htm, .html, .xml, .txt, .pdf and .doc";

// clang-format off
TEST(ReadDocument, ChoosesTheReaderByExtension) {
  test::TempDir dir;
  struct Case {
    const char* name;
    int16_t result;
    Sentences sentences;
  };
  const Case cases[] = {
      {"report.Html", 1, AS_HTML}, {"REPORT.HTM", 1, AS_HTML}, {"data.xml", 1, AS_HTML},
      {"quoted.htm\"", 1, AS_HTML}, {"notes.TXT", 1, AS_TEXT}, {"quoted.txt\"", 1, AS_TEXT},
      {"a.b.txt", 1, AS_TEXT},     {"x.rtf", 0, {}},           {"x.docx", 0, {}},
      {"x.htmx", 0, {}},           {"x.ht", 0, {}},            {"readme", 0, {}},
      {"x.", 0, {}},
  };
  for (const Case& c : cases) {
    // A name with a double quote has no file where the file system refuses it.
    if (std::strchr(c.name, '"') != nullptr && !test::FILE_NAMES_MAY_HOLD_QUOTES) continue;
    const std::string path = dir.write(c.name, PROBE);
    const Read outcome = read(path);
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_EQ(outcome.sentences, c.sentences) << c.name;
  }
  // The extension is taken from the whole path, folders included.
  ASSERT_TRUE(fs::create_directory(dir.path() + "/dir.old"));
  EXPECT_EQ(read(dir.write("dir.old/readme", PROBE)).result, 0);
}

TEST(ReadDocument, SaysWhichKindsOfDocumentItReads) {
  test::TempDir dir;
  ASSERT_TRUE(fs::create_directory(dir.path() + "/dir.old"));
  const std::pair<std::string, std::string> cases[] = {
      {"x.rtf", "a document ending in .rtf"},
      {"x.DOCX", "a document ending in .DOCX"},
      {"x.", "a document ending in ."},
      {"readme", "a document without a file name extension"},
      {"dir.old/readme", "a document without a file name extension"},
  };
  for (const auto& [name, kind] : cases) {
    const std::string path = dir.write(name, PROBE);
    const Read outcome = read(path);
    EXPECT_EQ(outcome.diagnostics.failure, path + ": " + kind + " is not read" + READ_KINDS);
    EXPECT_EQ(outcome.diagnostics.notes, std::vector<std::string>{}) << name;
  }
  EXPECT_EQ(read(dir.write("a.txt", PROBE)).diagnostics.failure, "");
}
// clang-format on

TEST(ReadDocument, RemovesEnclosingQuotesFromThePath) {
  test::TempDir dir;
  const std::string path = dir.write("a.txt", PROBE);
  const Read quoted = read("\"" + path + "\"");
  EXPECT_EQ(quoted.result, 1);
  EXPECT_EQ(quoted.sentences, AS_TEXT);
  EXPECT_EQ(quoted.path, path);
  // The last byte goes whatever it is.
  const Read open_quote = read("\"" + path);
  EXPECT_EQ(open_quote.result, 0);
  EXPECT_EQ(open_quote.path, path.substr(0, path.size() - 1));
  EXPECT_EQ(read("\"").path, "");
  EXPECT_EQ(read("\"\"").path, "");
}

// The file the caller opened is what is read, whatever the path names by now; only a
// path that lost its quotes names another file, which is opened.
TEST(ReadDocument, ReadsTheFileItIsGivenOpen) {
  test::TempDir dir;
  const std::string checked = dir.write("checked.txt", "Gepruefter Text.");
  const std::string path = dir.write("a.txt", "Anderer Text.");
  struct Case {
    std::string path;
    Sentences sentences;
  };
  const Case cases[] = {
      {path, {"Gepruefter Text."}},
      {dir.path() + "/missing.htm", {"Gepruefter Text."}},
      {"\"" + path + "\"", {"Anderer Text."}},
  };
  for (const Case& c : cases) {
    auto document = std::make_unique<Document>();
    document->path = c.path;
    EXPECT_EQ(read_document(*document, {}, "", 0, {.file = open_for_reading(checked.c_str())}), 1)
        << c.path;
    EXPECT_EQ(test::sentence_texts(*document), c.sentences) << c.path;
  }
}

TEST(ReadDocument, FailsOnMissingFilesAndFolders) {
  test::TempDir dir;
  ASSERT_TRUE(fs::create_directory(dir.path() + "/folder.htm"));
  ASSERT_TRUE(fs::create_directory(dir.path() + "/folder.txt"));
  for (const char* name : {"/missing.htm", "/missing.txt", "/folder.htm", "/folder.txt"}) {
    EXPECT_EQ(read(dir.path() + name).result, 0) << name;
  }
}

// Both take the path literally: an extension followed by a double quote is none.
TEST(ReadDocument, KnowsTheDocumentsThatNeedAConverterAndThoseItReads) {
  struct Case {
    const char* path;
    bool converted;
    bool read;
  };
  const Case cases[] = {
      {"a.pdf", true, true},     {"a.PDF", true, true},   {"a.doc\"", false, false},
      {"a.Doc", true, true},     {"a.txt", false, true},  {"a.htm", false, true},
      {"a.HTML", false, true},   {"a.xml", false, true},  {"a.docx", false, false},
      {"pdf", false, false},     {".pdf", true, true},    {"a.pdf/x", false, false},
      {"a.txt\"", false, false}, {"a.rtf", false, false}, {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(needs_converter(c.path), c.converted) << c.path;
    EXPECT_EQ(is_document_name(c.path), c.read) << c.path;
  }
}

}  // namespace
}  // namespace varneth
