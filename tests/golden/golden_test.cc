// Golden runs of the whole program: every NAME.args in this folder holds one command
// line (a document of this folder and its options, separated by spaces), and
// NAME.expected the exact standard output it must give (on Windows each LF as CR LF,
// as the C library prints it in text mode).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

const fs::path GOLDEN_DIR = fs::path(VARNETH_SOURCE_DIR) / "tests" / "golden";

std::vector<std::string> split_words(const std::string& line) {
  std::istringstream words(line);
  std::vector<std::string> result;
  for (std::string word; words >> word;) result.push_back(word);
  return result;
}

TEST(Golden, EveryCaseGivesItsExpectedOutput) {
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(GOLDEN_DIR)) {
    if (entry.path().extension() != ".args") continue;
    ++cases;
    const std::string name = entry.path().stem().string();
    const std::vector<std::string> args = split_words(test::read_file(entry.path().string()));
    fs::path expected_path = entry.path();
    expected_path.replace_extension(".expected");
    test::RunOptions options;
    options.cwd = GOLDEN_DIR.string();
    const test::RunResult result = test::run_summarizer(args, options);
    EXPECT_EQ(result.out, test::as_printed(test::read_file(expected_path.string()))) << name;
    EXPECT_EQ(result.err, "") << name;
    EXPECT_EQ(result.status, 0) << name;
  }
  EXPECT_GT(cases, 0) << "no golden cases in " << GOLDEN_DIR;
}

}  // namespace
}  // namespace varneth
