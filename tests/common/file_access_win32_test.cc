// SPDX-License-Identifier: MIT
// Files on Windows: only files on disk open, in binary mode, with the C runtime's
// reasons for the rest.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "common/file_access.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

std::string read_all(std::FILE* file) {
  std::string bytes;
  for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
  return bytes;
}

TEST(WindowsFileAccess, OpensOnlyFilesOnDiskAndSaysWhyNot) {
  test::TempDir dir;
  const std::string file = dir.write("a.txt", "Text");
  ASSERT_TRUE(std::filesystem::create_directory(dir.path() + "\\folder.txt"));
  struct Case {
    std::string path;
    std::string reason;  // empty: it opens
  };
  const Case cases[] = {
      {file, ""},
      {dir.path() + "\\missing.txt", "No such file or directory"},
      {dir.path() + "\\folder.txt", "Is a directory"},
      {dir.path() + "\\missing\\a.txt", "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string reason = "untouched";
    const FilePtr opened = open_for_reading(c.path.c_str(), &reason);
    EXPECT_EQ(opened != nullptr, c.reason.empty()) << c.path;
    EXPECT_EQ(reason, c.reason.empty() ? "untouched" : c.reason) << c.path;
    EXPECT_EQ(open_for_reading(c.path.c_str()) != nullptr, c.reason.empty()) << c.path;
  }
}

// A device opens as a file, also with an extension; none is a document. What it is
// is said in the words of Linux.
TEST(WindowsFileAccess, RefusesDevicesAndPipes) {
  for (const char* device : {"NUL", "nul.htm", "CON", "con.txt", "COM1.doc"}) {
    std::string reason;
    EXPECT_EQ(open_for_reading(device, &reason), nullptr) << device;
    EXPECT_NE(reason, "") << device;
  }
  for (const char* device : {"NUL", "nul.htm"}) {
    std::string reason;
    EXPECT_EQ(open_for_reading(device, &reason), nullptr) << device;
    EXPECT_EQ(reason, "Is a character device") << device;
  }
  const char* const pipe_name = "\\\\.\\pipe\\varneth-file-access-test";
  const HANDLE pipe =
      CreateNamedPipeA(pipe_name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  std::string reason;
  EXPECT_EQ(open_for_reading(pipe_name, &reason), nullptr);
  EXPECT_EQ(reason, "Is a FIFO");
  CloseHandle(pipe);
}

// The line ends and the end mark are the text stream's to translate.
TEST(WindowsFileAccess, OpensInBinaryMode) {
  test::TempDir dir;
  const std::string bytes = "one\r\ntwo\rthree\r\r\n\x1a after";
  EXPECT_EQ(read_all(open_for_reading(dir.write("a.txt", bytes).c_str()).get()), bytes);
  EXPECT_EQ(PATH_SEPARATOR, '\\');
}

}  // namespace
}  // namespace varneth
