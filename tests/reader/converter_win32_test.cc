// Converting on Windows: the private folder beside the converters' output file, and the
// converter's command line and how it ended, tried with a stand-in converter program.
#include <gtest/gtest.h>
#include <windows.h>
// After <windows.h>, which they need.
#include <aclapi.h>
#include <sddl.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "reader/converter.h"
#include "support/temp_dir.h"
#include "support/test_platform.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The running user's account.
std::string running_user() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return "";
  alignas(TOKEN_USER) char user[256];
  DWORD size = 0;
  char* sid = nullptr;
  const bool known = GetTokenInformation(token, TokenUser, user, sizeof user, &size) &&
                     ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &sid);
  CloseHandle(token);
  if (!known) return "";
  const std::string text = sid;
  LocalFree(sid);
  return text;
}

// The accounts that the folder's access list lets in, in its order ("S-1-5-18" is the
// system itself, which Wine always adds).
std::vector<std::string> accounts_let_in(const std::string& folder) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  std::vector<std::string> accounts;
  if (GetNamedSecurityInfoA(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return accounts;
  }
  for (DWORD i = 0; dacl != nullptr && i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    char* sid = nullptr;
    if (!GetAce(dacl, i, &ace) ||
        static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE ||
        !ConvertSidToStringSidA(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, &sid)) {
      continue;
    }
    accounts.emplace_back(sid);
    LocalFree(sid);
  }
  LocalFree(descriptor);
  return accounts;
}

TEST(ConversionDir, IsAPrivateFolderBesideTheOutputFileRemovedWithItsContents) {
  test::TempDir tmp;
  std::string first;
  {
    const ConversionDir dir((tmp.path() + "\\vrncv.html").c_str(), false);
    ASSERT_TRUE(dir.created()) << dir.failure();
    const std::regex pattern(std::regex_replace(tmp.path(), std::regex(R"(\\)"), R"(\\)") +
                             R"(\\vrncv\.[A-Za-z0-9]{6}\\vrncv\.html)");
    EXPECT_TRUE(std::regex_match(dir.output_path(), pattern)) << dir.output_path();
    const fs::path folder = fs::path(dir.output_path()).parent_path();
    std::vector<std::string> accounts = accounts_let_in(folder.string());
    std::erase(accounts, "S-1-5-18");
    EXPECT_EQ(accounts, std::vector<std::string>{running_user()});
    fs::create_directory(folder / "inner");
    write_file(folder / "inner" / "file", "x");
    write_file(dir.output_path(), "<p>html</p>");
    SetFileAttributesA(dir.output_path().c_str(), FILE_ATTRIBUTE_READONLY);
    const ConversionDir second((tmp.path() + "/out.html").c_str(), false);
    EXPECT_NE(fs::path(second.output_path()).parent_path(), folder);
    EXPECT_EQ(fs::path(second.output_path()).filename(), "out.html");
  }
  EXPECT_TRUE(fs::is_empty(tmp.path()));

  { const ConversionDir kept((tmp.path() + "\\vrncv.html").c_str(), true); }
  EXPECT_FALSE(fs::is_empty(tmp.path()));
}

TEST(ConversionDir, SaysWhyItCannotBeMade) {
  test::TempDir tmp;
  const ConversionDir dir((tmp.path() + "\\missing\\vrncv.html").c_str(), false);
  EXPECT_FALSE(dir.created());
  EXPECT_EQ(dir.failure(), "No such file or directory");
  EXPECT_EQ(dir.output_path(), "");
}

// The stand-in converter in a folder `folder` of `dir`.
std::string install_stand_in(const test::TempDir& dir, const char* folder) {
  fs::create_directory(dir.path() + folder);
  const std::string program = dir.path() + folder + "\\vrncvpdf.exe";
  fs::copy_file(VARNETH_STAND_IN_CONVERTER, program, fs::copy_options::overwrite_existing);
  return program;
}

TEST(RunConverter, QuotesThePathsAndWaitsForTheConverter) {
  test::TempDir dir;
  for (const char* folder : {"\\plain", "\\with blanks"}) {
    const std::string program = install_stand_in(dir, folder);
    const std::string output = dir.path() + folder + "\\out put.html";
    EXPECT_EQ(run_converter(program.c_str(), "C:\\my docs\\a.pdf", output.c_str()), "");
    const std::string quoted = std::string(folder) == "\\plain" ? program : "\"" + program + "\"";
    EXPECT_EQ(test::read_file(dir.path() + folder + "\\command_line.txt"),
              quoted + " \"C:\\my docs\\a.pdf\" \"" + output + "\"");
    EXPECT_NE(test::read_file(output).find("Der Konverter"), std::string::npos) << folder;
  }
}

TEST(RunConverter, SaysHowItEndedWhenThatWasNotWithStatus0) {
  test::TempDir dir;
  const std::string program = install_stand_in(dir, "\\converter");
  const std::string output = dir.path() + "\\out.html";
  const test::ScopedEnvironment nothing_written("VARNETH_STAND_IN_WRITE", "0");
  const std::pair<const char*, std::string> cases[] = {
      {"0", ""},
      {"1", "failed with exit status 1"},
      {"255", "failed with exit status 255"},
      {"0xC0000005", "was ended by exception 0xC0000005"},
  };
  for (const auto& [code, ending] : cases) {
    const test::ScopedEnvironment exit_code("VARNETH_STAND_IN_EXIT", code);
    EXPECT_EQ(run_converter(program.c_str(), "a.pdf", output.c_str()), ending) << code;
  }
  const std::string missing = dir.path() + "\\missing.exe";
  EXPECT_EQ(run_converter(missing.c_str(), "a.pdf", output.c_str()),
            "cannot be started: No such file or directory");
  const std::string no_program = dir.write("text.exe", "no program");
  EXPECT_EQ(run_converter(no_program.c_str(), "a.pdf", output.c_str()),
            "cannot be started: Exec format error");
  EXPECT_FALSE(fs::exists(output));
}

}  // namespace
}  // namespace varneth
