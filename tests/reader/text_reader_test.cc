// SPDX-License-Identifier: MIT
#include "reader/text_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "reader/reader_support.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

using namespace std::string_literals;
using Sentences = std::vector<std::string>;

// Checks how plain text is split into sentences, and when reading fails. Most tests list inputs
// with the sentences they must give and pass them to expect_sentences, which reads the bytes
// through the test support as a text file. The limit tests build long inputs and compute the
// expected cut from the same strings. The failure test calls read_text itself, because it needs
// real paths and the diagnostics.
struct Case {
  std::string text;
  Sentences sentences;
};

// The result must be 1 for every input, even for an empty one that gives no sentence, and plain
// text must leave the title unset.
void expect_sentences(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const test::ReadResult read = test::read_bytes(test::ReaderKind::text, c.text);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.sentences, c.sentences) << c.text.substr(0, 80);
    EXPECT_EQ(read.title, std::nullopt);
  }
}

TEST(TextReader, EndsSentencesAtFullStopsExclamationsAndEmptyLines) {
  // Each line feed turns into one blank, so a sentence ended by an empty line keeps two blanks at
  // its end. Further full stops after the first are dropped, as in "Hello...". A piece as short as
  // "x." gives no sentence, while "Ab." does.
  expect_sentences({
      {"Erster Satz. Zweiter Satz!", {"Erster Satz.", "Zweiter Satz!"}},
      {"Ist das so? Ja: gut; klar.", {"Ist das so? Ja: gut; klar."}},
      {"Zeile eins\nZeile zwei", {"Zeile eins Zeile zwei"}},
      {"Zeile eins\n\nZeile zwei", {"Zeile eins  ", "Zeile zwei"}},
      {"Zeile eins\n \t\r\nZeile zwei", {"Zeile eins  ", "Zeile zwei"}},
      {"Zeile eins\r\n\r\nZeile zwei", {"Zeile eins  ", "Zeile zwei"}},
      {"Zeile eins\r\rZeile zwei", {"Zeile eins Zeile zwei"}},   // a lone CR is a blank
      {"Zeile eins \n Zeile zwei", {"Zeile eins  Zeile zwei"}},  // a line feed ends a run
      {"Hello... World.", {"Hello.", "World."}},
      {"Dr. Meier kommt. Am 3. Mai.", {"Dr. Meier kommt.", "Am 3. Mai."}},
      {"Wir nutzen Yahoo! Gut.", {"Wir nutzen Yahoo! Gut."}},
      {"Es kam J. R. Smith. Er ging.", {"Es kam J. R. Smith.", "Er ging."}},
      {"Er ging.Sie kam.", {"Er ging.", "Sie kam."}},  // no look-ahead here
      {"  \n\n  Ab.  ", {"Ab."}},
      {"Erster Satz. Wir treffen uns am 3.", {"Erster Satz.", "Wir treffen uns am 3."}},
      {"<p>Kein &amp; HTML.", {"<p>Kein &amp; HTML."}},
      {"Eins\0zwei drei."s, {"Eins\0zwei drei."s}},
      {"Eins zwei.\x1a Drei vier.", {"Eins zwei."}},
      {"\xC4rger \xFC"
       "ber \xF6l.",
       {"\xC4rger \xFC"
        "ber \xF6l."}},
      {"x.", {}},
      {"", {}},
  });
}

TEST(TextReader, StopsAfterTheBoundaryLimit) {
  std::string text;
  Sentences expected;
  for (int i = 1; i <= 6000; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "Satz %04d hier.", i);
    text += line;
    text += '\n';
    // Sentences up to number 5001 are expected; the other 999 lines of the text must leave no
    // trace in the result.
    if (i <= 5001) expected.push_back(line);
  }
  expect_sentences({{text, expected}});
}

TEST(TextReader, StopsWhenThePendingTextReachesItsLimit) {
  std::string blocks;
  while (blocks.size() < 120000) blocks += "ab ";
  // With its full stop this is 99999 characters, which still fits, so reading goes on to the next
  // sentence. One more x fills the 99999 places before the full stop is reached: the text is cut
  // there and "Noch" is not read. The run of "ab " blocks is likewise cut after 99999 characters,
  // which is 33333 whole blocks.
  const std::string almost(99998, 'x');
  expect_sentences({
      {blocks, {blocks.substr(0, 99999)}},
      {almost + ". Noch ein Satz", {almost + ".", "Noch ein Satz"}},
      {almost + "x. Noch", {almost + "x"}},
  });
}

TEST(TextReader, FailsOnlyWithoutAFile) {
  test::TempDir dir;
  const std::string directory = dir.path() + "/folder.txt";
  // Without the directory the last case would meet a missing path and test the same failure as the
  // case before it.
  ASSERT_TRUE(std::filesystem::create_directory(directory));
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},  // nothing to say why: there is no file
      {dir.path() + "/missing.txt", ": cannot open: No such file or directory"},
      {directory, ": cannot open: Is a directory"},
  };
  for (const auto& [path, failure] : cases) {
    // A new Document and new Diagnostics for each path keep the outcome of one case out of the
    // next.
    auto document = std::make_unique<Document>();
    document->path = path;
    Diagnostics diagnostics;
    EXPECT_EQ(read_text(*document, nullptr, &diagnostics), 0) << path;
    EXPECT_EQ(document->sentences, nullptr);
    EXPECT_EQ(document->sentence_count, 0);
    // The message begins with the path as given. The empty path is the exception: it returns 0 as
    // well but leaves the message empty.
    EXPECT_EQ(diagnostics.failure, failure.empty() ? "" : path + failure);
  }
}

}  // namespace
}  // namespace varneth
