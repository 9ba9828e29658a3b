// SPDX-License-Identifier: MIT
#include "summary/pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/summarize_call.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

using test::call_summarize;
using test::SummarizeCall;
using test::SummarizeOutcome;

const std::string EXAMPLES = std::string(VARNETH_SOURCE_DIR) + "/examples/";
const std::string GOLDEN = std::string(VARNETH_SOURCE_DIR) + "/tests/golden/";
constexpr const char* NO_SUMMARY = "Zusammenfassung konnte nicht erstellt werden";

// Every sentence in percent mode, whose count line is caught and dropped.
SummarizeOutcome summarize_all(SummarizeCall call) {
  call.percent_mode = 1;
  call.amount = 100;
  testing::internal::CaptureStdout();
  SummarizeOutcome outcome = call_summarize(call);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(outcome.terminated);
  return outcome;
}

TEST(Summarize, ChecksBothFilesBeforeReading) {
  test::TempDir dir;
  const std::string input = dir.write("a.txt", "");
  const std::string missing = dir.path() + "/missing.txt";
  const std::string missing_ref = dir.path() + "/missing.htm";

  SummarizeOutcome summary = summarize_all({.input_path = missing});
  EXPECT_EQ(summary.result, -1);
  EXPECT_EQ(summary.text, "Error " + missing + " file not found \n");

  summary = summarize_all({.input_path = input, .reference_path = missing_ref});
  EXPECT_EQ(summary.result, -1);
  EXPECT_EQ(summary.text, "Error " + missing_ref + " file not found");

  summary = summarize_all({.input_path = missing, .reference_path = missing_ref});
  EXPECT_EQ(summary.text, "Error " + missing + " file not found \n");
}

TEST(Summarize, ReportsADocumentWithoutSummary) {
  test::TempDir dir;
  const std::string input = dir.write("a.rtf", "Ein Satz mit Text.");
  for (const std::optional<std::string>& reference : {std::optional<std::string>(), {""}}) {
    const SummarizeOutcome summary =
        summarize_all({.input_path = input, .reference_path = reference});
    EXPECT_EQ(summary.result, -1);
    EXPECT_EQ(summary.text, NO_SUMMARY);
  }
  // A path that does not fit a settings field is refused rather than cut.
  const SummarizeOutcome too_long =
      summarize_all({.input_path = dir.path() + "/" + std::string(1100, 'x') + ".txt"});
  EXPECT_EQ(too_long.text, NO_SUMMARY);
}

TEST(Summarize, CutsAMessageToTheBuffer) {
  const SummarizeOutcome summary =
      call_summarize({.input_path = "/nowhere/missing.txt", .out_size = 12});
  EXPECT_EQ(summary.text, "Error /nowh");  // 11 bytes and the terminator
}

TEST(Summarize, WritesHtmlParagraphsWhenAskedTo) {
  test::TempDir dir;
  const std::string input =
      dir.write("a.htm", "<p>Caf&eacute;s &amp; Bars sind voll.<p>Der Wein ist gut und teuer.");
  const SummarizeOutcome summary = call_summarize({.data_dir = "/nowhere/",
                                                   .input_path = input,
                                                   .amount = 2,
                                                   .original_order = 1,
                                                   .html_output = 1});
  EXPECT_EQ(summary.result, 0);
  EXPECT_EQ(summary.text,
            "<p>Caf&eacute;s &amp;Bars sind voll.</p><p>Der Wein ist gut und teuer.</p>");
}

TEST(Summarize, LooksForTheProfileFileInTheDataDirectory) {
  // A profile file that holds the English profile makes an English document German,
  // which changes its summary; what follows the last separator of data_dir is ignored.
  test::TempDir dir;
  const std::string input = EXAMPLES + "lighthouses.txt";
  const std::string plain = summarize_all({.input_path = input}).text;
  std::filesystem::copy_file(std::string(VARNETH_SOURCE_DIR) + "/data/profiles/varneth.en",
                             dir.path() + "/varneth.de");
  for (const std::string& data_dir : {dir.path() + "/tool.exe", dir.path() + "/"}) {
    EXPECT_NE(summarize_all({.data_dir = data_dir, .input_path = input}).text, plain) << data_dir;
  }
  EXPECT_EQ(summarize_all({.data_dir = dir.path(), .input_path = input}).text, plain);
}

// A failure is recorded exactly when the call fails with a message; a summary that is
// empty for a threshold, short in ranked order of its best or of its asked-for
// sentences, or cut at the buffer, gets a note.
TEST(Summarize, RecordsWhyItFailedOrWhatItLeftOut) {
  test::TempDir dir;
  const std::string empty = dir.write("empty.txt", " . ");
  const std::string missing = dir.path() + "/missing.txt";
  const std::string kaffee = EXAMPLES + "kaffee.txt";
  const std::string handel = GOLDEN + "kaffeehandel.txt";
  const std::string one = GOLDEN + "one_sentence.txt";
  // Its two best sentences are blocks of more than 4000 characters.
  const std::string blocks = GOLDEN + "long_blocks.txt";
  const std::string too_long = blocks +
                               ": 2 of the best sentences are longer than 4000 "
                               "characters and are not printed";
  const std::string few = blocks + ": only 2 sentences reach the minimum relevance of 50 % (-s)";
  const std::string sentence = "Nur ein einziger Satz steht in dieser Datei.";
  ASSERT_EQ(test::read_file(one).substr(0, sentence.size()), sentence);
  struct Case {
    const char* name;
    SummarizeCall call;
    std::string failure;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"a summary", {.input_path = kaffee}, "", {}},
      {"a missing document",
       {.input_path = missing, .reference_path = handel},
       missing + ": cannot open the document: No such file or directory",
       {}},
      {"a folder as reference",
       {.input_path = kaffee, .reference_path = dir.path()},
       dir.path() + ": cannot open the reference document: Is a directory",
       {}},
      {"no sentence", {.input_path = empty}, empty + ": no sentence found in the document", {}},
      {"no sentence in the reference",
       {.input_path = kaffee, .reference_path = empty},
       empty + ": no sentence found in the reference document",
       {}},
      {"a path too long",
       {.input_path = std::string(1024, 'x')},
       "a path given is longer than 1023 bytes",
       {}},
      {"the best sentence below -s",
       {.input_path = kaffee, .min_relevance = 101},
       "",
       {kaffee + ": empty summary: the best sentence's relevance is 100 %, below the minimum "
                 "of 101 % (-s)"}},
      {"the document below -d",
       {.input_path = kaffee,
        .reference_path = handel,
        .min_relevance = 0,
        .min_doc_relevance = 45},
       "",
       {kaffee + ": empty summary: the document's relevance is 44 %, below the minimum of 45 % "
                 "(-d)"}},
      {"both below",
       {.input_path = kaffee,
        .reference_path = handel,
        .min_relevance = 36,
        .min_doc_relevance = 45},
       "",
       {kaffee + ": empty summary: the best sentence's relevance is 35 %, below the minimum of "
                 "36 % (-s); the document's relevance is 44 %, below the minimum of 45 % (-d)"}},
      {"the best sentences too long and fewer than asked reach -s",
       {.input_path = blocks},
       "",
       {too_long, few}},
      {"the same without relevance lines", {.input_path = blocks, .quiet = 1}, "", {too_long, few}},
      {"one of each",
       {.input_path = blocks, .min_relevance = 100},
       "",
       {blocks + ": 1 of the best sentences is longer than 4000 characters and is not printed",
        blocks + ": only 1 sentence reaches the minimum relevance of 100 % (-s)"}},
      {"as many reach -s as asked", {.input_path = blocks, .amount = 2}, "", {too_long}},
      {"percent mode asks for its count of sentences, 2 of 10",
       {.input_path = blocks, .percent_mode = 1, .amount = 20},
       "",
       {too_long}},
      {"and 3 of 10", {.input_path = blocks, .percent_mode = 1, .amount = 30}, "", {too_long, few}},
      {"all reach -s", {.input_path = blocks, .min_relevance = 0}, "", {too_long}},
      {"document order, where -s plays no part",
       {.input_path = blocks, .original_order = 1},
       "",
       {}},
      // The reserve of 21 bytes is checked before each byte of a sentence.
      {"a sentence that just fits",
       {.input_path = one, .out_size = static_cast<int32_t>(sentence.size()) + 20, .quiet = 1},
       "",
       {}},
      {"a sentence one byte too long",
       {.input_path = one, .out_size = static_cast<int32_t>(sentence.size()) + 19, .quiet = 1},
       "",
       {one + ": the summary is cut short at the " + std::to_string(sentence.size() + 19) +
        "-byte limit of the output"}},
      {"an HTML paragraph one byte too long",
       {.input_path = one,
        .out_size = 3 + static_cast<int32_t>(sentence.size()) + 19,
        .html_output = 1},
       "",
       {one + ": the summary is cut short at the " + std::to_string(sentence.size() + 22) +
        "-byte limit of the output"}},
  };
  for (const Case& c : cases) {
    const SummarizeOutcome outcome = call_summarize(c.call);
    EXPECT_EQ(outcome.diagnostics.failure, c.failure) << c.name;
    EXPECT_EQ(outcome.diagnostics.notes, c.notes) << c.name;
    // A failure leaves its message; a failed threshold leaves the buffer empty.
    EXPECT_EQ(outcome.result == -1 && !outcome.text.empty(), !c.failure.empty()) << c.name;
  }
}

// The count of percent mode goes back to the caller, which prints it; the pipeline
// itself prints nothing, also when a threshold then fails.
TEST(Summarize, ReportsThePercentBudgetWithoutPrintingIt) {
  const std::string kaffee = EXAMPLES + "kaffee.txt";
  struct Case {
    SummarizeCall call;
    std::optional<int32_t> count;
  };
  const Case cases[] = {
      {{.input_path = kaffee, .percent_mode = 1, .amount = 30}, 6},
      {{.input_path = kaffee, .percent_mode = 1, .amount = 4}, 0},
      {{.input_path = kaffee, .percent_mode = 1, .amount = 30, .min_relevance = 101}, 6},
      {{.input_path = kaffee, .percent_mode = 1, .amount = 0}, std::nullopt},
      {{.input_path = kaffee, .amount = 30}, std::nullopt},
      {{.input_path = EXAMPLES + "missing.txt", .percent_mode = 1, .amount = 30}, std::nullopt},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    const SummarizeOutcome outcome = call_summarize(c.call);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(outcome.report.percent_count, c.count) << c.call.amount;
  }
}

// The relevance lines of a summary that is not quiet, one for each sentence written.
std::vector<int32_t> relevance_of_sentences(const std::string& text) {
  std::vector<int32_t> relevance;
  std::istringstream lines(text);
  std::optional<int32_t> last;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, std::regex("-?[0-9]+ %"))) {
      last = std::stoi(line);
    } else if (!line.empty() && last) {
      relevance.push_back(*last);
    }
  }
  return relevance;
}

std::string joined(const std::vector<test::WrittenSentence>& written) {
  std::string text;
  for (const test::WrittenSentence& sentence : written) {
    text += (text.empty() ? "" : "\n\n") + sentence.text;
  }
  return text;
}

// The inspector sees exactly the Sentences written, in the order written, each with the
// relevance of its line; in document order too, with the relevance its score has.
TEST(Summarize, ShowsItsInspectorTheSentencesWritten) {
  const std::string kaffee = EXAMPLES + "kaffee.txt";
  const std::string lighthouses = EXAMPLES + "lighthouses.txt";
  for (const std::string& input : {kaffee, lighthouses}) {
    SCOPED_TRACE(input);
    const SummarizeOutcome quiet =
        call_summarize({.input_path = input, .amount = 6, .quiet = 1, .inspect = true});
    ASSERT_EQ(quiet.written.size(), 6u);
    EXPECT_EQ(joined(quiet.written), quiet.text);

    const SummarizeOutcome ranked =
        call_summarize({.input_path = input, .amount = 6, .inspect = true});
    std::vector<int32_t> relevance;
    for (const test::WrittenSentence& sentence : ranked.written) {
      relevance.push_back(sentence.relevance);
    }
    EXPECT_EQ(relevance, relevance_of_sentences(ranked.text));
    EXPECT_EQ(ranked.written, quiet.written);

    const SummarizeOutcome in_order =
        call_summarize({.input_path = input, .amount = 6, .original_order = 1, .inspect = true});
    EXPECT_EQ(joined(in_order.written), in_order.text);
    ASSERT_EQ(in_order.written.size(), 6u);
    for (const test::WrittenSentence& sentence : in_order.written) {
      const auto same = std::find_if(quiet.written.begin(), quiet.written.end(),
                                     [&](const auto& w) { return w.text == sentence.text; });
      ASSERT_NE(same, quiet.written.end()) << sentence.text;
      EXPECT_EQ(sentence.relevance, same->relevance) << sentence.text;
    }
  }
}

// A summary that fails a threshold still shows its inspector the Document, with no
// Sentence; a failure before that does not call it.
TEST(Summarize, ShowsItsInspectorAnEmptySummaryButNoFailure) {
  const SummarizeOutcome below = call_summarize(
      {.input_path = EXAMPLES + "kaffee.txt", .min_relevance = 101, .inspect = true});
  EXPECT_TRUE(below.inspected);
  EXPECT_TRUE(below.written.empty());
  const SummarizeOutcome missing =
      call_summarize({.input_path = EXAMPLES + "missing.txt", .inspect = true});
  EXPECT_FALSE(missing.inspected);
}

// The last sentence cut at the buffer is shown with the bytes that fit: all but the
// reserve of 21 bytes, the terminator's byte among them.
TEST(Summarize, ShowsItsInspectorTheBytesOfACutSentence) {
  const std::string one = GOLDEN + "one_sentence.txt";
  const std::string sentence = "Nur ein einziger Satz steht in dieser Datei.";
  const SummarizeOutcome cut =
      call_summarize({.input_path = one,
                      .out_size = static_cast<int32_t>(sentence.size()) + 15,
                      .quiet = 1,
                      .inspect = true});
  ASSERT_EQ(cut.written.size(), 1u);
  EXPECT_EQ(cut.written[0].text, sentence.substr(0, sentence.size() + 15 - 20));
  EXPECT_EQ(cut.written[0].full_length, test::read_file(one).find('\n'));
  EXPECT_EQ(cut.text, cut.written[0].text);
}

// An input open in a stream is read as the file of that name would be, text mode
// included; a stream without a descriptor cannot reach a converter.
TEST(Summarize, ReadsTheInputFromAnOpenStream) {
  test::TempDir dir;
  const std::string kaffee = test::read_file(EXAMPLES + "kaffee.txt");
  const std::string text_mode = "Ein Satz steht hier.\r\n\r\nNoch ein Satz.\x1a Nicht mehr.";
  const std::string markup = "<p>Ein Satz &amp; mehr.<p>Noch einer hier.";
  for (const auto& [name, bytes] :
       {std::pair{"k.txt", kaffee}, {"t.txt", text_mode}, {"m.htm", markup}}) {
    const std::string path = dir.write(name, bytes);
    const SummarizeOutcome from_file = summarize_all({.input_path = path});
    const SummarizeOutcome from_stream =
        summarize_all({.input_path = std::string("memory/") + name, .input_bytes = bytes});
    EXPECT_EQ(from_stream.result, 0) << name;
    EXPECT_EQ(from_stream.text, from_file.text) << name;
  }
  const SummarizeOutcome pdf = summarize_all({.input_path = "memory.pdf", .input_bytes = "%PDF"});
  EXPECT_EQ(pdf.result, -1);
  EXPECT_EQ(pdf.diagnostics.failure, "memory.pdf: its bytes cannot be handed to its converter");
}

}  // namespace
}  // namespace varneth
