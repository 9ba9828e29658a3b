// SPDX-License-Identifier: MIT
#include "summary/summary_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_documents.h"

namespace varneth {
namespace {

using test::make_scored_document;
using test::SentenceSetup;

// Tests how a scored document is written out as a summary, in plain text or HTML, in single bytes
// or UTF-8. A Fixture describes the input; write() builds the document and the reference from it,
// calls write_summary on a guarded buffer and returns result, text and report as a Written. Ranked
// output goes from the best score down and applies relevance thresholds, while document order
// keeps the input's sequence and ignores them. The tests of full buffers rest on one rule: room is
// counted in characters, and a sentence stops growing once fewer than 21 are left.
struct Written {
  int32_t result;
  std::string text;
  OutputReport report = {};
};

// The input's Sentences, which of them are chosen, the reference's anchors `lo` and
// `q`, its score, and the input's score (without a reference the two are equal).
struct Fixture {
  std::vector<SentenceSetup> sentences;
  std::vector<int> chosen;
  int32_t lo, q, ref_score;
  // 0 means none given: write() then uses the reference's score, so a Fixture cannot ask for an
  // input score of exactly 0.
  int32_t input_score = 0;
  // May be shorter than `sentences`, but not longer, as write() uses its positions to index the
  // Sentences.
  std::vector<std::string> characters = {};  // each Sentence's, in UTF-8; "" for none
};

Written write(const Fixture& fixture, OutputOptions options, int32_t out_size = 64000) {
  auto document = make_scored_document(fixture.sentences);
  const auto all = test::sentences_of(*document);
  for (int index : fixture.chosen) all[static_cast<std::size_t>(index)]->chosen = 1;
  for (std::size_t i = 0; i < fixture.characters.size(); ++i) {
    all[i]->characters = fixture.characters[i];
  }
  Document ref{};
  ref.min_score = fixture.lo;
  ref.max_score = fixture.q;
  ref.score = fixture.ref_score;
  document->score = fixture.input_score != 0 ? fixture.input_score : fixture.ref_score;
  // UTF-8 needs up to UTF8_MAX_LENGTH bytes for each character.
  const auto capacity = static_cast<std::size_t>(out_size) * (options.utf8 ? UTF8_MAX_LENGTH : 1);
  // The bytes past `capacity` stay 'X' as a guard: the check after the call reads the first of
  // them, so a write that runs over the end shows up there.
  std::vector<char> buffer(capacity + 64, 'X');
  // When nothing is written the length stays 0, and the terminator check below reads this byte.
  buffer[0] = '\0';
  OutputBuffer out{buffer.data(), 0, static_cast<int32_t>(capacity)};
  OutputReport report;
  const int32_t result = write_summary(*document, ref, options, out, out_size, &report);
  EXPECT_EQ(buffer[static_cast<std::size_t>(out.length)], '\0');
  // Strictly less, because the terminating NUL needs a byte within the capacity too.
  EXPECT_LT(out.length, static_cast<int32_t>(capacity));
  EXPECT_EQ(buffer[capacity], 'X') << "written past the buffer";
  // Built from the length and not up to a NUL, so a text with NUL bytes inside comes back whole.
  return {result, std::string(out.data, static_cast<std::size_t>(out.length)), report};
}

OutputOptions ranked(int32_t n, int32_t min_relevance = 50, int32_t min_doc = 5) {
  return {.n = n, .min_relevance = min_relevance, .min_doc_relevance = min_doc};
}

OutputOptions in_utf8(OutputOptions options) {
  options.utf8 = true;
  return options;
}

// Scores on the scale lo = 100000 (100 %) to q = 200000 (0 %).
const std::vector<SentenceSetup> THREE = {
    {"Der erste Satz.", 100000}, {"Der zweite Satz.", 127000}, {"Der dritte Satz.", 150000}};

// Relevance is the score's distance from `q` in percent of the distance from `lo` to `q`: 127000
// gives (200000 - 127000) * 100 / 100000 = 73, and 250000 gives -50. The document's own relevance
// puts the reference's score in place of `lo`, so 150000 against 100000 gives 50. Where the two
// ends coincide there is nothing to divide by, and the relevance is 1000000.
TEST(SummaryOutput, WritesRankedSentencesWithTheirRelevance) {
  struct Case {
    const char* name;
    Fixture fixture;
    OutputOptions options;
    Written expected;
  };
  // In ranked output a Sentence that is not chosen, or has more than 4000 units, still gets its
  // relevance line but no text. The blank line after a printed text is dropped at the end of the
  // output, while the line feed of a relevance line stays.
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
  // The second Sentence is met first and printed. The first then has the score just passed, so it
  // gets its relevance line but no text, although it is chosen.
  EXPECT_EQ(write(fixture, ranked(2)).text, "100 %\nDer zweite Satz.\n\n100 %\n");
  EXPECT_EQ(
      write(fixture, {.n = 2, .min_relevance = 50, .min_doc_relevance = 5, .original_order = 1})
          .text,
      "Der erste Satz.\n\nDer zweite Satz.");
}

TEST(SummaryOutput, WritesDocumentOrderWithoutThresholds) {
  // The order of the indexes has no effect: they only set marks, and the output follows the
  // Sentences' places in the document.
  const Fixture fixture{THREE, {2, 0}, 100000, 200000, 100000};
  // Ranked output would fail with these thresholds, as the best relevance is 100; document order
  // must return 0 all the same.
  const OutputOptions strict{
      .n = 5, .min_relevance = 101, .min_doc_relevance = 101, .original_order = 1};
  const Written written = write(fixture, strict);
  EXPECT_EQ(written.result, 0);
  EXPECT_EQ(written.text, "Der erste Satz.\n\nDer dritte Satz.");

  // The length limit holds in document order too: 4001 units are left out without even a
  // separator, while 4000 are printed.
  const Fixture too_long{{{std::string(4001, 'a'), 1}, {"Kurz und gut.", 2}}, {0, 1}, 1, 2, 1};
  EXPECT_EQ(write(too_long, strict).text, "Kurz und gut.");
  const Fixture longest{{{std::string(4000, 'a'), 1}, {"Kurz und gut.", 2}}, {0, 1}, 1, 2, 1};
  EXPECT_EQ(write(longest, strict).text, std::string(4000, 'a') + "\n\nKurz und gut.");
}

// What keeps Sentences out of a ranked summary, as its caller explains it: the nodes at
// or above the threshold that the walk passes over for a text of more than 4000
// characters (units, whatever their UTF-8 takes), the nodes that reach the threshold
// in the whole list, and the chosen Sentences below it.
TEST(SummaryOutput, CountsWhatKeepsSentencesOutOfARankedSummary) {
  // The relevances are 100, 90, 80, 40 and 30. At threshold 50 three nodes reach it, two of them
  // are too long, and the chosen 40 and 30 fall below it, which gives 2, 3, 2.
  const Fixture two_long{{{std::string(4001, 'b'), 100000},
                          {std::string(4001, 'c'), 110000},
                          {"Kurz eins.", 120000},
                          {"Kurz zwei.", 160000},
                          {"Kurz drei.", 170000}},
                         {2, 3, 4},
                         100000,
                         200000,
                         100000};
  // The relevances are 100 and 90. A budget of one is spent on the first, so the walk never meets
  // the long one, which still counts as reaching the threshold.
  const Fixture short_first{
      {{"Kurz eins.", 100000}, {std::string(4001, 'b'), 110000}}, {0}, 100000, 200000, 100000};
  // Each ł takes two bytes, so a limit measured in bytes would reject these 4000 characters.
  std::string ells;
  for (int i = 0; i < 4000; ++i) ells += "ł";
  const Fixture characters{{{std::string(4000, 'l'), 100000}, {std::string(4001, 'l'), 110000}},
                           {0},
                           100000,
                           200000,
                           100000,
                           0,
                           {ells, ells + "ł"}};
  struct Case {
    const char* name;
    const Fixture& fixture;
    OutputOptions options;
    int32_t too_long, reaching, chosen_below;
  };
  // A long Sentence takes nothing from the budget: with n = 1 and threshold 0 the walk passes both
  // long ones, prints "Kurz eins." and stops, which gives 2 too long while 5 reach the threshold.
  const Case cases[] = {
      {"two long ones at the top, two chosen below", two_long, ranked(5), 2, 3, 2},
      {"only the long ones at or above the threshold count", two_long, ranked(5, 95), 1, 1, 3},
      {"quiet counts the same", two_long, {.n = 5, .min_relevance = 50, .quiet = 1}, 2, 3, 2},
      {"the walk passes them before its budget is spent", two_long, ranked(1, 0), 2, 5, 0},
      {"the walk ends at its budget before a long one", short_first, ranked(1, 0), 0, 2, 0},
      {"4000 characters in 8000 bytes fit, 4001 do not", characters, in_utf8(ranked(2)), 1, 2, 0},
      {"document order counts nothing",
       two_long,
       {.n = 5, .min_relevance = 50, .original_order = 1},
       0,
       0,
       0},
      {"a failed threshold counts nothing", two_long, ranked(5, 101), 0, 0, 0},
  };
  for (const Case& c : cases) {
    const OutputReport report = write(c.fixture, c.options).report;
    EXPECT_EQ(report.too_long, c.too_long) << c.name;
    EXPECT_EQ(report.reaching, c.reaching) << c.name;
    EXPECT_EQ(report.chosen_below, c.chosen_below) << c.name;
  }
  EXPECT_EQ(write(characters, in_utf8(ranked(2))).text, "100 %\n" + ells + "\n\n90 %\n");
}

TEST(SummaryOutput, WritesHtmlParagraphsWithEntities) {
  const Fixture fixture{
      {{"A & B <c> \"d\" 'e' `f`.", 100000}, {"Caf\xE9 \xA0 \xC6gir \xFF.", 150000}},
      {0, 1},
      100000,
      200000,
      100000};
  // The apostrophe and the backquote become the same entity as the double quote, and 0xA0 stays a
  // raw byte. HTML has no relevance lines or line feeds: the paragraph tags alone part the
  // Sentences.
  const std::string expected =
      "<p>A &amp; B &lt;c&gt; &quot;d&quot; &quot;e&quot; &quot;f&quot;.</p>"
      "<p>Caf&eacute; \xA0 &AElig;gir &yuml;.</p>";
  EXPECT_EQ(
      write(fixture, {.n = 2, .min_relevance = 50, .min_doc_relevance = 5, .html_output = 1}).text,
      expected);
  // The chosen Sentences already stand in score order, so document order must give the same HTML.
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
  // Without a relevance line all 40 bytes count for the text, and 20 letters go out before only 20
  // remain.
  EXPECT_EQ(
      write(fixture, {.n = 2, .min_relevance = 50, .min_doc_relevance = 5, .quiet = 1}, 40).text,
      std::string(20, 'a'));
  // The opening tag takes 3 and leaves 37, so 17 letters go out before only 20 remain.
  EXPECT_EQ(
      write(fixture, {.n = 2, .min_relevance = 50, .min_doc_relevance = 5, .html_output = 1}, 40)
          .text,
      "<p>" + std::string(17, 'a') + "</p>");
  // An entity is written whole or not at all. Each takes 5 bytes, so the room goes 37, 32, 27, 22,
  // 17, and a fifth is not started.
  const Fixture entities{{{std::string(30, '&'), 100000}}, {0}, 100000, 200000, 100000};
  EXPECT_EQ(
      write(entities, {.n = 1, .min_relevance = 50, .min_doc_relevance = 5, .html_output = 1}, 40)
          .text,
      "<p>&amp;&amp;&amp;&amp;</p>");
  // 20 is below the 21 needed, so not even the relevance line is written.
  EXPECT_EQ(write(fixture, ranked(2), 20).text, "");
}

// The units stand for the characters: Ł and ł for L and l, € for 0x80.
const Fixture POLISH{{{"L\xF3"
                       "dz \x80.",
                       100000},
                      {"Caf\xE9 \x81 l.", 150000}},
                     {0, 1},
                     100000,
                     200000,
                     100000,
                     0,
                     {"Łódz €.", "Café \u0081 ł."}};

TEST(SummaryOutput, WritesUtf8FromEachSentencesCharactersOrItsUnits) {
  const Fixture mapped{{{"Caf\xE9 \x80 \x81.", 100000}}, {0}, 100000, 200000, 100000};
  EXPECT_EQ(write(mapped, in_utf8(ranked(1))).text, "100 %\nCafé € \u0081.");
  EXPECT_EQ(write(POLISH, in_utf8(ranked(2))).text, "100 %\nŁódz €.\n\n50 %\nCafé \u0081 ł.");
  // Without UTF-8 the characters play no part: the units go out as they are, with L and l where
  // the characters have Ł and ł.
  EXPECT_EQ(write(POLISH, ranked(2)).text,
            "100 %\nL\xF3"
            "dz \x80.\n\n50 %\nCaf\xE9 \x81 l.");
}

// The room is counted in characters, so a cut falls where it falls in Windows-1252,
// and always between two characters.
TEST(SummaryOutput, CountsCharactersAndNeverCutsOne) {
  std::string ells, emoji;
  for (int i = 0; i < 50; ++i) {
    ells += "ł";
    emoji += "\U0001F600";
  }
  const Fixture fixture{{{std::string(50, 'l'), 100000}, {"Der zweite Satz.", 150000}},
                        {0, 1},
                        100000,
                        200000,
                        100000,
                        0,
                        {ells, ""}};
  // Needs a text of 50 characters of equal width, where size / 50 is the bytes of one: 2 for ł and
  // 4 for U+1F600.
  const auto first = [](const std::string& text, int characters) {
    return text.substr(0, static_cast<std::size_t>(characters) * (text.size() / 50));
  };
  // The relevance line leaves 34, and 14 characters bring that down to 20. They take 28 bytes, so
  // a count in bytes would stop after 7.
  EXPECT_EQ(write(fixture, in_utf8(ranked(2)), 40).text, "100 %\n" + first(ells, 14));
  EXPECT_EQ(write(fixture, in_utf8({.n = 2, .min_relevance = 50, .quiet = 1}), 40).text,
            first(ells, 20));
  Fixture wide = fixture;
  // Still 50 units, to match the 50 emoji that replace the characters.
  wide.sentences[0].text = std::string(50, '\x81');
  wide.characters[0] = emoji;
  EXPECT_EQ(write(wide, in_utf8({.n = 2, .min_relevance = 50, .quiet = 1}), 40).text,
            first(emoji, 20));
  // A whole sentence of ten characters and its separator leave 60 - 12 for the next.
  const Fixture two{{{std::string(10, 'l'), 100000}, {std::string(50, 'l'), 150000}},
                    {0, 1},
                    100000,
                    200000,
                    100000,
                    0,
                    {first(ells, 10), ells}};
  // Of the 48 left, 20 stay unused, so the second Sentence gets 28 characters.
  EXPECT_EQ(write(two, in_utf8({.n = 2, .min_relevance = 50, .quiet = 1}), 60).text,
            first(ells, 10) + "\n\n" + first(ells, 28));
}

// A buffer of fewer bytes than its characters may need in UTF-8 holds fewer of them:
// as many as it holds of UTF8_MAX_LENGTH bytes each.
TEST(SummaryOutput, NeverWritesPastTheBytesOfTheBuffer) {
  // Calls write_summary directly, because write() sizes its buffer for the longest UTF-8, so there
  // the bytes could not be the tighter limit.
  auto document = make_scored_document({{std::string(50, 'l'), 100000}});
  Sentence& sentence = *document->sentences;
  sentence.chosen = 1;
  std::string ells;
  for (int i = 0; i < 50; ++i) ells += "ł";
  sentence.characters = ells;
  const std::pair<int32_t, std::string> cases[] = {
      {64, ""},                       // 16 characters: no room for the reserve
      {160, ells.substr(0, 2 * 20)},  // 40 characters, as if out_size were 40
  };
  for (const auto& [capacity, expected] : cases) {
    std::vector<char> buffer(static_cast<std::size_t>(capacity) + 16, 'X');
    buffer[0] = '\0';
    OutputBuffer out{buffer.data(), 0, capacity};
    // The document serves as its own reference. `out_size` is far above what the buffer holds, so
    // the bytes set the limit: 160 / 4 = 40 characters, of which 20 stay unused.
    write_summary(*document, *document, in_utf8({.n = 1, .quiet = 1}), out, 64000);
    EXPECT_EQ(std::string(out.data, static_cast<std::size_t>(out.length)), expected) << capacity;
    EXPECT_EQ(buffer[static_cast<std::size_t>(capacity)], 'X') << "written past the buffer";
  }
}

// HTML in UTF-8 is ASCII: the character table's entity names, and a numeric reference
// for every other character beyond ASCII, the no-break space and € included.
TEST(SummaryOutput, WritesHtmlInUtf8WithNumericReferences) {
  // The unit for ł is a plain l, so only UTF-8 output can show U+0142, as 322 in decimal. The
  // second Sentence has no characters, so its 0x81 is mapped to U+0081, which is 129.
  const Fixture fixture{{{"A & \xE9 \xA0 \x80 l.", 100000}, {"Caf\xE9 \x81 '`.", 150000}},
                        {0, 1},
                        100000,
                        200000,
                        100000,
                        0,
                        {"A & é \u00A0 € ł.", ""}};
  const OutputOptions html{.n = 2, .min_relevance = 50, .html_output = 1};
  EXPECT_EQ(
      write(fixture, in_utf8(html)).text,
      "<p>A &amp; &eacute; &#160; &#8364; &#322;.</p><p>Caf&eacute; &#129; &quot;&quot;.</p>");
  // Without UTF-8, a unit with no entity name here, such as 0xA0, 0x80 or 0x81, goes out as the
  // raw byte.
  EXPECT_EQ(write(fixture, html).text,
            "<p>A &amp; &eacute; \xA0 \x80 l.</p><p>Caf&eacute; \x81 &quot;&quot;.</p>");
  // Each reference to € takes 7, so the room goes 37, 30, 23, 16, and a fourth is not started.
  const Fixture euros{{{std::string(30, '\x80'), 100000}}, {0}, 100000, 200000, 100000};
  EXPECT_EQ(write(euros, in_utf8(html), 40).text, "<p>&#8364;&#8364;&#8364;</p>");
}

}  // namespace
}  // namespace varneth
