// SPDX-License-Identifier: MIT
// Many runs at once, each converting a PDF in a private folder of its own below one
// temporary folder: each prints what it prints alone, and the folder is left empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "converters/installation.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

constexpr int RUNS = 50;

TEST(ParallelRuns, FiftyPdfRunsAtOnceEqualTheirSerialRuns) {
  std::vector<std::string> fixtures = {"english.pdf", "german.pdf"};
  for (int i = 1; i <= 8; ++i) fixtures.push_back("parallel-0" + std::to_string(i) + ".pdf");
  test::TempDir dir;
  const std::string tmp = dir.path() + "/tmp";
  std::filesystem::create_directory(tmp);
  const test::RunOptions options{{{"TMPDIR", tmp}}, dir.path(), 300};

  std::vector<std::string> serial;
  for (const std::string& fixture : fixtures) {
    const test::RunResult result = test::run_summarizer(
        {test::converter_fixture(fixture), "-n5", "-o"}, {{{"TMPDIR", tmp}}, "", 60});
    ASSERT_EQ(result.status, 0) << fixture << result.err;
    serial.push_back(result.out);
  }

  // Run i reads fixture i modulo their count into out<i>.txt.
  std::vector<std::string> args = {"sh", "-c",
                                   "i=0; for f; do \"$0\" \"$f\" -n5 -o >out$i.txt 2>err$i.txt & "
                                   "i=$((i+1)); done; wait",
                                   VARNETH_PROGRAM};
  for (int i = 0; i < RUNS; ++i) {
    args.push_back(test::converter_fixture(fixtures[i % fixtures.size()]));
  }
  ASSERT_EQ(test::run_program("/bin/sh", args, options).status, 0);
  for (int i = 0; i < RUNS; ++i) {
    const std::string run = std::to_string(i);
    EXPECT_EQ(test::read_file(dir.path() + "/out" + run + ".txt"), serial[i % serial.size()])
        << "run " << run;
    EXPECT_EQ(test::read_file(dir.path() + "/err" + run + ".txt"), "") << "run " << run;
  }
  EXPECT_EQ(test::folder_entries(tmp), std::vector<std::string>{});
}

}  // namespace
}  // namespace varneth
