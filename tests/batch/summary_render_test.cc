// SPDX-License-Identifier: MIT
// A document's result as `varneth` prints it: the JSON object's shape and values, and
// the text layout, for made, empty and failed summaries.
#include "batch/summary_render.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "library/library_test_env.h"

namespace varneth::test {
namespace {

using batch::Rendered;

// Four English sentences, twice as many as summary_of asks for, so that the library has to choose.
const std::string DOCUMENT =
    "The harbour master counted the ships that came in before the storm. Fishermen mended "
    "their nets on the quay while the gulls watched them. A lighthouse keeper wrote the "
    "weather into his book every evening. The old ferry crossed the bay twice a day.\n";

// Runs the real library on a text in memory, read as a .txt document. The status is not checked
// here, because some tests want a failed summary; the tests that need a good one assert VARNETH_OK
// or the sentence count themselves.
SummaryPtr summary_of(const std::string& text, int32_t min_relevance = 50) {
  varneth_options* options = varneth_options_new();
  varneth_options_set_sentences(options, 2);
  varneth_options_set_min_relevance(options, min_relevance);
  SummaryPtr summary(varneth_summarize_buffer(text.data(), text.size(), ".txt", options));
  // The options are needed only for the call above; the summary outlives them and is owned by the
  // returned pointer.
  varneth_options_free(options);
  return summary;
}

// Takes an ordered_json because that type keeps the keys in the order of the text. A plain
// nlohmann::json sorts them, and the comparisons with KEYS would then say nothing about the
// printed order.
std::vector<std::string> keys_of(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// Successes and failures have the same keys in the same order, so a reader finds each one whatever
// the outcome. path_hex is left out because it appears only for a path that is not valid UTF-8.
const std::vector<std::string> KEYS = {"path",      "ok",    "language", "encoding",
                                       "sentences", "notes", "error"};

TEST(SummaryRender, JsonOfASummaryHasItsSentencesInOrder) {
  const SummaryPtr summary = summary_of(DOCUMENT);
  ASSERT_EQ(varneth_summary_status(summary.get()), VARNETH_OK);
  const Rendered rendered = batch::render_json("docs/a.txt", summary.get());
  EXPECT_TRUE(rendered.ok);
  EXPECT_EQ(rendered.err, "");
  ASSERT_TRUE(rendered.out.ends_with("}\n"));
  // find gives the first line feed, so this proves that the closing one is the only one: one
  // object is one line, even if a sentence or path had a break in it.
  EXPECT_EQ(rendered.out.find('\n'), rendered.out.size() - 1);
  const auto object = nlohmann::ordered_json::parse(rendered.out);
  EXPECT_EQ(keys_of(object), KEYS);
  EXPECT_EQ(object["path"], "docs/a.txt");
  EXPECT_EQ(object["ok"], true);
  EXPECT_EQ(object["language"], "en");
  EXPECT_EQ(object["encoding"], varneth_summary_encoding(summary.get()));
  EXPECT_TRUE(object["error"].is_null());
  // No notes is an empty array, not null, while the missing error above is null.
  EXPECT_EQ(object["notes"], nlohmann::ordered_json::array());
  ASSERT_EQ(object["sentences"].size(), varneth_summary_count(summary.get()));
  for (std::size_t i = 0; i < object["sentences"].size(); ++i) {
    const auto& sentence = object["sentences"][i];
    EXPECT_EQ(keys_of(sentence), (std::vector<std::string>{"text", "relevance", "position"}));
    EXPECT_EQ(sentence["text"], varneth_summary_text(summary.get(), i));
    EXPECT_EQ(sentence["relevance"], varneth_summary_relevance(summary.get(), i));
    EXPECT_EQ(sentence["position"], varneth_summary_position(summary.get(), i));
  }
}

TEST(SummaryRender, JsonOfAFailureHasNullsWhereNothingApplies) {
  // An empty text makes the library return a summary object that holds an error, so render_json
  // can still read the message from it.
  const SummaryPtr failed = summary_of("");
  const Rendered rendered = batch::render_json("empty.txt", failed.get());
  EXPECT_FALSE(rendered.ok);
  const auto object = nlohmann::ordered_json::parse(rendered.out);
  EXPECT_EQ(keys_of(object), KEYS);
  EXPECT_EQ(object["ok"], false);
  EXPECT_TRUE(object["language"].is_null());
  EXPECT_TRUE(object["encoding"].is_null());
  EXPECT_EQ(object["sentences"], nlohmann::ordered_json::array());
  EXPECT_EQ(object["error"], varneth_summary_error(failed.get()));
  // The line before would also pass if both messages were empty.
  EXPECT_NE(object["error"], "");

  // A folder that can't be read has no summary at all, so this function takes the message itself
  // and still has to give the full set of keys.
  const auto walk = nlohmann::ordered_json::parse(
      batch::render_json_failure("dir", "dir: cannot read the folder: Permission denied").out);
  EXPECT_EQ(keys_of(walk), KEYS);
  EXPECT_EQ(walk["ok"], false);
  EXPECT_EQ(walk["error"], "dir: cannot read the folder: Permission denied");
}

TEST(SummaryRender, JsonOfAPathThatIsNoUtf8HasReplacementCharacters) {
  const SummaryPtr summary = summary_of(DOCUMENT);
  const Rendered rendered = batch::render_json("caf\xe9.txt", summary.get());
  const auto object = nlohmann::ordered_json::parse(rendered.out);
  EXPECT_EQ(object["path"], "caf\xef\xbf\xbd.txt");
  // The replacement character in path can't be turned back into the byte it stands for. Here two
  // hex digits stand for each byte: 63 61 66 is "caf" and e9 is the invalid one.
  EXPECT_EQ(object["path_hex"], "636166e92e747874");  // the bytes, for a host to open it
  EXPECT_FALSE(nlohmann::ordered_json::parse(batch::render_json("docs/a.txt", summary.get()).out)
                   .contains("path_hex"));
}

TEST(SummaryRender, TextHasEachSentenceAfterItsRelevanceLine) {
  const SummaryPtr summary = summary_of(DOCUMENT);
  // Has to stop the test on failure, since the expected text below reads sentences 0 and 1. It has
  // an empty line between the two sentences and none after the last.
  ASSERT_EQ(varneth_summary_count(summary.get()), 2u);
  const Rendered rendered = batch::render_text(summary.get());
  const std::string expected = std::to_string(varneth_summary_relevance(summary.get(), 0)) +
                               " %\n" + varneth_summary_text(summary.get(), 0) + "\n\n" +
                               std::to_string(varneth_summary_relevance(summary.get(), 1)) +
                               " %\n" + varneth_summary_text(summary.get(), 1) + "\n";
  EXPECT_EQ(rendered.out, expected);
  EXPECT_EQ(rendered.err, "");
  EXPECT_TRUE(rendered.ok);
}

TEST(SummaryRender, TextOfAnEmptyOrFailedSummaryIsOnStandardError) {
  // A minimum of 101 leaves no sentence, yet the status stays VARNETH_OK and a single note gives
  // the reason. So ok is true, and the note goes to err to keep out empty.
  const SummaryPtr empty = summary_of(DOCUMENT, 101);
  ASSERT_EQ(varneth_summary_status(empty.get()), VARNETH_OK);
  ASSERT_EQ(varneth_summary_note_count(empty.get()), 1u);
  const Rendered none = batch::render_text(empty.get());
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, std::string("varneth: ") + varneth_summary_note(empty.get(), 0) + "\n");

  // Same layout on standard error as the note above; only ok tells the failure from the empty
  // summary.
  const SummaryPtr failed = summary_of("");
  const Rendered failure = batch::render_text(failed.get());
  EXPECT_FALSE(failure.ok);
  EXPECT_EQ(failure.out, "");
  EXPECT_EQ(failure.err, std::string("varneth: ") + varneth_summary_error(failed.get()) + "\n");
}

}  // namespace
}  // namespace varneth::test
