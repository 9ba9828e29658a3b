// SPDX-License-Identifier: MIT
// Hostile inputs that only Windows has: a file that another program holds open without
// sharing it, and a folder, which the C runtime refuses as it refuses a file it may
// not read.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "hostile/hostile_input.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {

// The converters lie beside the program and refuse an empty document, as on Linux.
const char* const test::EMPTY_CONVERSION_ENDING = "failed with exit status 1";

namespace {

using test::as_printed;
using test::HEADING;
using test::PREFIX;
using test::TIME_LIMIT;

TEST(HostileInput, FilesThatCannotBeReadAreNotFound) {
  test::TempDir dir;
  const std::string folder = dir.path() + "\\x.txt";
  std::filesystem::create_directory(folder);
  const std::string locked = dir.write("locked.txt", "Ein Satz mit Text.");
  const HANDLE holder =
      CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);

  const std::pair<std::string, std::string> cases[] = {
      {folder, "Is a directory"},
      {locked, "Permission denied"},
  };
  for (const auto& [path, reason] : cases) {
    const test::RunResult result = test::run_summarizer({path}, {{}, "", TIME_LIMIT});
    EXPECT_EQ(result.out, as_printed(HEADING + "Error " + path + " file not found \n\n"));
    EXPECT_EQ(result.err,
              as_printed(PREFIX + path + ": cannot open the document: " + reason + "\n"));
    EXPECT_EQ(result.exit_code, 1u);
  }
  CloseHandle(holder);
}

}  // namespace
}  // namespace varneth
