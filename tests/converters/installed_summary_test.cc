// SPDX-License-Identifier: MIT
// The installed program on PDF and Word documents, run as its user would, without
// VARNETH_REGISTRY and from another folder: real summaries from every kind of
// installation and from the build folder, the no-summary message for every document
// that cannot be converted, runs at once, and doc/batch.md's recipe for a whole folder.
// These need the whole pipeline, readers to selection.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "converters/installation.h"
#include "encoding/utf8.h"
#include "encoding/windows_1252.h"

namespace varneth {
namespace {

using test::converter_fixture;
using test::folder_entries;
using test::Installation;
using test::read_file;
using test::run_program;
using test::RunResult;
using test::TempDir;

const std::string HEADING = "Varneth Summary:\n\n";
const std::string NO_SUMMARY = HEADING + "Zusammenfassung konnte nicht erstellt werden\n";

std::string decode_entities(std::string text) {
  for (const auto& [entity, byte] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (std::size_t pos; (pos = text.find(entity)) != std::string::npos;) {
      text.replace(pos, std::strlen(entity), byte);
    }
  }
  return text;
}

// The text of the headings and paragraphs that the converter makes of the fixture,
// joined by spaces, as the summariser's HTML reader sees it.
std::string document_text(const std::string& fixture) {
  TempDir dir;
  const std::string converter =
      fixture.ends_with(".pdf") ? VARNETH_PDF_CONVERTER : VARNETH_DOC_CONVERTER;
  run_program(converter, {converter, converter_fixture(fixture), dir.path() + "/out.html"});
  const std::string html = read_file(dir.path() + "/out.html");
  std::string text;
  const std::regex block("<(p|h[1-6])>([^\n]*)</\\1>");
  for (std::sregex_iterator it(html.begin(), html.end(), block), end; it != end; ++it) {
    text += decode_entities((*it)[2]) + " ";
  }
  return text;
}

// Checks a plain summary of 1 to `count` sentences, each taken from `document`: a
// relevance line "N %" stands before each sentence (and before each passed-over
// one), the best one's 100 %.
void expect_summary_of(const std::string& out, const std::string& document, std::size_t count) {
  ASSERT_TRUE(out.starts_with(HEADING)) << out;
  ASSERT_NE(out, NO_SUMMARY);
  std::istringstream lines(out.substr(HEADING.size()));
  std::vector<std::string> relevance, sentences;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, std::regex("-?[0-9]+ %"))) {
      relevance.push_back(line);
    } else if (!line.empty()) {
      sentences.push_back(line);
    }
  }
  ASSERT_FALSE(sentences.empty()) << out;
  EXPECT_LE(sentences.size(), count) << out;
  EXPECT_GE(relevance.size(), sentences.size()) << out;
  EXPECT_EQ(relevance[0], "100 %") << out;
  for (std::string sentence : sentences) {
    while (sentence.ends_with(' ')) sentence.pop_back();
    EXPECT_NE(document.find(sentence), std::string::npos) << "not from the document: " << sentence;
  }
}

const char* const DOCUMENTS[] = {"english.pdf", "english.doc", "german.pdf", "german.doc"};

// Runs `program` on every fixture of DOCUMENTS from a folder of its own, without
// VARNETH_REGISTRY unless `registry` names one, and checks each summary; the temporary
// folder is left empty.
void expect_summaries(const std::string& program, const std::string& registry = "") {
  TempDir elsewhere;
  const std::string tmp = elsewhere.path() + "/tmp";
  std::filesystem::create_directory(tmp);
  for (const std::string fixture : DOCUMENTS) {
    SCOPED_TRACE(program + " " + fixture);
    const RunResult result =
        run_program(program, {program, converter_fixture(fixture), "-n5"},
                    {{{"VARNETH_REGISTRY", registry}, {"TMPDIR", tmp}}, elsewhere.path()});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    expect_summary_of(result.out, document_text(fixture), 5);
    EXPECT_EQ(folder_entries(tmp), std::vector<std::string>{});
  }
}

// Configured for one prefix and installed with `cmake --install --prefix` into another:
// the program finds the registry file that the installation wrote beside it.
TEST(InstalledSummary, AnInstallationBelowAnotherPrefixFindsItself) {
  const auto installation = test::install_build();
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;
  ASSERT_TRUE(std::filesystem::exists(installation->registry));
  expect_summaries(installation->program);
}

// Configured for its prefix and installed there: the registry file goes to the
// configuration directory of the configuration, compiled into the program, which
// finds it there; no registry file lies beside it. A build of its own, here.
TEST(InstalledSummary, AnInstallationBelowItsConfiguredPrefixFindsItself) {
  TempDir dir;
  const std::string build = dir.path() + "/build";
  const std::string prefix = dir.path() + "/prefix";
  const std::string sysconf = dir.path() + "/configuration";
  const RunResult configured =
      run_program(VARNETH_CMAKE,
                  {VARNETH_CMAKE, "-S", VARNETH_SOURCE_DIR, "-B", build,
                   "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF",
                   "-DCMAKE_INSTALL_PREFIX=" + prefix, "-DCMAKE_INSTALL_SYSCONFDIR=" + sysconf},
                  {{}, "", 300});
  ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
  const RunResult built =
      run_program(VARNETH_CMAKE,
                  {VARNETH_CMAKE, "--build", build, "-j4", "--target", "Varneth-Summarizer",
                   "vrncvpdf.exe", "vrncvwrd.exe", "vrncvdocx.exe", "vrncvodt.exe", "vrncvepub.exe",
                   "vrncvmd.exe", "vrncvrtf.exe", "vrncvunz.exe", "varneth_library",
                   "varneth_command", "varneth_compressed_docs"},
                  {{}, "", 900});
  ASSERT_EQ(built.status, 0) << built.out << built.err;
  const RunResult installed = run_program(VARNETH_CMAKE, {VARNETH_CMAKE, "--install", build});
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;

  EXPECT_TRUE(std::filesystem::exists(sysconf + "/varneth/registry.reg"));
  EXPECT_FALSE(std::filesystem::exists(prefix + "/etc"));
  expect_summaries(prefix + "/bin/Varneth-Summarizer");
}

// Without an installation the data directory is the program's own folder, where the
// build puts the converters; the temporary folder is $TMPDIR as ever.
TEST(InstalledSummary, TheBuildFolderSummarisesPdfAndWordToo) {
  expect_summaries(VARNETH_PROGRAM, "/nonexistent/registry.reg");
}

// The converter's own line on standard error, then the summariser's, exit status 1.
TEST(InstalledSummary, DocumentsThatCannotBeConvertedEndInTheNoSummaryMessage) {
  const auto installation = test::install_build();
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;
  for (const std::string fixture :
       {"encrypted.pdf", "corrupt.pdf", "image-only.pdf", "corrupt.doc", "text.doc"}) {
    const std::string document = converter_fixture(fixture);
    const RunResult result = test::run_installed(*installation, {document, "-n5"});
    EXPECT_EQ(result.status, 1) << fixture;
    EXPECT_EQ(result.out, NO_SUMMARY) << fixture;
    const std::string converter = installation->path + "/Deskmind/" +
                                  (fixture.ends_with(".pdf") ? "vrncvpdf.exe" : "vrncvwrd.exe");
    EXPECT_TRUE(std::regex_match(
        result.err, std::regex("vrncv(pdf|wrd)\\.exe: " + document + " [^\n]+\n" +
                               "Varneth-Summarizer: " + document + ": the (PDF|Word) converter " +
                               converter + " failed with exit status 1\n")))
        << result.err;
    EXPECT_EQ(folder_entries(installation->tmp), std::vector<std::string>{}) << fixture;
  }
}

TEST(InstalledSummary, AMissingConverterEndsInTheNoSummaryMessage) {
  const auto installation = test::install_build();
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;
  std::filesystem::remove(installation->path + "/Deskmind/vrncvpdf.exe");
  std::filesystem::remove(installation->path + "/Deskmind/vrncvwrd.exe");
  for (const std::string fixture : {"english.pdf", "english.doc"}) {
    const RunResult result =
        test::run_installed(*installation, {converter_fixture(fixture), "-n5"});
    EXPECT_EQ(result.status, 1) << fixture;
    EXPECT_EQ(result.out, NO_SUMMARY) << fixture;
    EXPECT_NE(result.err.find("cannot be started: No such file or directory\n"), std::string::npos)
        << result.err;
    EXPECT_EQ(folder_entries(installation->tmp), std::vector<std::string>{}) << fixture;
  }
}

TEST(InstalledSummary, TenRunsAtOnceEachSummariseTheirOwnDocument) {
  const auto installation = test::install_build();
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;
  std::vector<std::string> fixtures = {"english.pdf", "german.pdf"};
  for (int i = 1; i <= 8; ++i) fixtures.push_back("parallel-0" + std::to_string(i) + ".pdf");

  TempDir outputs;
  std::vector<std::string> args = {"sh", "-c",
                                   "i=0; for f; do i=$((i+1)); \"$0\" \"$f\" -n5 >out$i.txt & "
                                   "done; wait",
                                   installation->program};
  for (const std::string& fixture : fixtures) args.push_back(converter_fixture(fixture));
  test::RunOptions options{
      {{"VARNETH_REGISTRY", ""}, {"TMPDIR", installation->tmp}}, outputs.path(), 300};
  ASSERT_EQ(run_program("/bin/sh", args, options).status, 0);

  for (std::size_t i = 0; i < fixtures.size(); ++i) {
    SCOPED_TRACE(fixtures[i]);
    expect_summary_of(read_file(outputs.path() + "/out" + std::to_string(i + 1) + ".txt"),
                      document_text(fixtures[i]), 5);
  }
  EXPECT_EQ(folder_entries(installation->tmp), std::vector<std::string>{});
}

// `text` in Windows-1252 as UTF-8, as the recipe's -u prints it.
std::string utf8_of_cp1252(const std::string& text) {
  std::string utf8;
  for (const char byte : text) {
    char bytes[UTF8_MAX_LENGTH];
    utf8.append(bytes, encode_utf8(cp1252_to_unicode(static_cast<unsigned char>(byte)), bytes));
  }
  return utf8;
}

// The first shell block after the heading "Summarising a folder on all cores".
std::string folder_recipe() {
  std::ifstream readme(std::string(VARNETH_SOURCE_DIR) + "/doc/batch.md");
  std::string line, recipe;
  bool in_section = false, in_block = false;
  while (std::getline(readme, line)) {
    if (line.starts_with("## ")) in_section = line == "## Summarising a folder on all cores";
    if (!in_section) continue;
    if (in_block && line == "```") return recipe;
    if (in_block) recipe += line + "\n";
    in_block = in_block || line == "```sh";
  }
  return "";
}

TEST(InstalledSummary, FolderRecipeSummarisesEveryDocumentOfAFolderIntoItsOwnFile) {
  const std::string recipe = folder_recipe();
  ASSERT_NE(recipe, "");
  const auto installation = test::install_build();
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;

  TempDir work;
  std::filesystem::create_directories(work.path() + "/docs/old");
  const std::pair<std::string, std::string> documents[] = {
      {"english.pdf", "docs/english.pdf"},
      {"german.doc", "docs/german.doc"},
      {"parallel-03.pdf", "docs/old/tomatoes.pdf"},
      {"english.doc", "docs/my report.doc"},
  };
  for (const auto& [fixture, name] : documents) {
    std::filesystem::copy_file(converter_fixture(fixture), work.path() + "/" + name);
  }
  const std::string path = installation->prefix + "/bin:/usr/bin:/bin";
  test::RunOptions options{
      {{"VARNETH_REGISTRY", ""}, {"PATH", path}, {"TMPDIR", installation->tmp}}, work.path(), 300};
  const RunResult result = run_program("/bin/sh", {"sh", "-c", recipe}, options);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");

  for (const auto& [fixture, name] : documents) {
    SCOPED_TRACE(name);
    expect_summary_of(read_file(work.path() + "/" + name + ".summary"),
                      utf8_of_cp1252(document_text(fixture)), 5);
  }

  // A document without a summary leaves no file, says why, and fails the whole run.
  const std::string broken = work.path() + "/docs/broken.pdf";
  std::filesystem::copy_file(converter_fixture("corrupt.pdf"), broken);
  const RunResult failed = run_program("/bin/sh", {"sh", "-c", recipe}, options);
  EXPECT_EQ(failed.status, 123);
  EXPECT_FALSE(std::filesystem::exists(broken + ".summary"));
  EXPECT_NE(failed.err.find("Varneth-Summarizer: docs/broken.pdf: the PDF converter"),
            std::string::npos)
      << failed.err;
}

}  // namespace
}  // namespace varneth
