// SPDX-License-Identifier: MIT
// Sentence boundaries: whether the pending text of a reader ends a sentence at a
// possible end, and turning accepted text into the Document's next Sentence.
#pragma once

#include <cstdint>

#include "common/records.h"

namespace varneth {

// Offers a possible sentence end to the pending text [start, cursor), which needs one
// byte of room at `cursor`. Declines after an abbreviation, an initial, a number or
// "yahoo!": `cursor` stays (a NUL may be written at it). Otherwise accepts: a text with
// at least two ASCII letters after its leading spaces is appended to `document` as a
// Sentence that `last` then links to, and `cursor` moves back to `start`. Returns 1.
int16_t close_sentence(Document& document, Sentence*& last, char* start, char*& cursor);

// The last boundary of a reading pass: accepts always, without the tests for a false
// end, so that no pending text is lost when the input ends. Otherwise as close_sentence.
int16_t close_final_sentence(Document& document, Sentence*& last, char* start, char*& cursor);

// Returns the index of the NUL-terminated `word` in abbreviation_table, or -1.
int find_abbreviation(const char* word);

}  // namespace varneth
