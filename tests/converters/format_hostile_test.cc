// SPDX-License-Identifier: MIT
// Hostile archives and compressed files for the converters of the newer kinds, made
// here: a zip bomb, 100,000 entries, an entry named ../../x, a gigabyte of nested
// elements, entity expansion, a truncated gzip file, ten gigabytes of zeros in each
// compression. Each run ends in time with one line, and writes nothing but its output
// into the private folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "converters/archive_maker.h"
#include "converters/installation.h"

namespace varneth {
namespace {

using test::folder_entries;
using test::make_zip;
using test::run_program;
using test::RunResult;
using test::TempDir;
using test::ZipEntry;

const std::string DOCX = VARNETH_DOCX_CONVERTER;
const std::string ODT = VARNETH_ODT_CONVERTER;
const std::string EPUB = VARNETH_EPUB_CONVERTER;
const std::string UNZ = VARNETH_UNZ_CONVERTER;

// A run still going then is killed and fails the test. The sanitizers' build runs the
// converters a few times slower, so it gets more time; the bound is the release build's.
#if defined(__SANITIZE_ADDRESS__)
constexpr int SECONDS = 30;
#else
constexpr int SECONDS = 10;
#endif
constexpr std::size_t MIB = 1 << 20;

const std::string W_DOCUMENT =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body>";
const std::string PARAGRAPH = "<w:p><w:r><w:t>Salt was carried over the pass.</w:t></w:r></w:p>";
const std::string CONTAINER =
    "<?xml version=\"1.0\"?><container version=\"1.0\" "
    "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
    "full-path=\"content.opf\" media-type=\"application/oebps-package+xml\"/></rootfiles>"
    "</container>";

std::string repeated(const std::string& part, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + part.size());
  while (out.size() < bytes) out += part;
  return out;
}

// Ten levels of entities, each ten of the one before: a billion "lol"s once expanded.
std::string billion_laughs(const std::string& root) {
  std::string dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
  std::string previous = "lol";
  for (int level = 1; level <= 9; ++level) {
    const std::string name = "lol" + std::to_string(level);
    dtd += "<!ENTITY " + name + " \"";
    for (int i = 0; i < 10; ++i) dtd += "&" + previous + ";";
    dtd += "\">\n";
    previous = name;
  }
  return dtd + "]>\n" + root;
}

std::string package(const std::string& spine_href) {
  return "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\">"
         "<manifest><item id=\"c\" href=\"" +
         spine_href +
         "\" media-type=\"application/xhtml+xml\"/></manifest><spine><itemref idref=\"c\"/>"
         "</spine></package>";
}

struct Hostile {
  std::string name;
  std::string program;
  std::string file;                   // its name in the private folder
  std::function<std::string()> make;  // its bytes
  std::vector<std::string> reasons;   // what follows the file's name on the one line
  int status = 1;
  std::size_t max_output = 0;  // with status 0
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

class HostileFormat : public testing::TestWithParam<Hostile> {};

// The document lies two folders below the private folder, and the converter runs there,
// so that a path like ../../x would land inside the private folder, where it is seen.
TEST_P(HostileFormat, EndsInTimeWithOneLineAndWritesNothingElse) {
  const Hostile& hostile = GetParam();
  TempDir dir;
  const std::string work = dir.path() + "/a/b";
  std::filesystem::create_directories(work);
  const std::string document = work + "/" + hostile.file;
  {
    std::ofstream out(document, std::ios::binary);
    out << hostile.make();
  }
  const RunResult result =
      run_program(hostile.program, {hostile.program, hostile.file, "out"}, {{}, work, SECONDS});
  EXPECT_EQ(result.status, hostile.status) << result.err;
  EXPECT_EQ(result.out, "");
  bool expected = hostile.reasons.empty() && result.err.empty();
  for (const std::string& reason : hostile.reasons) {
    const std::string line = std::filesystem::path(hostile.program).filename().string() + ": " +
                             hostile.file + reason + "\n";
    expected = expected || result.err == line;
  }
  EXPECT_TRUE(expected) << result.err;
  if (hostile.status == 0) {
    EXPECT_LE(std::filesystem::file_size(work + "/out"), hostile.max_output);
  }
  EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"a"});
  EXPECT_EQ(folder_entries(dir.path() + "/a"), std::vector<std::string>{"b"});
  std::vector<std::string> left = {hostile.file};
  if (hostile.status == 0) left.push_back("out");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(folder_entries(work), left);
}

const std::string TOO_LONG = " takes more than 8 s of CPU time to read, document not converted";
const std::string CUT = " decompresses to more than 64 MiB: the rest is left out";

std::vector<Hostile> hostile_files() {
  std::vector<Hostile> files = {
      {"ZipBomb",
       DOCX,
       "bomb.docx",
       [] {
         // 1 GiB of paragraphs in 1 MiB of archive.
         return test::make_zip_bomb({}, "word/document.xml", W_DOCUMENT, repeated(PARAGRAPH, MIB),
                                    1024, "</w:body></w:document>");
       },
       {": word/document.xml holds more than 64 MiB, document not converted", TOO_LONG}},
      {"HundredThousandEntries",
       DOCX,
       "many.docx",
       [] {
         std::vector<ZipEntry> entries;
         for (int i = 0; i < 100'000; ++i) {
           entries.push_back({std::to_string(i) + ".txt", "", false});
         }
         entries.push_back(
             {"word/document.xml", W_DOCUMENT + PARAGRAPH + "</w:body></w:document>"});
         return make_zip(entries);
       },
       {" holds more than 20000 entries, document not converted"}},
      {"EntryClimbingOut",
       DOCX,
       "climb.docx",
       [] {
         return make_zip({{"word/document.xml", W_DOCUMENT + PARAGRAPH + "</w:body></w:document>"},
                          {"../../x", "written outside"}});
       },
       {" holds an entry named outside the archive (../../x), document not converted"}},
      {"ChapterClimbingOut",
       EPUB,
       "climb.epub",
       [] {
         return make_zip(
             {{"META-INF/container.xml", CONTAINER}, {"content.opf", package("../../x")}});
       },
       {": content.opf names a chapter outside the archive (../../x), document not converted"}},
      {"GigabyteOfNesting",
       DOCX,
       "nested.docx",
       [] {
         return test::make_zip_bomb({}, "word/document.xml", W_DOCUMENT, repeated("<w:p>", MIB),
                                    1024, "");
       },
       {": word/document.xml nests elements more than 200 deep, document not converted"}},
      {"GigabyteOfNestingInAChapter",
       EPUB,
       "nested.epub",
       [] {
         return test::make_zip_bomb(
             {{"META-INF/container.xml", CONTAINER}, {"content.opf", package("c.xhtml")}},
             "c.xhtml", "<html><body>", repeated("<div>", MIB), 1024, "");
       },
       {": c.xhtml holds more than 64 MiB, document not converted",
        ": c.xhtml nests elements more than 200 deep, document not converted", TOO_LONG}},
      {"BillionLaughs",
       DOCX,
       "laughs.docx",
       [] {
         return make_zip({{"word/document.xml",
                           billion_laughs(W_DOCUMENT + "<w:p><w:r><w:t>&lol9;</w:t></w:r></w:p>"
                                                       "</w:body></w:document>")}});
       },
       {": word/document.xml has a document type declaration, document not converted"}},
      {"BillionLaughsInContent",
       ODT,
       "laughs.odt",
       [] {
         return make_zip({{"content.xml",
                           billion_laughs("<office:document-content xmlns:office=\"urn:oasis:names:"
                                          "tc:opendocument:xmlns:office:1.0\">&lol9;"
                                          "</office:document-content>")}});
       },
       {": content.xml has a document type declaration, document not converted"}},
      {"BillionLaughsInAChapter",
       EPUB,
       "laughs.epub",
       [] {
         // The chapter is read as HTML, which knows no declared entities: the
         // declarations become text, and "&lol9;" stays as it is.
         return make_zip({{"META-INF/container.xml", CONTAINER},
                          {"content.opf", package("c.xhtml")},
                          {"c.xhtml", billion_laughs("<html><body><p>&lol9;</p></body></html>")}});
       },
       {},
       0,
       4096},
      {"TruncatedGzip",
       UNZ,
       "cut.html.gz",
       [] {
         const std::string whole =
             test::compress(test::Packer::gzip, repeated("<p>Salt.</p>", MIB));
         return whole.substr(0, whole.size() / 2);
       },
       {" is truncated, document not converted"}},
  };
  const std::pair<test::Packer, std::string> packers[] = {{test::Packer::gzip, "Gzip"},
                                                          {test::Packer::bzip2, "Bzip2"},
                                                          {test::Packer::xz, "Xz"},
                                                          {test::Packer::zstd, "Zstd"}};
  for (const auto& [packer, name] : packers) {
    // 16 MiB of zeros compressed, 640 times over: 10 GiB.
    files.push_back(
        {"TenGigabytesOfZerosIn" + name,
         UNZ,
         "zeros.txt.z",
         [packer = packer] { return test::compress(packer, std::string(16 * MIB, '\0'), 640); },
         {CUT},
         0,
         64 * MIB});
  }
  return files;
}

INSTANTIATE_TEST_SUITE_P(Converters, HostileFormat, testing::ValuesIn(hostile_files()),
                         [](const testing::TestParamInfo<Hostile>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace varneth
