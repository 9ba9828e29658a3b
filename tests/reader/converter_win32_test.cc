// SPDX-License-Identifier: MIT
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
#include <thread>
#include <vector>

#include "reader/converter.h"
#include "support/temp_dir.h"
#include "support/test_platform.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps a newline from becoming CR LF. The stream is a temporary, closed at the end of
// the statement, so the bytes are in the file when this returns.
void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The running user's account.
std::string running_user() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return "";
  // GetTokenInformation puts the SID behind the TOKEN_USER that points to it, in the same buffer,
  // hence the alignment and more room than the structure takes.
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
  // dacl will point into the block that descriptor owns, so only descriptor is freed, and not
  // before the loop is done with the entries.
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
    // The type is tested before the cast to ACCESS_ALLOWED_ACE, which fits only such entries.
    // SidStart is the first word of the SID stored in the entry itself, so its address is the
    // SID's. Entries that deny access are passed over.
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
  ConversionControl control;
  {
    // The block ends the lives of both ConversionDir objects, so that the check after it sees what
    // their destructors leave.
    const ConversionDir dir((tmp.path() + "\\vrncv.html").c_str(), false, control);
    ASSERT_TRUE(dir.created()) << dir.failure();
    // Each backslash of the path is doubled to stand for itself in the pattern: C:\tmp becomes
    // C:\\tmp. The six characters after the dot cannot be known beforehand and are matched by
    // kind.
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
    // Windows refuses a plain delete of a read-only file, so the removal has to deal with the
    // attribute as well as with a folder that is not empty.
    SetFileAttributesA(dir.output_path().c_str(), FILE_ATTRIBUTE_READONLY);
    // A second folder under the same control while the first is alive: the two must not share one,
    // and the file name follows the path given.
    const ConversionDir second((tmp.path() + "/out.html").c_str(), false, control);
    EXPECT_NE(fs::path(second.output_path()).parent_path(), folder);
    EXPECT_EQ(fs::path(second.output_path()).filename(), "out.html");
  }
  EXPECT_TRUE(fs::is_empty(tmp.path()));

  { const ConversionDir kept((tmp.path() + "\\vrncv.html").c_str(), true, control); }
  // With true as its second argument the object leaves its folder behind.
  EXPECT_FALSE(fs::is_empty(tmp.path()));
}

TEST(ConversionDir, SaysWhyItCannotBeMade) {
  test::TempDir tmp;
  ConversionControl control;
  // Only the private folder itself is created, not the parent it would stand in.
  const ConversionDir dir((tmp.path() + "\\missing\\vrncv.html").c_str(), false, control);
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
    ConversionControl control;
    EXPECT_EQ(
        run_converter(program.c_str(), "C:\\my docs\\a.pdf", output.c_str(), control, nullptr), "");
    // The program's path is quoted only where it holds a blank; the document and the output have
    // one in both rounds and so are quoted in both.
    const std::string quoted = std::string(folder) == "\\plain" ? program : "\"" + program + "\"";
    EXPECT_EQ(test::read_file(dir.path() + folder + "\\command_line.txt"),
              quoted + " \"C:\\my docs\\a.pdf\" \"" + output + "\"");
    // Reading the output straight after the return shows that the converter had finished by then.
    EXPECT_NE(test::read_file(output).find("Der Konverter"), std::string::npos) << folder;
  }
}

TEST(RunConverter, SaysHowItEndedWhenThatWasNotWithStatus0) {
  test::TempDir dir;
  const std::string program = install_stand_in(dir, "\\converter");
  const std::string output = dir.path() + "\\out.html";
  const test::ScopedEnvironment nothing_written("VARNETH_STAND_IN_WRITE", "0");
  ConversionControl control;
  const auto run = [&](const std::string& path) {
    return run_converter(path.c_str(), "a.pdf", output.c_str(), control, nullptr);
  };
  const std::pair<const char*, std::string> cases[] = {
      {"0", ""},
      {"1", "failed with exit status 1"},
      {"255", "failed with exit status 255"},
      {"0xC0000005", "was ended by exception 0xC0000005"},
  };
  for (const auto& [code, ending] : cases) {
    const test::ScopedEnvironment exit_code("VARNETH_STAND_IN_EXIT", code);
    EXPECT_EQ(run(program), ending) << code;
  }
  const std::string missing = dir.path() + "\\missing.exe";
  EXPECT_EQ(run(missing), "cannot be started: No such file or directory");
  // This file exists but is no executable, so the start fails for another reason than with the
  // missing one; neither is reported as an exit status.
  const std::string no_program = dir.write("text.exe", "no program");
  EXPECT_EQ(run(no_program), "cannot be started: Exec format error");
  EXPECT_FALSE(fs::exists(output));
}

// Caught, its standard output and error come to us through a pipe of their own, read
// while it runs, so that it never waits on a full pipe, and only the first
// MAX_CAUGHT_OUTPUT bytes are kept.
TEST(RunConverter, CatchesBothStreamsUpToItsLimit) {
  test::TempDir dir;
  const std::string program = install_stand_in(dir, "\\converter");
  const std::string output = dir.path() + "\\out.html";
  ConversionControl control;
  std::string caught = "before ";
  EXPECT_EQ(run_converter(program.c_str(), "a.pdf", output.c_str(), control, &caught), "");
  EXPECT_EQ(caught, "before converter output\r\nconverter error\r\n");
  EXPECT_EQ(test::read_file(dir.path() + "\\converter\\handles.txt"), "2 3 3");  // NUL, pipes

  const test::ScopedEnvironment more("VARNETH_STAND_IN_PRINT", "300000");
  // Output is appended to what the string holds, so without this the earlier text would count
  // towards the size checked below.
  caught.clear();
  EXPECT_EQ(run_converter(program.c_str(), "a.pdf", output.c_str(), control, &caught), "");
  ASSERT_EQ(caught.size(), MAX_CAUGHT_OUTPUT);
  // The two lines take 18 and 17 bytes with their CR LF, 35 in all, so the x's begin at index 35.
  EXPECT_EQ(caught.substr(0, 36), "converter output\r\nconverter error\r\nx");
  EXPECT_EQ(caught.find_first_not_of('x', 35), std::string::npos);
}

// A cancel from another thread ends the converter under way, which would sleep for a
// minute, and removes the private folder with what it holds; nothing starts after it.
TEST(ConversionControl, CancelEndsTheConverterAndRemovesThePrivateFolder) {
  test::TempDir dir;
  const std::string program = install_stand_in(dir, "\\converter");
  const test::ScopedEnvironment sleep("VARNETH_STAND_IN_SLEEP", "60000");
  ConversionControl control;
  const std::string temp_html_path = dir.path() + "\\vrncv.html";
  const ConversionDir conversion(temp_html_path.c_str(), false, control);
  ASSERT_TRUE(conversion.created()) << conversion.failure();
  const fs::path folder = fs::path(conversion.output_path()).parent_path();
  fs::create_directory(folder / "inner");
  write_file(folder / "inner" / "file", "x");
  std::string ending = "not returned";
  std::thread conversion_thread([&] {
    ending =
        run_converter(program.c_str(), "a.pdf", conversion.output_path().c_str(), control, nullptr);
  });
  const std::string started = dir.path() + "\\converter\\started.txt";
  // Up to 2000 waits of 5 ms, about ten seconds. Cancelling before the converter runs would only
  // test that it is not started.
  for (int wait = 0; wait < 2000 && !fs::exists(started); ++wait) Sleep(5);
  ASSERT_TRUE(fs::exists(started));
  SetFileAttributesA(conversion.output_path().c_str(), FILE_ATTRIBUTE_READONLY);
  control.cancel();
  // Checked before the join: the folder is gone when cancel() returns, not merely once the
  // conversion thread has ended.
  EXPECT_FALSE(fs::exists(folder));
  // The other thread writes ending, so it may be read only after the join.
  conversion_thread.join();
  EXPECT_EQ(ending, CONVERSION_CANCELLED);
  EXPECT_EQ(run_converter(program.c_str(), "a.pdf", "out.html", control, nullptr),
            CONVERSION_CANCELLED);
  const ConversionDir refused(temp_html_path.c_str(), false, control);
  EXPECT_EQ(refused.failure(), "Operation canceled");
}

}  // namespace
}  // namespace varneth
