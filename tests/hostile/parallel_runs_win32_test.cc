// SPDX-License-Identifier: MIT
// Many runs at once on Windows, each converting a document with the stand-in converter
// in a private folder of its own below one temporary folder: each prints its own
// summary, and the folder is left empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

constexpr int RUNS = 16;

TEST(ParallelRuns, RunsAtOnceEachConvertInAFolderOfTheirOwn) {
  test::TempDir dir;
  // A copy of the program without an installation: its own folder holds the converter.
  const fs::path program = fs::path(dir.path()) / "Varneth-Summarizer.exe";
  fs::copy_file(VARNETH_PROGRAM, program);
  fs::copy_file(VARNETH_STAND_IN_CONVERTER, fs::path(dir.path()) / "vrncvpdf.exe");
  const std::string tmp = dir.path() + "\\tmp";
  fs::create_directory(tmp);
  test::RunOptions options;
  options.env = {{"TMP", tmp}, {"TEMP", tmp}};

  std::vector<test::RunResult> results(RUNS);
  std::vector<std::thread> runs;
  for (int i = 0; i < RUNS; ++i) {
    const std::string document = dir.write("doc" + std::to_string(i) + ".pdf", "binary");
    runs.emplace_back([&, i, document] {
      results[i] =
          test::run_program(program.string(), {program.string(), document, "-n1", "-q"}, options);
    });
  }
  for (std::thread& run : runs) run.join();
  const std::string summary =
      test::as_printed("Varneth Summary:\n\nDer Konverter hat diesen Satz geschrieben.\n");
  for (int i = 0; i < RUNS; ++i) {
    EXPECT_EQ(results[i].status, 0) << "run " << i;
    EXPECT_EQ(results[i].out, summary) << "run " << i;
    EXPECT_EQ(results[i].err, test::as_printed("converter output\nconverter error\n"))
        << "run " << i;
  }
  EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
}  // namespace varneth
