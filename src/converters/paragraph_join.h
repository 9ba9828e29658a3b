// SPDX-License-Identifier: MIT
// Joining the lines of one paragraph into one line of text, Windows-1252 bytes.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace varneth::convert {

// What a document writes within its lines, where no line end breaks them, of the
// words that it breaks at a hyphen at a line end: whether it writes them as compounds
// with their hyphen ("package-version", "non-standard") or as one word. Each word in
// lower-case letters, without the hyphen.
struct HyphenVocabulary {
  std::unordered_set<std::string> wanted;     // the words broken at line ends
  std::unordered_set<std::string> compounds;  // of them, those written with the hyphen
  std::unordered_set<std::string> words;      // and those written without it
};

// Adds the word that `line` breaks at a hyphen at its end and `next` goes on with to
// the wanted ones, if it breaks one.
void want_broken_word(HyphenVocabulary& vocabulary, const std::string& line,
                      const std::string& next);

// Takes note of the wanted words in `line`, but for its last word, which a line end
// may have broken.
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
