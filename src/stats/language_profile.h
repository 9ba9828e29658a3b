// SPDX-License-Identifier: MIT
// The German and English language profiles, the optional German profile file, and
// the language choice that weights a Document with the profile of its language.
#pragma once

#include "common/records.h"

namespace varneth {

extern const BigramProfile GERMAN_PROFILE;
extern const BigramProfile ENGLISH_PROFILE;

// Fills `profile` from the profile file at `path`, read only, with `language` 0.
// Returns 1 when the file was opened (a short file fills only what it holds, the rest
// is zero; bytes beyond PROFILE_FILE_SIZE, in stats/profile_format.h, are ignored), 0
// when it was not or names a directory; on 0 `profile` is untouched.
int read_profile_file(const char* path, BigramProfile& profile);

// Subtracts `profile` from the Document's histogram and each Sentence's, keeping
// only excesses of at least 2. Returns 1.
int subtract_profile(Document& document, const BigramProfile& profile);

// Classes a Document that has at least one Sentence as German or English against
// `german` and the built-in English profile, records the choice in its profile's
// `language` and weights it with the built-in profile of that language. Returns 1.
int choose_language(Document& document, const BigramProfile& german);

}  // namespace varneth
