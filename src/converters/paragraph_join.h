// SPDX-License-Identifier: MIT
// Joining the lines of one paragraph into one line of text, Windows-1252 bytes.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace varneth::convert {

// The words that a document writes within its lines, where no line end breaks them:
// which hyphenated compounds it holds ("package-version", "non-standard") and which
// words. Letters in lower case; a compound is the letters on either side of one
// hyphen.
struct HyphenVocabulary {
  std::unordered_set<std::string> compounds;
  std::unordered_set<std::string> words;
};

// Adds the words of `line` but its last, which a line end may have broken.
void learn_words(HyphenVocabulary& vocabulary, const std::string& line);

// Joins `lines` with single spaces. A word hyphenated at a line end is rejoined: a
// soft hyphen (0xAD) at the end always, a '-' after a letter when the next line starts
// with a lower-case letter or both parts are capitals ("OP-" "TIONAL"); a '-' after a
// letter before a capital is a compound and keeps its hyphen, without a space
// ("Shell-" "Befehle"). Runs of spaces become one, leading and trailing spaces and
// the remaining soft hyphens go. With a `vocabulary`, a '-' before a lower-case letter
// stays, without a space, where the document writes the compound with its hyphen
// elsewhere and never the word without it: a break at a hyphen of its own.
std::string join_lines(const std::vector<std::string>& lines,
                       const HyphenVocabulary* vocabulary = nullptr);

}  // namespace varneth::convert
