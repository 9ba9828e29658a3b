// SPDX-License-Identifier: MIT
// Golden runs of the whole program, one test per case: every NAME.args in this folder
// holds one command line (a document of this folder and its options, separated by
// spaces), NAME.expected the exact standard output it must give, NAME.stderr its exact
// standard error when it prints one, and NAME.status its exit status when it is not 0.
// On Windows both outputs have each LF as CR LF, as the C library prints in text mode.
#include <gtest/gtest.h>

#include <algorithm>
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

// The names of the cases, in order.
std::vector<std::string> golden_cases() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(GOLDEN_DIR)) {
    if (entry.path().extension() == ".args") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The content of NAME.extension, or `otherwise` when there is no such file.
std::string case_file(const std::string& name, const char* extension,
                      const std::string& otherwise = "") {
  const fs::path path = GOLDEN_DIR / (name + extension);
  return fs::exists(path) ? test::read_file(path.string()) : otherwise;
}

class Golden : public testing::TestWithParam<std::string> {};

TEST_P(Golden, GivesItsExpectedOutput) {
  const std::string& name = GetParam();
  test::RunOptions options;
  options.cwd = GOLDEN_DIR.string();
  const test::RunResult result =
      test::run_summarizer(split_words(case_file(name, ".args")), options);
  EXPECT_EQ(result.out, test::as_printed(case_file(name, ".expected")));
  EXPECT_EQ(result.err, test::as_printed(case_file(name, ".stderr")));
  EXPECT_EQ(std::to_string(result.status) + "\n", case_file(name, ".status", "0\n"));
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, testing::ValuesIn(golden_cases()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace varneth
