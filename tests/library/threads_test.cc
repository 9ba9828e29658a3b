// SPDX-License-Identifier: MIT
// Many summaries at once through the library: sixteen threads sharing one engine, each
// with a job of its own and on a document of its own (PDF, Word, text and HTML, whose
// converters then run at once), from its file and from its bytes, give exactly what
// one thread gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "library/library_support.h"
#include "library/library_test_env.h"
#include "support/temp_dir.h"
#include "varneth/varneth.h"

namespace varneth {
namespace {

using test::SummaryPtr;

constexpr std::size_t THREADS = 16;

struct Job {
  std::string document;
  std::string bytes;
  std::vector<std::string> options;
};

// Everything a summary says, as one text.
std::string describe(const varneth_summary* summary) {
  std::string text = std::to_string(varneth_summary_status(summary)) + " " +
                     varneth_summary_error(summary) + " " + varneth_summary_language(summary) +
                     " " + varneth_summary_encoding(summary) + "\n";
  for (std::size_t i = 0; i < varneth_summary_count(summary); ++i) {
    text += std::to_string(varneth_summary_relevance(summary, i)) + " " +
            std::to_string(varneth_summary_position(summary, i)) + " " +
            varneth_summary_text(summary, i) + "\n";
  }
  for (std::size_t i = 0; i < varneth_summary_note_count(summary); ++i) {
    text += std::string(varneth_summary_note(summary, i)) + "\n";
  }
  return text;
}

// The summary of the job's file and that of its bytes, made by a job of `engine`.
std::string run(const Job& job, varneth_engine* engine) {
  const test::JobPtr own(varneth_job_new(engine));
  const test::OptionsPtr options = test::library_options(job.options);
  const SummaryPtr file(varneth_job_summarize_file(own.get(), job.document.c_str(), options.get()));
  const std::string extension = std::filesystem::path(job.document).extension().string();
  const SummaryPtr memory(varneth_job_summarize_buffer(
      own.get(), job.bytes.data(), job.bytes.size(), extension.c_str(), options.get()));
  return describe(file.get()) + describe(memory.get());
}

// The documents from the last on, so that the PDF and Word documents are among them.
std::vector<Job> jobs() {
  std::vector<std::string> documents;
  for (const std::string& document : test::agreement_documents()) {
    if (std::filesystem::exists(document)) documents.insert(documents.begin(), document);
  }
  const auto option_sets = test::agreement_option_sets();
  std::vector<Job> result;
  for (std::size_t i = 0; i < THREADS; ++i) {
    const std::string& document = documents[i % documents.size()];
    result.push_back({document, test::read_file(document), option_sets[i % option_sets.size()]});
  }
  return result;
}

TEST(Threads, SixteenAtOnceGiveTheResultsOfOne) {
  test::use_no_installation();
  const std::vector<Job> all = jobs();
  const test::EnginePtr engine(varneth_engine_open(nullptr));
  std::vector<std::string> alone;
  for (const Job& job : all) alone.push_back(run(job, engine.get()));

  for (int round = 0; round < 2; ++round) {
    std::vector<std::string> together(THREADS);
    std::latch start(THREADS);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < THREADS; ++i) {
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        together[i] = run(all[i], engine.get());
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < THREADS; ++i) {
      EXPECT_EQ(together[i], alone[i]) << all[i].document << " in round " << round;
    }
  }
}

}  // namespace
}  // namespace varneth
