#include "summary/summary_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_documents.h"

namespace varneth {
namespace {

using test::make_scored_document;
using test::SentenceSetup;

struct Written {
  int32_t result;
  std::string text;
};

// The input's Sentences, which of them are chosen, the reference's anchors `lo` and
// `q`, its score, and the input's score (without a reference the two are equal).
struct Fixture {
  std::vector<SentenceSetup> sentences;
  std::vector<int> chosen;
  int32_t lo, q, ref_score;
  int32_t input_score = 0;
};

Written write(const Fixture& fixture, OutputOptions options, int32_t out_size = 64000) {
  auto document = make_scored_document(fixture.sentences);
  const auto all = test::sentences_of(*document);
  for (int index : fixture.chosen) all[static_cast<std::size_t>(index)]->chosen = 1;
  Document ref{};
  ref.min_score = fixture.lo;
  ref.max_score = fixture.q;
  ref.score = fixture.ref_score;
  document->score = fixture.input_score != 0 ? fixture.input_score : fixture.ref_score;
  std::vector<char> buffer(static_cast<std::size_t>(out_size) + 64, 'X');
  buffer[0] = '\0';
  OutputBuffer out{buffer.data(), 0};
  const int32_t result = write_summary(*document, ref, options, out, out_size);
  EXPECT_EQ(buffer[static_cast<std::size_t>(out.length)], '\0');
  EXPECT_LT(out.length, out_size);
  EXPECT_EQ(buffer[static_cast<std::size_t>(out_size)], 'X') << "written past the buffer";
  return {result, std::string(out.data, static_cast<std::size_t>(out.length))};
}

OutputOptions ranked(int32_t n, int32_t min_relevance = 50, int32_t min_doc = 5) {
  return {.n = n, .min_relevance = min_relevance, .min_doc_relevance = min_doc};
}

// Scores on the scale lo = 100000 (100 %) to q = 200000 (0 %).
const std::vector<SentenceSetup> THREE = {
    {"Der erste Satz.", 100000}, {"Der zweite Satz.", 127000}, {"Der dritte Satz.", 150000}};

TEST(SummaryOutput, WritesRankedSentencesWithTheirRelevance) {
  struct Case {
    const char* name;
    Fixture fixture;
    OutputOptions options;
    Written expected;
  };
  const Case cases[] = {
      {"best first with relevance lines",
       {THREE, {0, 1}, 100000, 200000, 100000},
       ranked(2),
       {0, "100 %\nDer erste Satz.\n\n73 %\nDer zweite Satz."}},
      {"quiet",
       {THREE, {0, 1}, 100000, 200000, 100000},
       {.n = 2, .min_relevance = 50, .min_doc_relevance = 5, .quiet = 1},
       {0, "Der erste Satz.\n\nDer zweite Satz."}},
      {"a relevance of exactly the threshold is printed",
       {THREE, {0, 1, 2}, 100000, 200000, 100000},
       ranked(3, 50),
       {0, "100 %\nDer erste Satz.\n\n73 %\nDer zweite Satz.\n\n50 %\nDer dritte Satz."}},
      {"one less is not",
       {THREE, {0, 1, 2}, 100000, 200000, 100000},
       ranked(3, 51),
       {0, "100 %\nDer erste Satz.\n\n73 %\nDer zweite Satz."}},
      {"a Sentence not chosen keeps its relevance line and the last line feed",
       {THREE, {0}, 100000, 200000, 100000},
       ranked(3),
       {0, "100 %\nDer erste Satz.\n\n73 %\n50 %\n"}},
      {"the best Sentence below the threshold fails the call",
       {THREE, {0}, 100000, 200000, 100000},
       ranked(1, 101),
       {-1, ""}},
      {"the document exactly at its threshold passes",
       {THREE, {0}, 100000, 200000, 100000, 150000},
       ranked(1, 50, 50),
       {0, "100 %\nDer erste Satz."}},
      {"the document one below fails",
       {THREE, {0}, 100000, 200000, 100000, 150000},
       ranked(1, 50, 51),
       {-1, ""}},
      {"a document score at the anchor has relevance 1000000",
       {THREE, {0}, 100000, 200000, 200000, 150000},
       ranked(1, 50, 999999),
       {0, "100 %\nDer erste Satz."}},
      {"no budget writes nothing", {THREE, {0}, 100000, 200000, 100000}, ranked(0), {0, ""}},
      {"no budget still applies the thresholds",
       {THREE, {0}, 100000, 200000, 100000},
       ranked(0, 101),
       {-1, ""}},
      {"one Sentence: the anchors coincide",
       {{{"Ein einziger Satz.", 40000}}, {0}, 40000, 40000, 40000},
       ranked(3),
       {0, "1000000 %\nEin einziger Satz."}},
      {"a negative relevance, printed when the threshold allows it",
       {{{"Gut und richtig.", 100000}, {"Schlecht und falsch.", 250000}},
        {0, 1},
        100000,
        200000,
        100000},
       ranked(2, -100),
       {0, "100 %\nGut und richtig.\n\n-50 %\nSchlecht und falsch."}},
      {"4000 bytes are printed, 4001 only get their relevance line",
       {{{std::string(4001, 'b'), 100000}, {std::string(4000, 'a'), 127000}},
        {0, 1},
        100000,
        200000,
        100000},
       ranked(2),
       {0, "100 %\n73 %\n" + std::string(4000, 'a')}},
      {"a text with NUL bytes is written whole",
       {{{std::string("Ein\0Satz.", 9), 100000}}, {0}, 100000, 200000, 100000},
       ranked(1),
       {0, std::string("100 %\nEin\0Satz.", 15)}},
  };
  for (const Case& c : cases) {
    const Written written = write(c.fixture, c.options);
    EXPECT_EQ(written.result, c.expected.result) << c.name;
    EXPECT_EQ(written.text, c.expected.text) << c.name;
  }
}

TEST(SummaryOutput, PassesOverAScoreEqualToTheOneBefore) {
  // Equal scores rank the later Sentence first.
  const Fixture fixture{
      {{"Der erste Satz.", 100000}, {"Der zweite Satz.", 100000}}, {0, 1}, 100000, 200000, 100000};
  EXPECT_EQ(write(fixture, ranked(2)).text, "100 %\nDer zweite Satz.\n\n100 %\n");
  EXPECT_EQ(
      write(fixture, {.n = 2, .min_relevance = 50, .min_doc_relevance = 5, .original_order = 1})
          .text,
      "Der erste Satz.\n\nDer zweite Satz.");
}

TEST(SummaryOutput, WritesDocumentOrderWithoutThresholds) {
  const Fixture fixture{THREE, {2, 0}, 100000, 200000, 100000};
  const OutputOptions strict{
      .n = 5, .min_relevance = 101, .min_doc_relevance = 101, .original_order = 1};
  const Written written = write(fixture, strict);
  EXPECT_EQ(written.result, 0);
  EXPECT_EQ(written.text, "Der erste Satz.\n\nDer dritte Satz.");

  const Fixture too_long{{{std::string(4001, 'a'), 1}, {"Kurz und gut.", 2}}, {0, 1}, 1, 2, 1};
  EXPECT_EQ(write(too_long, strict).text, "Kurz und gut.");
  const Fixture longest{{{std::string(4000, 'a'), 1}, {"Kurz und gut.", 2}}, {0, 1}, 1, 2, 1};
  EXPECT_EQ(write(longest, strict).text, std::string(4000, 'a') + "\n\nKurz und gut.");
}

TEST(SummaryOutput, WritesHtmlParagraphsWithEntities) {
  const Fixture fixture{
      {{"A & B <c> \"d\" 'e' `f`.", 100000}, {"Caf\xE9 \xA0 \xC6gir \xFF.", 150000}},
      {0, 1},
      100000,
      200000,
      100000};
  const std::string expected =
      "<p>A &amp; B &lt;c&gt; &quot;d&quot; &quot;e&quot; &quot;f&quot;.</p>"
      "<p>Caf&eacute; \xA0 &AElig;gir &yuml;.</p>";
  EXPECT_EQ(
      write(fixture, {.n = 2, .min_relevance = 50, .min_doc_relevance = 5, .html_output = 1}).text,
      expected);
  EXPECT_EQ(write(fixture, {.n = 2,
                            .min_relevance = 50,
                            .min_doc_relevance = 5,
                            .original_order = 1,
                            .html_output = 1})
                .text,
            expected);
}

TEST(SummaryOutput, CutsTheLastSentenceWhenTheBufferIsFull) {
  const std::string text(50, 'a');
  const Fixture fixture{
      {{text, 100000}, {"Der zweite Satz.", 150000}}, {0, 1}, 100000, 200000, 100000};
  // 40 bytes: the relevance line (6), then bytes while 21 remain (14), the separator.
  EXPECT_EQ(write(fixture, ranked(2), 40).text, "100 %\n" + std::string(14, 'a'));
  EXPECT_EQ(
      write(fixture, {.n = 2, .min_relevance = 50, .min_doc_relevance = 5, .quiet = 1}, 40).text,
      std::string(20, 'a'));
  EXPECT_EQ(
      write(fixture, {.n = 2, .min_relevance = 50, .min_doc_relevance = 5, .html_output = 1}, 40)
          .text,
      "<p>" + std::string(17, 'a') + "</p>");
  const Fixture entities{{{std::string(30, '&'), 100000}}, {0}, 100000, 200000, 100000};
  EXPECT_EQ(
      write(entities, {.n = 1, .min_relevance = 50, .min_doc_relevance = 5, .html_output = 1}, 40)
          .text,
      "<p>&amp;&amp;&amp;&amp;</p>");
  EXPECT_EQ(write(fixture, ranked(2), 20).text, "");
}

}  // namespace
}  // namespace varneth
