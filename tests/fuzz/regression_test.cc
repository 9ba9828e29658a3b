// SPDX-License-Identifier: MIT
// Every input that fuzzing found troublesome (a crash, a leak, a hang or a slow run),
// read by each reader and summarised as an HTML and as a text document. The checks
// are only that each call returns with a sane result; the sanitizer build checks the
// rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reader/reader_support.h"
#include "support/summarize_call.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

const fs::path REGRESSIONS = fs::path(VARNETH_SOURCE_DIR) / "tests" / "fuzz" / "regressions";

std::vector<fs::path> regression_inputs() {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(REGRESSIONS)) inputs.push_back(entry.path());
  return inputs;
}

int letters_in(const std::string& text) {
  int letters = 0;
  for (const char c : text) letters += ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ? 1 : 0;
  return letters;
}

TEST(FuzzRegressions, EveryReaderReadsEveryInput) {
  const std::vector<fs::path> inputs = regression_inputs();
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& input : inputs) {
    const std::string bytes = test::read_file(input.string());
    for (const test::ReaderKind kind : {test::ReaderKind::html, test::ReaderKind::word_html,
                                        test::ReaderKind::pdf_html, test::ReaderKind::text}) {
      const test::ReadResult read = test::read_bytes(kind, bytes);
      EXPECT_EQ(read.result, 1) << input;
      EXPECT_LE(read.sentences.size(), 5002u) << input;
      for (const std::string& sentence : read.sentences) {
        EXPECT_GE(letters_in(sentence), 2) << input;
        EXPECT_LT(sentence.size(), 100000u) << input;
      }
    }
  }
}

TEST(FuzzRegressions, EveryInputIsSummarisedAsHtmlAndAsText) {
  for (const fs::path& input : regression_inputs()) {
    const std::string bytes = test::read_file(input.string());
    for (const char* name : {"document.htm", "document.txt"}) {
      test::TempDir dir;
      const std::string path = dir.write(name, bytes);
      const test::SummarizeOutcome outcome =
          test::call_summarize({.data_dir = dir.path() + "/Varneth-Summarizer",
                                .input_path = path,
                                .temp_html_path = dir.path() + "/vrncv.html",
                                .reference_path = "",
                                .amount = 3});
      EXPECT_TRUE(outcome.result == 0 || outcome.result == -1) << input << " as " << name;
      EXPECT_TRUE(outcome.terminated) << input << " as " << name;
    }
  }
}

}  // namespace
}  // namespace varneth
