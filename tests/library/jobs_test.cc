// SPDX-License-Identifier: MIT
// Jobs: a job cancelled from another thread or from a signal handler while its PDF is
// converted ends CANCELLED within a second, its converter ended and its private folder
// gone, and stays cancelled; the one-call form gives what a job gives on every golden
// case.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "library/library_support.h"
#include "library/library_test_env.h"
#include "library/stand_in_installation.h"
#include "support/process_watch.h"
#include "support/temp_dir.h"
#include "varneth/varneth.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;
using test::EnginePtr;
using test::JobPtr;
using test::OptionsPtr;
using test::SummaryPtr;

const std::string SOURCE = VARNETH_SOURCE_DIR;
const std::string KAFFEE = SOURCE + "/examples/kaffee.txt";

// A stand-in converter that says it has started (its process id in `started`) and then
// sleeps as itself, so that a cancel always lands in the middle of a conversion.
class Cancelling : public testing::Test {
 protected:
  Cancelling()
      : installation_(
            "printf '<p>Ein Teil' > \"$2\"\necho $$ > \"$2.pid.new\"\n"
            "mv \"$2.pid.new\" \"$(dirname \"$0\")/started\"\nexec sleep 60\n") {}

  void SetUp() override {
    engine_.reset(varneth_engine_open(installation_.registry().c_str()));
    ASSERT_EQ(varneth_engine_status(engine_.get()), VARNETH_OK);
    job_.reset(varneth_job_new(engine_.get()));
    pdf_ = installation_.write("report.pdf", "%PDF-1.4");
  }

  // Waits until the converter runs; its process id, or 0 after ten seconds.
  int converter_started() const {
    const std::string started = installation_.root() + "/varneth/Deskmind/started";
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(started)) {
      if (steady_clock::now() > deadline) return 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::stoi(test::read_file(started));
  }

  // Summarises the PDF in a thread of its own, runs `cancel` once its converter runs,
  // and expects the call to end CANCELLED within a second of it, with nothing left.
  template <typename Cancel>
  void expect_cancelled(Cancel cancel) {
    SummaryPtr summary;
    std::atomic<bool> returned = false;
    std::thread worker([&] {
      summary.reset(varneth_job_summarize_file(job_.get(), pdf_.c_str(), nullptr));
      returned = true;
    });
    const int converter = converter_started();
    ASSERT_GT(converter, 0);
    const auto cancelled_at = steady_clock::now();
    cancel();
    while (!returned && steady_clock::now() - cancelled_at < std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto took = steady_clock::now() - cancelled_at;
    worker.join();
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(varneth_summary_status(summary.get()), VARNETH_ERROR_CANCELLED)
        << varneth_summary_error(summary.get());
    EXPECT_TRUE(test::process_ended(converter));
    EXPECT_TRUE(installation_.conversion_folders().empty());
    // The job stays cancelled, for every kind of document.
    for (const std::string& document : {pdf_, KAFFEE}) {
      const SummaryPtr again(varneth_job_summarize_file(job_.get(), document.c_str(), nullptr));
      EXPECT_EQ(varneth_summary_status(again.get()), VARNETH_ERROR_CANCELLED) << document;
    }
    EXPECT_TRUE(installation_.conversion_folders().empty());
  }

  test::StandInInstallation installation_;
  EnginePtr engine_;
  JobPtr job_;
  std::string pdf_;
};

TEST_F(Cancelling, AJobFromAnotherThreadEndsItsConversion) {
  expect_cancelled([&] { varneth_job_cancel(job_.get()); });
  // A cancel once more, and of no job, does nothing.
  varneth_job_cancel(job_.get());
  varneth_job_cancel(nullptr);
}

varneth_job* signalled_job = nullptr;

void cancel_on_signal(int) { varneth_job_cancel(signalled_job); }

TEST_F(Cancelling, AJobFromASignalHandlerEndsItsConversion) {
  signalled_job = job_.get();
  struct sigaction action {};
  action.sa_handler = cancel_on_signal;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  expect_cancelled([] { raise(SIGUSR1); });
  sigaction(SIGUSR1, &previous, nullptr);
  signalled_job = nullptr;
}

// Another job of the same engine goes on after one was cancelled.
TEST_F(Cancelling, AJobBeforeItsCallEndsAtOnceAndLeavesTheOthers) {
  varneth_job_cancel(job_.get());
  const SummaryPtr cancelled(varneth_job_summarize_file(job_.get(), KAFFEE.c_str(), nullptr));
  EXPECT_EQ(varneth_summary_status(cancelled.get()), VARNETH_ERROR_CANCELLED);
  EXPECT_EQ(varneth_summary_count(cancelled.get()), 0u);
  const JobPtr other(varneth_job_new(engine_.get()));
  const SummaryPtr made(varneth_job_summarize_file(other.get(), KAFFEE.c_str(), nullptr));
  EXPECT_EQ(varneth_summary_status(made.get()), VARNETH_OK);
}

// A job that waits for another one's conversion of their shared reference stops
// waiting when it is cancelled; the other one's cancel then ends the conversion.
TEST_F(Cancelling, AJobWaitingForASharedReference) {
  const OptionsPtr options(varneth_options_new());
  ASSERT_EQ(varneth_options_set_reference(options.get(), pdf_.c_str()), VARNETH_OK);
  const JobPtr waiting(varneth_job_new(engine_.get()));
  SummaryPtr first;
  SummaryPtr second;
  std::atomic<bool> second_returned = false;
  std::thread converting(
      [&] { first.reset(varneth_job_summarize_file(job_.get(), KAFFEE.c_str(), options.get())); });
  ASSERT_GT(converter_started(), 0);
  std::thread queued([&] {
    second.reset(varneth_job_summarize_file(waiting.get(), KAFFEE.c_str(), options.get()));
    second_returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto cancelled_at = steady_clock::now();
  varneth_job_cancel(waiting.get());
  while (!second_returned && steady_clock::now() - cancelled_at < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_LT(steady_clock::now() - cancelled_at, std::chrono::seconds(1));
  queued.join();
  EXPECT_EQ(varneth_summary_status(second.get()), VARNETH_ERROR_CANCELLED);
  varneth_job_cancel(job_.get());
  converting.join();
  EXPECT_EQ(varneth_summary_status(first.get()), VARNETH_ERROR_CANCELLED)
      << varneth_summary_error(first.get());
  EXPECT_TRUE(installation_.conversion_folders().empty());
}

// The golden cases' documents and options: the arguments after the program's name,
// with paths relative to the golden folder.
std::vector<std::vector<std::string>> golden_cases() {
  const std::string folder = SOURCE + "/tests/golden/";
  std::vector<std::vector<std::string>> cases;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".args") continue;
    std::istringstream words(test::read_file(entry.path().string()));
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) arguments.push_back(word);
    if (arguments.empty()) continue;
    arguments[0] = folder + arguments[0];
    for (std::string& argument : arguments) {
      if (argument.starts_with("-r") || argument.starts_with("-h")) {
        argument.insert(2, folder);
      }
    }
    cases.push_back(arguments);
  }
  return cases;
}

TEST(Jobs, TheOneCallFormGivesWhatAJobGivesOnEveryGoldenCase) {
  test::use_no_installation();
  const EnginePtr engine(varneth_engine_open(nullptr));
  const JobPtr job(varneth_job_new(engine.get()));
  const std::vector<std::vector<std::string>> cases = golden_cases();
  ASSERT_GT(cases.size(), 20u);
  for (const std::vector<std::string>& arguments : cases) {
    const std::string& document = arguments[0];
    const std::vector<std::string> options(arguments.begin() + 1, arguments.end());
    SCOPED_TRACE(test::case_name(document, options));
    // A reference that cannot be opened is refused by its setter.
    bool refused = false;
    const OptionsPtr chosen(varneth_options_new());
    for (const std::string& option : options) {
      if (option.starts_with("-r") || option.starts_with("-h")) {
        refused = varneth_options_set_reference(chosen.get(), option.c_str() + 2) != VARNETH_OK;
      } else if (option.starts_with("-n")) {
        varneth_options_set_sentences(chosen.get(), std::stoi(option.substr(2)));
      } else if (option.starts_with("-p")) {
        varneth_options_set_percent(chosen.get(), std::stoi(option.substr(2)));
      } else if (option == "-o") {
        varneth_options_set_document_order(chosen.get(), 1);
      } else if (option.starts_with("-s")) {
        varneth_options_set_min_relevance(chosen.get(), std::stoi(option.substr(2)));
      } else if (option.starts_with("-d")) {
        varneth_options_set_min_document_relevance(chosen.get(), std::stoi(option.substr(2)));
      }
    }
    if (refused) {
      EXPECT_FALSE(fs::exists(options.back().substr(2)));
      continue;
    }
    const SummaryPtr by_call(varneth_summarize_file(document.c_str(), chosen.get()));
    const SummaryPtr by_job(varneth_job_summarize_file(job.get(), document.c_str(), chosen.get()));
    const test::SummaryView call_view = test::library_view(by_call.get());
    EXPECT_EQ(varneth_summary_status(by_call.get()), varneth_summary_status(by_job.get()));
    EXPECT_EQ(call_view.error, test::library_view(by_job.get()).error);
    EXPECT_EQ(call_view.notes, test::library_view(by_job.get()).notes);
    EXPECT_EQ(call_view.sentences, test::library_view(by_job.get()).sentences);
    EXPECT_STREQ(varneth_summary_language(by_call.get()), varneth_summary_language(by_job.get()));
    EXPECT_STREQ(varneth_summary_encoding(by_call.get()), varneth_summary_encoding(by_job.get()));
  }
}

TEST(Jobs, TakeNullWhereTheyHaveNothing) {
  const SummaryPtr no_job(varneth_job_summarize_file(nullptr, KAFFEE.c_str(), nullptr));
  EXPECT_EQ(varneth_summary_status(no_job.get()), VARNETH_ERROR_ARGUMENT);
  const SummaryPtr no_job_bytes(varneth_job_summarize_buffer(nullptr, "a", 1, ".txt", nullptr));
  EXPECT_EQ(varneth_summary_status(no_job_bytes.get()), VARNETH_ERROR_ARGUMENT);
  test::use_no_installation();
  const EnginePtr engine(varneth_engine_open(nullptr));
  const JobPtr job(varneth_job_new(engine.get()));
  const SummaryPtr no_path(varneth_job_summarize_file(job.get(), nullptr, nullptr));
  EXPECT_EQ(varneth_summary_status(no_path.get()), VARNETH_ERROR_ARGUMENT);
  EXPECT_STREQ(varneth_summary_error(no_path.get()), "no document path given");
  varneth_job_free(nullptr);
}

}  // namespace
}  // namespace varneth
