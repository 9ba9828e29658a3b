// SPDX-License-Identifier: MIT
// Real German and English prose that the built-in profiles were not built from is
// classed correctly, with the built-in German comparison profile and with one read
// from a profile file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/bigram_histogram.h"
#include "stats/language_profile.h"
#include "support/temp_dir.h"
#include "support/test_documents.h"

namespace varneth {
namespace {

// Each fixture is split into lines, and each line becomes one Sentence of a Document that is
// counted, normalised and then classed, in that order. The first test classes every file as a
// whole and line by line, against the built-in and the file-read German profile; the second puts
// an English profile in the German one's place.
const std::string SOURCE_DIR = VARNETH_SOURCE_DIR;

struct Fixture {
  const char* file;
  // 0 is German and 1 English, as choose_language leaves it in the Document's profile.
  int32_t language;
};

const Fixture FIXTURES[] = {
    {"history.de.txt", 0},
    {"history.en.txt", 1},
    {"faq.de.txt", 0},
    {"faq.en.txt", 1},
};

std::vector<std::string> lines_of(const std::string& file) {
  const std::string text = test::read_file(SOURCE_DIR + "/tests/stats/fixtures/" + file);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty lines are skipped, and text after the last newline is dropped: "a\n\nb" gives only "a".
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    if (end > start) lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The language chosen for a Document of the given Sentences.
int32_t language_of(const std::vector<std::string>& sentences, const BigramProfile& german) {
  // choose_language also weights the bins in place, so each call needs a freshly counted Document.
  auto document = test::make_document(sentences);
  count_bigrams(*document);
  normalize_profiles(*document);
  choose_language(*document, german);
  return document->profile.language;
}

BigramProfile profile_from_file(const std::string& source) {
  test::TempDir dir;
  const std::string path =
      dir.write("varneth.de", test::read_file(SOURCE_DIR + "/data/profiles/" + source));
  BigramProfile profile{};
  EXPECT_EQ(read_profile_file(path.c_str(), profile), 1);
  return profile;
}

TEST(Classification, ClassesWholeDocumentsAndEachSentence) {
  const BigramProfile german_file = profile_from_file("varneth.de");
  for (const Fixture& f : FIXTURES) {
    const std::vector<std::string> lines = lines_of(f.file);
    // Without this minimum an empty fixture would pass the loop below with nothing checked.
    ASSERT_GE(lines.size(), 8u) << f.file;
    EXPECT_EQ(language_of(lines, GERMAN_PROFILE), f.language) << f.file;
    EXPECT_EQ(language_of(lines, german_file), f.language) << f.file;
    for (const std::string& line : lines) {
      EXPECT_EQ(language_of({line}, GERMAN_PROFILE), f.language) << f.file << ": " << line;
      EXPECT_EQ(language_of({line}, german_file), f.language) << f.file << ": " << line;
    }
  }
}

TEST(Classification, AnEnglishComparisonProfileMakesEveryDocumentGerman) {
  const BigramProfile english_file = profile_from_file("varneth.en");
  for (const Fixture& f : FIXTURES) {
    // When the comparison profile equals the built-in English one, both similarities tie, and a
    // tie gives 0.
    EXPECT_EQ(language_of(lines_of(f.file), english_file), 0) << f.file;
  }
}

}  // namespace
}  // namespace varneth
