// SPDX-License-Identifier: MIT
// `varneth --json` over a folder of a few hundred documents of every kind, some broken,
// and a missing one: one object per document, in input order, whatever the number of
// jobs, each with exactly the sentences and relevances of Varneth-Summarizer.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "batch/batch_corpus.h"
#include "batch/batch_support.h"

namespace varneth::test {
namespace {

constexpr std::size_t GENERATED = 300;

// The options of `varneth` and the same for Varneth-Summarizer.
struct OptionCase {
  std::vector<std::string> batch;
  std::vector<std::string> program;
};

class CorpusAgreement : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    root_ = make_corpus(*dir_, GENERATED);
    documents_ = corpus_documents(root_);
    documents_.push_back(dir_->path() + "/missing.txt");
  }
  static void TearDownTestSuite() { dir_.reset(); }

  // The objects of one run over the folder and the missing document.
  static std::vector<nlohmann::json> run(const std::vector<std::string>& options,
                                         std::string* out = nullptr) {
    std::vector<std::string> args = {"--json", root_, documents_.back()};
    args.insert(args.end(), options.begin(), options.end());
    const RunResult result = run_batch_command(args);
    EXPECT_EQ(result.status, 1) << result.err;  // the missing and the broken documents
    if (out != nullptr) *out = result.out;
    return json_lines(result.out);
  }

  // Expects one object per document in input order, each agreeing with the program.
  static void expect_agreement_with_program(const std::vector<nlohmann::json>& objects,
                                            const std::vector<std::string>& program_options) {
    ASSERT_EQ(objects.size(), documents_.size());
    std::vector<SummaryView> expected(documents_.size());
    for_each_parallel(documents_.size(), [&](std::size_t i) {
      expected[i] = program_summary(documents_[i], program_options);
    });
    for (std::size_t i = 0; i < documents_.size(); ++i) {
      SCOPED_TRACE(documents_[i]);
      ASSERT_EQ(objects[i].at("path"), documents_[i]);
      expect_agreement(json_view(objects[i]), expected[i]);
    }
  }

  static std::unique_ptr<TempDir> dir_;
  static std::string root_;
  static std::vector<std::string> documents_;
};

std::unique_ptr<TempDir> CorpusAgreement::dir_;
std::string CorpusAgreement::root_;
std::vector<std::string> CorpusAgreement::documents_;

TEST_F(CorpusAgreement, TheCorpusHasEveryKindAndSomeFailures) {
  std::size_t pdf = 0, doc = 0;
  for (const std::string& path : documents_) {
    pdf += path.ends_with(".pdf");
    doc += path.ends_with(".doc");
  }
  EXPECT_GE(documents_.size(), GENERATED);
  EXPECT_GE(pdf, 4u);
  EXPECT_GE(doc, 3u);
}

TEST_F(CorpusAgreement, EveryJobCountGivesTheProgramsSentencesInInputOrder) {
  std::string one_job, sixteen_jobs, all_cores;
  const std::vector<nlohmann::json> objects = run({"--jobs", "1"}, &one_job);
  run({"--jobs", "16"}, &sixteen_jobs);
  run({}, &all_cores);
  EXPECT_EQ(sixteen_jobs, one_job);
  EXPECT_EQ(all_cores, one_job);
  expect_agreement_with_program(objects, {"-n5"});
  std::size_t failed = 0;
  std::set<std::string> encodings;
  for (const nlohmann::json& object : objects) {
    failed += !object.at("ok").get<bool>();
    if (object.at("ok").get<bool>()) encodings.insert(object.at("encoding").get<std::string>());
  }
  EXPECT_GE(failed, 5u);  // the missing one, the broken ones, the corrupt conversions
  EXPECT_EQ(encodings, (std::set<std::string>{"UTF-16LE", "UTF-8", "windows-1252"}));
}

TEST_F(CorpusAgreement, OtherOptionsGiveTheProgramsSentencesToo) {
  const std::vector<OptionCase> cases = {
      {{"-p", "30", "-o", "--jobs", "16"}, {"-p30", "-o"}},
      {{"--sentences", "8", "-s", "0", "-d", "0"}, {"-n8", "-s0", "-d0"}},
      {{"-n", "3", "-s", "101"}, {"-n3", "-s101"}},
      {{"-c", "windows-1252", "-n", "2"}, {"-cwindows-1252", "-n2"}},
  };
  for (const OptionCase& option_case : cases) {
    SCOPED_TRACE(::testing::PrintToString(option_case.batch));
    expect_agreement_with_program(run(option_case.batch), option_case.program);
  }
}

}  // namespace
}  // namespace varneth::test
