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
    const varneth_options chosen = test::library_options(options);
    const SummaryPtr summary(varneth_summarize_file(document.c_str(), &chosen));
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
    const varneth_options chosen = test::library_options(options);
    const SummaryPtr file(varneth_summarize_file(document.c_str(), &chosen));
    const SummaryPtr memory(
        varneth_summarize_buffer(bytes.data(), bytes.size(), extension.c_str(), &chosen));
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

INSTANTIATE_TEST_SUITE_P(Documents, Agreement, testing::ValuesIn(test::agreement_documents()),
                         file_name);

}  // namespace
}  // namespace varneth
