// SPDX-License-Identifier: MIT
// The kinds that only the library reads, through the converters of the build folder:
// each fixture of .docx, .odt, .epub and RTF, and each compressed form of an
// HTML and a PDF fixture, summarised from its file and from memory, gives sentence for
// sentence the summary of its twin; the names that are documents and those that are
// not; what a failed conversion or decompression says.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/library_support.h"
#include "library/library_test_env.h"
#include "support/temp_dir.h"
#include "varneth/varneth.h"

namespace varneth {
namespace {

using test::SummaryPtr;

const std::string FIXTURES = std::string(VARNETH_SOURCE_DIR) + "/tests/converters/fixtures/";

// The build folder, where the library finds its converters without an installation.
const std::string BIN = std::filesystem::path(VARNETH_PROGRAM).parent_path().string() + "/";

class DocumentKinds : public testing::Test {
 protected:
  void SetUp() override { test::use_no_installation(); }
  test::TempDir dir_;
};

// Options under which the summary holds every sentence: in document order with their
// relevance, and the five best in ranked order.
std::vector<test::OptionsPtr> option_sets() {
  std::vector<test::OptionsPtr> sets;
  sets.emplace_back(varneth_options_new());
  sets.emplace_back(varneth_options_new());
  EXPECT_EQ(varneth_options_set_percent(sets.back().get(), 100), VARNETH_OK);
  EXPECT_EQ(varneth_options_set_document_order(sets.back().get(), 1), VARNETH_OK);
  EXPECT_EQ(varneth_options_set_min_relevance(sets.back().get(), 0), VARNETH_OK);
  return sets;
}

struct Twin {
  const char* document;  // a fixture's name
  const char* twin;      // the fixture of the same text that the program reads
  const char* encoding;  // what the document is read in
};

const Twin TWINS[] = {
    {"office.docx", "office.html", "UTF-8"},
    {"office.odt", "office.html", "UTF-8"},
    {"book.epub", "book.html", "UTF-8"},
    {"letter.rtf", "letter.html", "UTF-8"},
    {"office.html.gz", "office.html", nullptr},
    {"office.html.bz2", "office.html", nullptr},
    {"office.html.xz", "office.html", nullptr},
    {"office.html.zst", "office.html", nullptr},
    {"english.pdf.gz", "english.pdf", "windows-1252"},
    {"english.pdf.bz2", "english.pdf", "windows-1252"},
    {"english.pdf.xz", "english.pdf", "windows-1252"},
    {"english.pdf.zst", "english.pdf", "windows-1252"},
};

// The extension of a fixture's name that the library's buffer takes: from its first
// dot on (".html.gz").
std::string full_extension(const std::string& name) { return name.substr(name.find('.')); }

TEST_F(DocumentKinds, SummariseAsTheirTwins) {
  for (const test::OptionsPtr& options : option_sets()) {
    for (const Twin& c : TWINS) {
      SCOPED_TRACE(c.document);
      const std::string path = FIXTURES + c.document;
      const SummaryPtr twin(varneth_summarize_file((FIXTURES + c.twin).c_str(), options.get()));
      const SummaryPtr file(varneth_summarize_file(path.c_str(), options.get()));
      const std::string bytes = test::read_file(path);
      const SummaryPtr buffer(varneth_summarize_buffer(
          bytes.data(), bytes.size(), full_extension(c.document).c_str(), options.get()));
      const test::SummaryView expected = test::library_view(twin.get());
      ASSERT_TRUE(expected.ok) << expected.error;
      ASSERT_FALSE(expected.sentences.empty());
      const std::string buffer_name = "<buffer>" + full_extension(c.document);
      for (const varneth_summary* summary : {file.get(), buffer.get()}) {
        // The notes name the document as the twin's name the twin.
        const std::string name = summary == file.get() ? path : buffer_name;
        const test::SummaryView view =
            test::renamed(test::library_view(summary), name, FIXTURES + c.twin);
        EXPECT_TRUE(view.ok) << view.error;
        EXPECT_EQ(view.sentences, expected.sentences);
        EXPECT_EQ(view.notes, expected.notes);
        const std::string encoding =
            c.encoding != nullptr ? c.encoding : varneth_summary_encoding(twin.get());
        EXPECT_EQ(varneth_summary_encoding(summary), encoding);
        EXPECT_STREQ(varneth_summary_language(summary), varneth_summary_language(twin.get()));
      }
    }
  }
}

// A reference of the library's kinds, from its file or from memory, weighs the
// sentences as its twin does.
TEST_F(DocumentKinds, WeighAgainstAReferenceOfTheirKind) {
  const std::string document = std::string(VARNETH_SOURCE_DIR) + "/examples/lighthouses.txt";
  const auto summary_with = [&](const std::string& name, bool in_memory) {
    const test::OptionsPtr options(varneth_options_new());
    const std::string bytes = test::read_file(FIXTURES + name);
    EXPECT_EQ(in_memory
                  ? varneth_options_set_reference_buffer(options.get(), bytes.data(), bytes.size(),
                                                         full_extension(name).c_str())
                  : varneth_options_set_reference(options.get(), (FIXTURES + name).c_str()),
              VARNETH_OK);
    EXPECT_EQ(varneth_options_set_min_relevance(options.get(), 0), VARNETH_OK);
    EXPECT_EQ(varneth_options_set_min_document_relevance(options.get(), 0), VARNETH_OK);
    const SummaryPtr summary(varneth_summarize_file(document.c_str(), options.get()));
    return test::library_view(summary.get());
  };
  const test::SummaryView twin = summary_with("office.html", false);
  ASSERT_TRUE(twin.ok) << twin.error;
  for (const char* name : {"office.docx", "office.odt", "office.html.bz2"}) {
    for (const bool in_memory : {false, true}) {
      SCOPED_TRACE(std::string(name) + (in_memory ? " in memory" : ""));
      const test::SummaryView view = summary_with(name, in_memory);
      EXPECT_TRUE(view.ok) << view.error;
      EXPECT_EQ(view.sentences, twin.sentences);
    }
  }
}

// A compressed document read in the encoding chosen, as its uncompressed bytes are.
TEST_F(DocumentKinds, ReadDecompressedTextInTheEncodingChosen) {
  const test::OptionsPtr latin2(varneth_options_new());
  ASSERT_EQ(varneth_options_set_encoding(latin2.get(), "latin2"), VARNETH_OK);
  const std::string plain = FIXTURES + "office.html";
  const SummaryPtr twin(varneth_summarize_file(plain.c_str(), latin2.get()));
  const SummaryPtr compressed(
      varneth_summarize_file((FIXTURES + "office.html.xz").c_str(), latin2.get()));
  EXPECT_STREQ(varneth_summary_encoding(compressed.get()), "ISO-8859-2");
  EXPECT_EQ(test::library_view(compressed.get()).sentences,
            test::library_view(twin.get()).sentences);
}

TEST_F(DocumentKinds, AreKnownByTheirNames) {
  const std::pair<const char*, int> cases[] = {
      {"a.docx", 1},     {"b.ODT", 1},         {"c.epub", 1},      {"d.md", 0},
      {"e.Markdown", 0}, {"f.rtf", 1},         {"g.html.gz", 1},   {"h.TXT.XZ", 1},
      {"i.pdf.zst", 1},  {"j.docx.bz2", 1},    {"k.doc.gz", 1},    {"changelog.Debian.gz", 0},
      {"l.tar.gz", 0},   {"m.tar.xz", 0},      {"README.gz", 0},   {"n.html.gz.gz", 0},
      {"o.gz", 0},       {"dir.html/p.gz", 0}, {"q.html.gz\"", 0}, {"r.xyz", 0},
      {"s.html.tgz", 0},
  };
  for (const auto& [name, read] : cases) EXPECT_EQ(varneth_is_document_name(name), read) << name;
}

TEST_F(DocumentKinds, RefuseCompressedNamesOfKindsNotRead) {
  const std::string& READ = test::LIBRARY_READ_KINDS;
  const std::string html_gz = test::read_file(FIXTURES + "office.html.gz");
  const std::string changelog = dir_.write("changelog.Debian.gz", html_gz);
  const std::string tarball = dir_.write("docs.tar.gz", html_gz);
  const std::string bare = dir_.write("README.gz", html_gz);
  const struct {
    std::string path;
    std::string ending;
  } cases[] = {{changelog, ".Debian.gz"}, {tarball, ".tar.gz"}, {bare, ".gz"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const SummaryPtr summary(varneth_summarize_file(c.path.c_str(), nullptr));
    EXPECT_EQ(varneth_summary_status(summary.get()), VARNETH_ERROR_NOT_READ);
    EXPECT_EQ(varneth_summary_error(summary.get()),
              c.path + ": a document ending in " + c.ending + " is not read" + READ);
  }
  const SummaryPtr buffer(varneth_summarize_buffer(html_gz.data(), html_gz.size(), ".gz", nullptr));
  EXPECT_EQ(varneth_summary_error(buffer.get()),
            "<buffer>.gz: a document ending in .gz is not read" + READ);
}

// A document its converter or the decompressor cannot read fails with the converter's
// status, what the converter printed of it naming the document.
TEST_F(DocumentKinds, SayWhyAConversionFailed) {
  const std::string gz = test::read_file(FIXTURES + "office.html.gz");
  const std::string pdf_gz = test::read_file(FIXTURES + "english.pdf.gz");
  const struct {
    std::string path;
    std::string converter;
  } cases[] = {
      {dir_.write("plain.docx", "Ein Satz, kein Archiv."),
       "DOCX converter " + BIN + "vrncvdocx.exe"},
      {dir_.write("plain.epub", "Ein Satz, kein Archiv."),
       "EPUB converter " + BIN + "vrncvepub.exe"},
      {dir_.write("cut.html.gz", gz.substr(0, gz.size() / 2)),
       "decompressor " + BIN + "vrncvunz.exe"},
      {dir_.write("plain.txt.bz2", "Ein Satz, nicht komprimiert."),
       "decompressor " + BIN + "vrncvunz.exe"},
      {dir_.write("cut.pdf.gz", pdf_gz.substr(0, pdf_gz.size() / 2)),
       "decompressor " + BIN + "vrncvunz.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const SummaryPtr summary(varneth_summarize_file(c.path.c_str(), nullptr));
    const test::SummaryView view = test::library_view(summary.get());
    EXPECT_EQ(view.status, VARNETH_ERROR_CONVERTER) << view.error;
    EXPECT_EQ(view.error, c.path + ": the " + c.converter + " failed with exit status 1");
    for (const std::string& note : view.notes) {
      EXPECT_EQ(note.find("vrncv.", 0), std::string::npos) << note;  // no private path
    }
  }
}

}  // namespace
}  // namespace varneth
