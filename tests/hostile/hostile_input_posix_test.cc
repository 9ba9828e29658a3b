// SPDX-License-Identifier: MIT
// Hostile inputs that only Linux has: a file that its user may not read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "hostile/hostile_input.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {

const char* const test::EMPTY_CONVERSION_ENDING = "failed with exit status 1";

namespace {

using test::HEADING;
using test::PREFIX;
using test::TIME_LIMIT;

TEST(HostileInput, FilesThatCannotBeReadAreNotFound) {
  test::TempDir dir;
  const std::string folder = dir.path() + "/x.txt";
  std::filesystem::create_directory(folder);
  const std::string locked = dir.write("locked.txt", "Ein Satz mit Text.");
  chmod(locked.c_str(), 0);
  chmod(dir.path().c_str(), 0755);

  test::RunResult result = test::run_summarizer({folder}, {{}, "", TIME_LIMIT});
  EXPECT_EQ(result.out, HEADING + "Error " + folder + " file not found \n\n");
  EXPECT_EQ(result.err, PREFIX + folder + ": cannot open the document: Is a directory\n");
  EXPECT_EQ(result.status, 1);
  // Root reads every file, so the locked one is read as an ordinary user.
  if (geteuid() == 0) {
    result = test::run_program(
        "/usr/bin/setpriv",
        {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", VARNETH_PROGRAM, locked},
        {{}, "", TIME_LIMIT});
  } else {
    result = test::run_summarizer({locked}, {{}, "", TIME_LIMIT});
  }
  EXPECT_EQ(result.out, HEADING + "Error " + locked + " file not found \n\n");
  EXPECT_EQ(result.err, PREFIX + locked + ": cannot open the document: Permission denied\n");
  EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace varneth
