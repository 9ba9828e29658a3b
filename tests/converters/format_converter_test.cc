// SPDX-License-Identifier: MIT
// The converters of the newer kinds (vrncvdocx.exe, vrncvodt.exe, vrncvepub.exe,
// vrncvmd.exe, vrncvrtf.exe, vrncvunz.exe) run on the fixtures: each page, read by the
// HTML reader, gives the sentences of its twin written as HTML; the compressed forms
// give back their bytes; documents they cannot read fail with one line.
#include <gtest/gtest.h>

#include <filesystem>

#include "converters/archive_maker.h"
#include "converters/installation.h"
#include "reader/reader_support.h"

namespace varneth {
namespace {

using test::converter_fixture;
using test::folder_entries;
using test::read_file;
using test::run_program;
using test::RunResult;
using test::TempDir;

// Each macro must expand to the path of a built converter: run_program starts it, and name_of()
// takes from it the name expected in messages.
const std::string DOCX = VARNETH_DOCX_CONVERTER;
const std::string ODT = VARNETH_ODT_CONVERTER;
const std::string EPUB = VARNETH_EPUB_CONVERTER;
const std::string MARKDOWN = VARNETH_MARKDOWN_CONVERTER;
const std::string RTF = VARNETH_RTF_CONVERTER;
const std::string UNZ = VARNETH_UNZ_CONVERTER;

// The converters begin their messages with their bare file name, so the folder of the build must
// be cut off before comparing.
std::string name_of(const std::string& program) {
  return std::filesystem::path(program).filename().string();
}

// The program appears twice because the first element of the list is its own argv[0]. The run is
// limited to 60 seconds. Relative paths need cwd, which is left empty where the callers pass full
// paths.
RunResult convert(const std::string& program, const std::string& document,
                  const std::string& output, const std::string& cwd = "") {
  return run_program(program, {program, document, output}, {{}, cwd, 60});
}

struct Twin {
  std::string program;
  std::string fixture;
  std::string twin;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Twin.
// Without it a failing parameter would be shown as raw bytes.
void PrintTo(const Twin& twin, std::ostream* out) { *out << twin.fixture; }

// TEST_P needs a fixture class that carries the parameter. The prefix "Fixtures/" given on
// instantiation keeps this suite apart from the plain tests below that use the same name.
class FormatConverter : public testing::TestWithParam<Twin> {};

TEST_P(FormatConverter, GivesTheSentencesOfItsTwinWrittenAsHtml) {
  TempDir dir;
  const std::string output = dir.path() + "/vrncv.html";
  const RunResult result =
      convert(GetParam().program, converter_fixture(GetParam().fixture), output);
  EXPECT_EQ(result.status, 0);
  // Success is silent: a warning on either stream fails the test.
  EXPECT_EQ(result.out + result.err, "");
  // The output must be the only entry, so a temporary file left beside it is caught.
  EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"vrncv.html"});
  const std::string page = read_file(output);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);

  // The page read as an HTML file, which follows its charset declaration: the reader
  // of converted HTML today takes every page as Windows-1252.
  const std::string twin = read_file(converter_fixture(GetParam().twin));
  const test::ReadResult expected = test::read_bytes(test::ReaderKind::html, twin);
  const test::ReadResult got = test::read_bytes(test::ReaderKind::html, page);
  // Stops here if the twin itself cannot be read, since a comparison with it would then prove
  // nothing. The lower bound of five sentences on the next line keeps two nearly empty pages from
  // passing as equal.
  ASSERT_EQ(expected.result, 1);
  EXPECT_GE(expected.sentences.size(), 5u);
  EXPECT_EQ(got.result, expected.result);
  EXPECT_EQ(got.encoding, "UTF-8");
  EXPECT_EQ(got.encoding, expected.encoding);
  EXPECT_EQ(got.characters, expected.characters);
  EXPECT_EQ(got.title, expected.title);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FormatConverter,
    testing::Values(Twin{DOCX, "office.docx", "office.html"},
                    Twin{ODT, "office.odt", "office.html"}, Twin{EPUB, "book.epub", "book.html"},
                    Twin{MARKDOWN, "notes.md", "notes.html"},
                    Twin{RTF, "letter.rtf", "letter.html"}),
    [](const testing::TestParamInfo<Twin>& info) {
      // Turns "office.docx" into "docx": extension() keeps the dot, which a test name may not
      // contain. Names must also be unique, so a second fixture with the same extension would need
      // another scheme.
      return std::filesystem::path(info.param.fixture).extension().string().substr(1);
    });

TEST(FormatConverter, LeavesOutCommentsDeletionsCodeAndNavigation) {
  struct Case {
    std::string program;
    std::string fixture;
    std::vector<std::string> absent;
  };
  // The texts are searched in the raw page, tags included. ">1<" thus finds an element that holds
  // just the number 1, and "code" and "div" find tags as well as words. A fixture whose kept text
  // contains such a word, even inside a longer one, would fail.
  const Case cases[] = {
      {DOCX, "office.docx", {"Check this date", "deleted by the editor"}},
      {ODT, "office.odt", {"Check this date", "deleted by the editor", ">1<"}},
      {EPUB, "book.epub", {"Table of Contents", "navigation page", "margin"}},
      {MARKDOWN, "notes.md", {"code", "print", "Raw HTML", "div"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    TempDir dir;
    // Without a page there is nothing to search, so a failure here ends the whole test, later
    // cases included.
    ASSERT_EQ(convert(c.program, converter_fixture(c.fixture), dir.path() + "/o.html").status, 0);
    const std::string page = read_file(dir.path() + "/o.html");
    for (const std::string& text : c.absent) EXPECT_EQ(page.find(text), std::string::npos) << text;
  }
}

TEST(FormatConverter, DecompressesEachCompressedFormToTheSameBytes) {
  // Two sources in four compressions make eight fixtures: one is text and the other a PDF, so
  // bytes changed by text handling would show up too.
  for (const std::string source : {"office.html", "english.pdf"}) {
    for (const std::string suffix : {".gz", ".bz2", ".xz", ".zst"}) {
      SCOPED_TRACE(source + suffix);
      TempDir dir;
      const RunResult result =
          convert(UNZ, converter_fixture(source + suffix), dir.path() + "/vrncv.out");
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.out + result.err, "");
      EXPECT_EQ(read_file(dir.path() + "/vrncv.out"), read_file(converter_fixture(source)));
    }
  }
}

TEST(FormatConverter, FailsWithOneLineAndNoOutputOnDocumentsItCannotRead) {
  // Holds the inputs made here, apart from the folder each run writes to, so that the latter can
  // be expected to stay empty.
  TempDir documents;
  std::filesystem::create_directory(documents.path() + "/folder.docx");
  const std::string empty = documents.write("empty.md", "");
  // Indented and fenced code only: the converter leaves code out, so no text remains although the
  // file is not empty.
  const std::string code = documents.write("code.md", "    int x;\n\n```\nmore code\n```\n");
  const std::string plain = documents.write("plain.rtf", "{\\rtf1 }");
  const std::string not_compressed = documents.write("text.gz", "plain text\n");
  // A valid gzip file of zero bytes. It is recognised as compressed and fails only on its empty
  // result, unlike text.gz, which is refused for its content despite its name.
  const std::string nothing = documents.write("nothing.gz", test::compress(test::Packer::gzip, ""));
  const std::string missing = documents.path() + "/missing.odt";
  struct Case {
    std::string program;
    std::string document;
    std::string reason;
  };
  // The reason is the rest of the line after the document's path, without the line break. An .odt
  // or .epub given to the wrong converter is a readable ZIP archive, so it must be refused for
  // what it holds; notes.md fails one step earlier, as no archive at all.
  const Case cases[] = {
      {DOCX, converter_fixture("office.odt"),
       "is not a .docx document: it has no word/document.xml"},
      {DOCX, converter_fixture("notes.md"), "is not a readable ZIP archive (Not a zip archive)"},
      {DOCX, documents.path() + "/folder.docx",
       "is not a readable ZIP archive (Operation not supported)"},
      {ODT, converter_fixture("book.epub"),
       "is not an OpenDocument text (its mimetype is \"application/epub+zip\")"},
      {ODT, missing, "is not a readable ZIP archive (No such file)"},
      {EPUB, converter_fixture("office.docx"),
       "is not an EPUB book: it has no META-INF/container.xml"},
      {MARKDOWN, empty, "holds no text"},
      {MARKDOWN, code, "holds no text"},
      {MARKDOWN, missing, "cannot be read: No such file or directory"},
      {RTF, converter_fixture("notes.md"), "is not a readable RTF document"},
      {RTF, plain, "holds no text"},
      {UNZ, not_compressed, "is not a gzip, bzip2, xz or zstd file"},
      {UNZ, nothing, "decompresses to nothing"},
      {UNZ, converter_fixture("office.docx"), "is not a gzip, bzip2, xz or zstd file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.program) + " " + c.document);
    TempDir dir;
    const RunResult result = convert(c.program, c.document, dir.path() + "/vrncv.html");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The whole of stderr is compared, so a second line fails, and the path must be repeated just
    // as it was passed.
    EXPECT_EQ(result.err, name_of(c.program) + ": " + c.document + " " + c.reason + "\n");
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{});
  }
}

TEST(FormatConverter, TakesArgumentsThatLookLikeOptionsAsPaths) {
  for (const auto& [program, fixture, name] :
       {std::tuple{DOCX, "office.docx", "-x.docx"}, std::tuple{RTF, "letter.rtf", "-x.rtf"},
        std::tuple{UNZ, "office.html.gz", "-x.gz"}, std::tuple{MARKDOWN, "notes.md", "-x.md"}}) {
    SCOPED_TRACE(name);
    // The converter runs inside this folder because only a bare relative name can begin with "-";
    // a full path would never look like an option.
    TempDir dir;
    std::filesystem::copy_file(converter_fixture(fixture), dir.path() + "/" + name);
    const RunResult result = convert(program, name, "--output.html", dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out + result.err, "");
    // Names are expected in sorted order: "--output.html" comes before "-x.docx" because '-' sorts
    // before 'x'.
    EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"--output.html", name}));
  }
}

TEST(FormatConverter, WritesNoPictureOfAnRtfDocument) {
  TempDir dir;
  dir.write("picture.rtf",
            "{\\rtf1\\ansi{\\pard A picture follows here.\\par}{\\pict\\pngblip\\picw10\\pich10 "
            "89504e470d0a1a0a0000000d49484452}{\\pard After the picture.\\par}}");
  // Runs in the folder of the document with relative names, so a picture saved to the working
  // folder would appear as a third entry in the listing.
  const RunResult result = convert(RTF, "picture.rtf", "out.html", dir.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"out.html", "picture.rtf"}));
  // Skipping the picture must end with its group: the paragraph behind it still has to arrive.
  EXPECT_NE(read_file(dir.path() + "/out.html").find("<p>After the picture.</p>"),
            std::string::npos);
}

TEST(FormatConverter, RefusesAWrongNumberOfArguments) {
  for (const std::string& program : {DOCX, ODT, EPUB, MARKDOWN, RTF, UNZ}) {
    // One argument after the program's name, where two are needed. Status 2 sets wrong usage apart
    // from the 1 of a document that cannot be converted.
    const RunResult result = run_program(program, {program, "a"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "usage: " + name_of(program) + " DOCUMENT OUTPUT\n");
  }
}

}  // namespace
}  // namespace varneth
