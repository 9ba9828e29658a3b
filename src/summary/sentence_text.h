// SPDX-License-Identifier: MIT
// A Sentence's text as a reader of the summary sees it: its own characters, whatever
// encoding its document was read in.
#pragma once

#include <cstddef>
#include <string>

#include "common/records.h"

namespace varneth {

// The characters of the Sentence, one for each unit of its `text`: its `characters`
// when it has them, else the Windows-1252 characters of its units.
std::u32string sentence_characters(const Sentence& sentence);

// The first `count` characters of the Sentence's text (all of them by default) in
// UTF-8, as a summary in UTF-8 prints them: a cut never splits a character.
std::string sentence_utf8(const Sentence& sentence, std::size_t count = std::string::npos);

}  // namespace varneth
