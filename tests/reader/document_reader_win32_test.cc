// SPDX-License-Identifier: MIT
// read_document's conversions of PDF and Word documents on Windows, with the stand-in
// converter program (tests/support/stand_in_converter_win32.cc).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "reader/document_reader_support.h"
#include "support/temp_dir.h"
#include "support/test_platform.h"

namespace varneth {
namespace {

using test::read;
using test::Read;
using test::Sentences;
namespace fs = std::filesystem;

const Sentences CONVERTED = {"Der Konverter hat diesen Satz geschrieben.",
                             "Ein zweiter Satz steht dahinter."};

// A '.' in a folder's name is no extension, whichever separator comes after it.
TEST(WindowsReadDocument, SaysThatADocumentInAFolderWithADotHasNoExtension) {
  test::TempDir dir;
  ASSERT_TRUE(fs::create_directory(dir.path() + "\\dir.old"));
  for (const char* name : {"dir.old\\readme", "dir.old/readme"}) {
    const std::string path = dir.write(name, "Ein Satz.");
    EXPECT_EQ(read(path).diagnostics.failure,
              path + ": a document without a file name extension is not read; the program " +
                  "reads .htm, .html, .xml, .txt, .pdf and .doc")
        << name;
  }
}

// An installation whose data directory may hold the stand-in converter, and a folder
// for the converters' output.
class WindowsConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    data_dir_ = dir_.path() + "\\Deskmind\\";
    tmp_ = dir_.path() + "\\tmp";
    ASSERT_TRUE(fs::create_directory(data_dir_));
    ASSERT_TRUE(fs::create_directory(tmp_));
    temp_html_path_ = tmp_ + "\\vrncv.html";
  }

  void install(const char* program) const {
    fs::copy_file(VARNETH_STAND_IN_CONVERTER, data_dir_ + program,
                  fs::copy_options::overwrite_existing);
  }

  // Reads `document_path` with our standard error caught in a file, which is where
  // the converter's output goes.
  // The converter of the last call may not have let go of the file yet: it is shared.
  Read convert(const std::string& document_path, int32_t keep_temp = 0) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE err =
        CreateFileA((dir_.path() + "\\stderr").c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(err, INVALID_HANDLE_VALUE);
    const HANDLE saved = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, err);
    const Read outcome = read(document_path, data_dir_, temp_html_path_, keep_temp);
    SetStdHandle(STD_ERROR_HANDLE, saved);
    CloseHandle(err);
    return outcome;
  }

  std::string recorded(const char* name) const { return test::read_file(data_dir_ + name); }

  std::vector<fs::path> tmp_entries() const {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(tmp_)) entries.push_back(entry.path());
    return entries;
  }

  test::TempDir dir_;
  std::string data_dir_;
  std::string tmp_;
  std::string temp_html_path_;
};

TEST_F(WindowsConversion, RunsTheConverterAndReadsItsHtmlFromAPrivateFolder) {
  install("vrncvpdf.exe");
  install("vrncvwrd.exe");
  for (const char* name : {"report.PDF", "letter.doc"}) {
    const std::string document = dir_.write(name, "binary");
    const Read outcome = convert("\"" + document + "\"");
    EXPECT_EQ(outcome.result, 1) << name;
    EXPECT_EQ(outcome.sentences, CONVERTED) << name;
    const std::string program = data_dir_ + (name[0] == 'r' ? "vrncvpdf.exe" : "vrncvwrd.exe");
    const std::string start = program + " \"" + document + "\" \"" + tmp_ + "\\vrncv.";
    const std::string line = recorded("command_line.txt");
    EXPECT_EQ(line.substr(0, start.size()), start) << line;
    EXPECT_TRUE(
        std::regex_match(line.substr(start.size()), std::regex(R"([A-Za-z0-9]{6}\\vrncv\.html")")))
        << line;
    // Its standard input is NUL, its standard output and error our standard error.
    EXPECT_EQ(recorded("handles.txt"), "2 1 1");
    EXPECT_EQ(test::read_file(dir_.path() + "\\stderr"), "converter output\r\nconverter error\r\n");
    EXPECT_TRUE(tmp_entries().empty()) << name;
  }
}

TEST_F(WindowsConversion, KeepsThePrivateFolderWhenAsked) {
  install("vrncvpdf.exe");
  EXPECT_EQ(convert(dir_.write("report.pdf", "%PDF"), 1).result, 1);
  const std::vector<fs::path> entries = tmp_entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].filename().string().substr(0, 6), "vrncv.");
  EXPECT_TRUE(fs::is_regular_file(entries[0] / "vrncv.html"));
}

TEST_F(WindowsConversion, FailsWithoutAConverterOrAPlaceForItsOutput) {
  const std::string pdf = dir_.write("report.pdf", "%PDF");
  Read outcome = convert(pdf);  // no converter installed
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.diagnostics.failure, pdf + ": the PDF converter " + data_dir_ +
                                             "vrncvpdf.exe cannot be started: No such file or "
                                             "directory");
  EXPECT_TRUE(tmp_entries().empty());

  install("vrncvpdf.exe");
  temp_html_path_ = "";
  outcome = convert(pdf);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.diagnostics.failure, pdf + ": no temporary folder for its conversion");
  temp_html_path_ = dir_.path() + "\\missing\\vrncv.html";
  outcome = convert(pdf);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.diagnostics.failure, pdf + ": cannot make a private folder for its " +
                                             "conversion in " + dir_.path() +
                                             "\\missing: No such file or directory");
  EXPECT_FALSE(fs::exists(data_dir_ + "command_line.txt"));
}

// How the converter ended, when it wrote nothing; when it wrote its output, that is
// read whatever its exit code.
TEST_F(WindowsConversion, SaysHowAConverterThatWroteNothingEnded) {
  install("vrncvwrd.exe");
  const std::string doc = dir_.write("letter.doc", "DOC");
  const std::string program = data_dir_ + "vrncvwrd.exe";
  struct Case {
    const char* write;
    const char* code;
    std::string ending;  // empty: it wrote its output, which is read
  };
  const Case cases[] = {
      {"0", "1", "failed with exit status 1"},
      {"0", "0", "wrote nothing"},
      {"0", "0xC0000409", "was ended by exception 0xC0000409"},
      {"1", "3", ""},
  };
  for (const Case& c : cases) {
    const test::ScopedEnvironment write("VARNETH_STAND_IN_WRITE", c.write);
    const test::ScopedEnvironment code("VARNETH_STAND_IN_EXIT", c.code);
    const Read outcome = convert(doc);
    EXPECT_EQ(outcome.result, c.ending.empty() ? 1 : 0) << c.code;
    EXPECT_EQ(outcome.diagnostics.failure,
              c.ending.empty() ? "" : doc + ": the Word converter " + program + " " + c.ending);
    EXPECT_EQ(test::read_file(dir_.path() + "\\stderr"), "converter output\r\nconverter error\r\n");
    EXPECT_TRUE(tmp_entries().empty());
  }
}

}  // namespace
}  // namespace varneth
