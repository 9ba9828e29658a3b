// SPDX-License-Identifier: MIT
// The options: their defaults, every setter's range (a value refused leaves the options
// as they were), the reference from a file or from bytes, checked when it is set and
// read, converted and weighed once per engine, also when many threads first use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "library/library_support.h"
#include "library/library_test_env.h"
#include "library/stand_in_installation.h"
#include "support/temp_dir.h"
#include "varneth/varneth.h"

namespace varneth {
namespace {

using test::EnginePtr;
using test::JobPtr;
using test::OptionsPtr;
using test::SummaryPtr;

const std::string SOURCE = VARNETH_SOURCE_DIR;
const std::string KAFFEE = SOURCE + "/examples/kaffee.txt";
const std::string HANDEL = SOURCE + "/tests/golden/kaffeehandel.txt";
const std::string LIGHTHOUSES = SOURCE + "/examples/lighthouses.txt";

class Options : public testing::Test {
 protected:
  void SetUp() override { test::use_no_installation(); }
  // googletest builds a new fixture object for each test, so no test sees files that another one
  // put here.
  test::TempDir dir_;
};

// Uses EXPECT rather than ASSERT because ASSERT can only leave a function that returns void. A
// failed summary thus marks the test and still yields a count.
std::size_t count_of(const std::string& document, const varneth_options* options) {
  const SummaryPtr summary(varneth_summarize_file(document.c_str(), options));
  EXPECT_EQ(varneth_summary_status(summary.get()), VARNETH_OK)
      << varneth_summary_error(summary.get());
  return varneth_summary_count(summary.get());
}

TEST_F(Options, StartWithTheProgramsDefaults) {
  const OptionsPtr options(varneth_options_new());
  ASSERT_NE(options, nullptr);
  const SummaryPtr with_defaults(varneth_summarize_file(KAFFEE.c_str(), options.get()));
  // The default count; the document must have at least five sentences that pass the default
  // thresholds.
  EXPECT_EQ(varneth_summary_count(with_defaults.get()), 5u);
  // NULL options must mean the same as untouched ones. The comparison covers the relevance and the
  // text of each sentence.
  EXPECT_EQ(
      test::library_view(with_defaults.get()).sentences,
      test::library_view(test::SummaryPtr(varneth_summarize_file(KAFFEE.c_str(), nullptr)).get())
          .sentences);
  // The program's defaults: -n5 -s50 -d5, ranked.
  const SummaryPtr program_like(varneth_summarize_file(KAFFEE.c_str(), options.get()));
  // Spelling the defaults out for the program makes this fail if a default of the library moves
  // away from these numbers.
  test::expect_agreement(test::library_view(program_like.get()),
                         test::program_summary(KAFFEE, {"-n5", "-s50", "-d5"}));
  // Freeing NULL must be harmless, as with free().
  varneth_options_free(nullptr);
}

// Each setter with the values at the ends of its range and beyond them.
TEST_F(Options, EverySetterChecksItsRange) {
  using Setter = std::function<varneth_status(varneth_options*, int32_t)>;
  struct Case {
    const char* name;
    Setter set;
    // Must not be empty, because its first value is used again for the call without options.
    std::vector<int32_t> taken;
    // Stays empty for a setter that takes any int32_t.
    std::vector<int32_t> refused;
  };
  // Both sides of each limit are listed: for percent 0 and 100 are taken, -1 and 101 refused.
  // Document order is a switch that accepts any number, so 2 and -1 are taken as well.
  const Case cases[] = {
      {"sentences", varneth_options_set_sentences, {1, 2, INT32_MAX}, {0, -1, INT32_MIN}},
      {"percent", varneth_options_set_percent, {0, 1, 100}, {-1, 101, INT32_MIN, INT32_MAX}},
      {"document order",
       [](varneth_options* o, int32_t on) { return varneth_options_set_document_order(o, on); },
       {0, 1, 2, -1},
       {}},
      // Relevances have no bounds of their own: a sentence may lie below the anchor.
      {"min relevance",
       varneth_options_set_min_relevance,
       {INT32_MIN, -50, 0, 100, 101, INT32_MAX},
       {}},
      {"min document relevance",
       varneth_options_set_min_document_relevance,
       {INT32_MIN, 0, 100, INT32_MAX},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New options for each case, so values set by one setter cannot influence the next case.
    const OptionsPtr options(varneth_options_new());
    for (int32_t value : c.taken) EXPECT_EQ(c.set(options.get(), value), VARNETH_OK) << value;
    for (int32_t value : c.refused) {
      EXPECT_EQ(c.set(options.get(), value), VARNETH_ERROR_ARGUMENT) << value;
    }
    // The value is one just accepted, so the refusal can only come from the missing options.
    EXPECT_EQ(c.set(nullptr, c.taken.front()), VARNETH_ERROR_ARGUMENT);
  }
  // These setters take text or bytes and don't fit the table, so their check for missing options
  // stands apart.
  EXPECT_EQ(varneth_options_set_reference(nullptr, KAFFEE.c_str()), VARNETH_ERROR_ARGUMENT);
  EXPECT_EQ(varneth_options_set_reference_buffer(nullptr, "x", 1, ".txt"), VARNETH_ERROR_ARGUMENT);
  EXPECT_EQ(varneth_options_set_encoding(nullptr, "utf-8"), VARNETH_ERROR_ARGUMENT);
}

// A value refused leaves the options as they were; a percentage of 0 goes back to the
// count set last.
TEST_F(Options, KeepTheirValuesWhenOneIsRefused) {
  const OptionsPtr options(varneth_options_new());
  ASSERT_EQ(varneth_options_set_sentences(options.get(), 3), VARNETH_OK);
  // The count of 3 on the next line shows that the refused 0 neither replaced the value nor reset
  // it to the default of 5.
  EXPECT_EQ(varneth_options_set_sentences(options.get(), 0), VARNETH_ERROR_ARGUMENT);
  EXPECT_EQ(count_of(LIGHTHOUSES, options.get()), 3u);
  ASSERT_EQ(varneth_options_set_percent(options.get(), 100), VARNETH_OK);
  // With the default minimum relevance, low sentences would be left out even at 100 percent.
  ASSERT_EQ(varneth_options_set_min_relevance(options.get(), INT32_MIN), VARNETH_OK);
  const std::size_t all = count_of(LIGHTHOUSES, options.get());
  // Shows that the percentage has really displaced the count of 3; otherwise the return to 3
  // further down would prove nothing.
  EXPECT_GT(all, 3u);
  EXPECT_EQ(varneth_options_set_percent(options.get(), 101), VARNETH_ERROR_ARGUMENT);
  EXPECT_EQ(count_of(LIGHTHOUSES, options.get()), all);
  // The 3 set at the start must have survived while the percentage was in force; the lowered
  // threshold still applies.
  ASSERT_EQ(varneth_options_set_percent(options.get(), 0), VARNETH_OK);
  EXPECT_EQ(count_of(LIGHTHOUSES, options.get()), 3u);
  EXPECT_EQ(varneth_options_set_encoding(options.get(), "latin2"), VARNETH_OK);
  // Neither an unknown name nor an empty one may disturb latin2. The summary made afterwards still
  // reports ISO-8859-2, the standard name of the same encoding.
  EXPECT_EQ(varneth_options_set_encoding(options.get(), "klingon"), VARNETH_ERROR_ENCODING);
  EXPECT_EQ(varneth_options_set_encoding(options.get(), ""), VARNETH_ERROR_ENCODING);
  const SummaryPtr latin2(varneth_summarize_file(
      (SOURCE + "/tests/library/fixtures/breslau.txt").c_str(), options.get()));
  EXPECT_STREQ(varneth_summary_encoding(latin2.get()), "ISO-8859-2");
  // NULL is accepted, unlike the empty string refused above.
  EXPECT_EQ(varneth_options_set_encoding(options.get(), nullptr), VARNETH_OK);
}

// A reference that cannot be opened is refused when it is set; one from bytes weighs
// as the same file does; NULL goes back to none.
TEST_F(Options, TakeAReferenceFromAFileOrFromBytes) {
  const OptionsPtr options(varneth_options_new());
  const std::string missing = dir_.path() + "/missing.txt";
  EXPECT_EQ(varneth_options_set_reference(options.get(), missing.c_str()), VARNETH_ERROR_NOT_FOUND);
  // The quotes count as part of the file name. The same path without them is accepted further
  // down, so the refusal is due to the quotes alone.
  EXPECT_EQ(varneth_options_set_reference(options.get(), ("\"" + HANDEL + "\"").c_str()),
            VARNETH_ERROR_NOT_FOUND);
  // A missing pointer together with a size of 3 is an argument error, whatever the kind.
  EXPECT_EQ(varneth_options_set_reference_buffer(options.get(), nullptr, 3, ".txt"),
            VARNETH_ERROR_ARGUMENT);
  // One list serves both the library and the program, so the two sides cannot drift apart.
  const std::vector<std::string> chosen = {"-n4", "-r" + HANDEL, "-s-50", "-d-50"};
  const OptionsPtr from_file = test::library_options(chosen);
  const SummaryPtr by_file(varneth_summarize_file(KAFFEE.c_str(), from_file.get()));
  test::expect_agreement(test::library_view(by_file.get()), test::program_summary(KAFFEE, chosen));

  const std::string bytes = test::read_file(HANDEL);
  // The same options but for -r, so the reference set from bytes is the only thing that can make
  // the sentences equal to those by file.
  const OptionsPtr from_bytes = test::library_options({"-n4", "-s-50", "-d-50"});
  ASSERT_EQ(
      varneth_options_set_reference_buffer(from_bytes.get(), bytes.data(), bytes.size(), ".txt"),
      VARNETH_OK);
  const SummaryPtr by_bytes(varneth_summarize_file(KAFFEE.c_str(), from_bytes.get()));
  EXPECT_EQ(test::library_view(by_bytes.get()).sentences,
            test::library_view(by_file.get()).sentences);

  // Clears options that really held a reference; the result is then compared with options that
  // never had one.
  ASSERT_EQ(varneth_options_set_reference(from_bytes.get(), nullptr), VARNETH_OK);
  const OptionsPtr none = test::library_options({"-n4", "-s-50", "-d-50"});
  const SummaryPtr without(varneth_summarize_file(KAFFEE.c_str(), none.get()));
  const SummaryPtr cleared(varneth_summarize_file(KAFFEE.c_str(), from_bytes.get()));
  EXPECT_EQ(test::library_view(cleared.get()).sentences,
            test::library_view(without.get()).sentences);
}

// A PDF reference is converted at the first summary of each engine that uses it, and
// never again there, also when sixteen threads start at once; a failed one fails
// every summary with the same reason.
TEST_F(Options, ConvertAReferenceOncePerEngine) {
  const test::StandInInstallation installation(
      "echo run >> \"$(dirname \"$0\")/runs\"\n"
      "printf '<p>Der Kaffee kam aus Arabien nach Europa.</p><p>Kaffee wurde in Wien "
      "getrunken.</p>' > \"$2\"\n");
  const std::string runs = installation.root() + "/varneth/Deskmind/runs";
  const std::string reference = installation.write("reference.pdf", "%PDF-1.4");
  // The lowest thresholds keep scores from removing sentences, so the count of 3 is what limits
  // the summary.
  const OptionsPtr options = test::library_options({"-n3", "-s-2147483648", "-d-2147483648"});
  ASSERT_EQ(varneth_options_set_reference(options.get(), reference.c_str()), VARNETH_OK);
  const auto run_count = [&] {
    const std::string text = test::read_file(runs);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  };
  const EnginePtr engine(varneth_engine_open(installation.registry().c_str()));
  ASSERT_EQ(varneth_engine_status(engine.get()), VARNETH_OK);
  constexpr std::size_t THREADS = 16;
  // One slot for each thread, made before they start. The vector is not resized later, so the
  // threads write to separate elements without a lock.
  std::vector<std::string> described(THREADS);
  // Holds the threads back until all sixteen have arrived, so that their first uses of the
  // reference fall together instead of one finishing before the next begins.
  std::latch start(THREADS);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < THREADS; ++i) {
    threads.emplace_back([&, i] {
      // Each thread has its own job, while the engine and the options are shared. The job is made
      // before the latch, so the time it takes does not spread the start.
      const JobPtr job(varneth_job_new(engine.get()));
      start.arrive_and_wait();
      // Sixteen threads with three rounds make 48 summaries against a single conversion. Each
      // round overwrites the slot, so the last one is what gets compared.
      for (int round = 0; round < 3; ++round) {
        const SummaryPtr summary(
            varneth_job_summarize_file(job.get(), KAFFEE.c_str(), options.get()));
        // Status, error text and sentence count in one string, so that a single comparison covers
        // them and a failure shows its reason.
        described[i] = std::to_string(varneth_summary_status(summary.get())) +
                       varneth_summary_error(summary.get()) +
                       std::to_string(varneth_summary_count(summary.get()));
      }
    });
  }
  // The slots and the run count may be read only after this: joining makes the threads' writes
  // visible, and a std::thread destroyed while still joinable would end the process.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(run_count(), 1u);
  // Status 0, an empty error text and 3 sentences.
  EXPECT_EQ(described[0], "03");
  for (const std::string& text : described) EXPECT_EQ(text, described[0]);
  // Another engine converts it once more.
  const EnginePtr other(varneth_engine_open(installation.registry().c_str()));
  const JobPtr job(varneth_job_new(other.get()));
  // The second round shows that the new engine, too, keeps its converted reference.
  for (int round = 0; round < 2; ++round) {
    varneth_summary_free(varneth_job_summarize_file(job.get(), KAFFEE.c_str(), options.get()));
  }
  // The file still holds the line from the first engine, so one more conversion makes 2; four
  // would mean one for each engine and another for each round here.
  EXPECT_EQ(run_count(), 2u);
  // Checked while both engines are still open, so the folders must go after the conversion and not
  // only when an engine is closed.
  EXPECT_TRUE(installation.conversion_folders().empty());
}

}  // namespace
}  // namespace varneth
