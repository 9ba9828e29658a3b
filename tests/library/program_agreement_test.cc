// SPDX-License-Identifier: MIT
// The library against the program, over real documents and several option sets: the
// same sentences in the same order, each with the relevance the program prints before
// it, the same diagnostics; and a document's bytes in memory summarised exactly as
// its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/library_support.h"
#include "library/library_test_env.h"
#include "support/temp_dir.h"
#include "varneth/varneth.h"

namespace varneth {
namespace {

using test::SummaryPtr;
using test::SummaryView;

std::string file_name(const testing::TestParamInfo<std::string>& info) {
  std::string name = std::filesystem::path(info.param).filename().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class Agreement : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { test::use_no_installation(); }
};

TEST_P(Agreement, TheLibraryGivesWhatTheProgramPrints) {
  const std::string& document = GetParam();
  for (const std::vector<std::string>& options : test::agreement_option_sets()) {
    SCOPED_TRACE(test::case_name(document, options));
    const test::OptionsPtr chosen = test::library_options(options);
    const SummaryPtr summary(varneth_summarize_file(document.c_str(), chosen.get()));
    test::expect_agreement(test::library_view(summary.get()),
                           test::program_summary(document, options));
  }
}

TEST_P(Agreement, TheBytesOfADocumentGiveTheSummaryOfItsFile) {
  const std::string& document = GetParam();
  if (!std::filesystem::exists(document)) GTEST_SKIP() << "no bytes to read";
  const std::string bytes = test::read_file(document);
  const std::string extension = std::filesystem::path(document).extension().string();
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-n5"}, {"-p100", "-o"}, {"-n3", "-s101"}}) {
    SCOPED_TRACE(test::case_name(document, options));
    const test::OptionsPtr chosen = test::library_options(options);
    const SummaryPtr file(varneth_summarize_file(document.c_str(), chosen.get()));
    const SummaryPtr memory(
        varneth_summarize_buffer(bytes.data(), bytes.size(), extension.c_str(), chosen.get()));
    const SummaryView from_file =
        test::renamed(test::library_view(file.get()), document, test::buffer_name(document));
    const SummaryView from_memory = test::library_view(memory.get());
    EXPECT_EQ(from_memory.ok, from_file.ok);
    EXPECT_EQ(from_memory.error, from_file.error);
    EXPECT_EQ(from_memory.notes, from_file.notes);
    EXPECT_EQ(from_memory.sentences, from_file.sentences);
    EXPECT_STREQ(varneth_summary_language(memory.get()), varneth_summary_language(file.get()));
    EXPECT_STREQ(varneth_summary_encoding(memory.get()), varneth_summary_encoding(file.get()));
    for (std::size_t i = 0; i < varneth_summary_count(file.get()); ++i) {
      EXPECT_EQ(varneth_summary_position(memory.get(), i), varneth_summary_position(file.get(), i));
    }
  }
}

// A document whose first byte above 127 comes only after the first 64 KiB: its
// encoding is found by reading ahead and going back, in memory as in its file. The
// sentences before it are too long to be printed, so the summary is those after it.
TEST(LateEncoding, TheBytesOfADocumentGiveTheSummaryOfItsFile) {
  test::use_no_installation();
  std::string bytes;
  for (int i = 0; bytes.size() < 70 * 1024; ++i) {
    for (int word = 0; word < 900; ++word) bytes += "bee" + std::to_string(i) + " ";
    bytes += ".\n\n";
  }
  bytes += "The bees of \xC5\x81\xC3\xB3\x64\xC5\xBA make honey for the caf\xC3\xA9s.\n";
  bytes += "Honey from the bees is sold in every town.\nThe bees fly far for their honey.\n";
  const test::TempDir dir;
  const std::vector<std::string> chosen = {"-p100", "-o", "-s0", "-d0"};
  const test::OptionsPtr options = test::library_options(chosen);
  for (const std::string extension : {".txt", ".htm"}) {
    SCOPED_TRACE(extension);
    const std::string path = dir.write("late" + extension, bytes);
    const SummaryPtr file(varneth_summarize_file(path.c_str(), options.get()));
    const SummaryPtr memory(
        varneth_summarize_buffer(bytes.data(), bytes.size(), extension.c_str(), options.get()));
    EXPECT_STREQ(varneth_summary_encoding(file.get()), "UTF-8");
    EXPECT_STREQ(varneth_summary_encoding(memory.get()), "UTF-8");
    const SummaryView from_file = test::library_view(file.get());
    ASSERT_EQ(from_file.sentences.size(), 3u);
    EXPECT_EQ(from_file.sentences[0].text,
              "The bees of \u0141\u00F3d\u017A make honey for the caf\u00E9s.");
    EXPECT_EQ(test::library_view(memory.get()).sentences, from_file.sentences);
    test::expect_agreement(from_file, test::program_summary(path, chosen));
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, Agreement, testing::ValuesIn(test::agreement_documents()),
                         file_name);

}  // namespace
}  // namespace varneth
