// Converting on Windows: the private folder below the user's temporary folder, and the
// converter's command line, tried with a stand-in converter program.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "reader/converter.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

// Points the user's temporary folder (TMP, which GetTempPathA reads first) at a
// folder of its own for as long as it lives.
class TemporaryFolder {
 public:
  TemporaryFolder() : path_(dir_.path() + "\\tmp\\") {
    fs::create_directory(path_);
    char saved[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("TMP", saved, sizeof saved);
    if (length > 0 && length < sizeof saved) saved_ = std::string(saved, length);
    SetEnvironmentVariableA("TMP", path_.c_str());
  }
  ~TemporaryFolder() { SetEnvironmentVariableA("TMP", saved_ ? saved_->c_str() : nullptr); }
  const std::string& path() const { return path_; }
  bool empty() const { return fs::is_empty(path_); }

 private:
  test::TempDir dir_;
  std::string path_;
  std::optional<std::string> saved_;
};

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ConversionDir, IsAPrivateFolderOfTheTemporaryFolderRemovedWithItsContents) {
  const TemporaryFolder tmp;
  std::string first;
  {
    const ConversionDir dir("C:\\Varneth\\tmp\\vrncv.html", false);
    ASSERT_TRUE(dir.created());
    const std::regex pattern(std::regex_replace(tmp.path(), std::regex(R"(\\)"), R"(\\)") +
                             R"(vrncv\.[A-Za-z0-9]{6}\\vrncv\.html)");
    EXPECT_TRUE(std::regex_match(dir.output_path(), pattern)) << dir.output_path();
    first = dir.output_path();
    const fs::path folder = fs::path(dir.output_path()).parent_path();
    fs::create_directory(folder / "inner");
    write_file((folder / "inner" / "file").string(), "x");
    write_file(dir.output_path(), "<p>html</p>");
    SetFileAttributesA(dir.output_path().c_str(), FILE_ATTRIBUTE_READONLY);
    const ConversionDir second("C:/Varneth/tmp/out.html", false);
    EXPECT_NE(fs::path(second.output_path()).parent_path(), folder);
    EXPECT_EQ(fs::path(second.output_path()).filename(), "out.html");
  }
  EXPECT_TRUE(tmp.empty());

  { const ConversionDir kept("vrncv.html", true); }
  EXPECT_FALSE(tmp.empty());
}

TEST(ConversionDir, IsNotMadeWithoutATemporaryFolder) {
  const TemporaryFolder tmp;
  SetEnvironmentVariableA("TMP", (tmp.path() + "missing\\").c_str());
  EXPECT_FALSE(ConversionDir("vrncv.html", false).created());
}

TEST(RunConverter, QuotesThePathsAndWaitsForTheConverter) {
  test::TempDir dir;
  for (const char* folder : {"\\plain", "\\with blanks"}) {
    fs::create_directory(dir.path() + folder);
    const std::string program = dir.path() + folder + "\\vrncvpdf.exe";
    fs::copy_file(VARNETH_STAND_IN_CONVERTER, program);
    const std::string output = dir.path() + folder + "\\out put.html";
    run_converter(program.c_str(), "C:\\my docs\\a.pdf", output.c_str());
    const std::string quoted = std::string(folder) == "\\plain" ? program : "\"" + program + "\"";
    EXPECT_EQ(test::read_file(dir.path() + folder + "\\command_line.txt"),
              quoted + " \"C:\\my docs\\a.pdf\" \"" + output + "\"");
    EXPECT_NE(test::read_file(output).find("Der Konverter"), std::string::npos) << folder;
  }
  run_converter((dir.path() + "\\missing.exe").c_str(), "a.pdf", "out.html");
}

}  // namespace
}  // namespace varneth
