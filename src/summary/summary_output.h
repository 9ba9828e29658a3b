// SPDX-License-Identifier: MIT
// Summary output: the relevance thresholds and the chosen Sentences written into
// the caller's buffer, ranked with relevance lines or in document order, as plain
// text or HTML paragraphs, in Windows-1252 or in UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/records.h"
#include "summary/output_buffer.h"

namespace varneth {

// Every field starts at 0, so that a designated initialiser names only what it sets.
struct OutputOptions {
  int32_t n = 0;  // the final budget of the selection
  int32_t min_relevance = 0;
  int32_t min_doc_relevance = 0;
  int16_t original_order = 0;
  int16_t quiet = 0;
  int32_t html_output = 0;
  // In UTF-8: each Sentence in its own characters (plain text), or with a numeric
  // reference for each character beyond ASCII that has no entity name (HTML). Else in
  // Windows-1252, each Sentence as its units.
  bool utf8 = false;
};

// What write_summary found, for its caller to explain an empty, a short or a cut
// summary: the relevances that the thresholds test in ranked order, and whether the
// buffer ran out before everything was written. The counts are made in ranked order
// once the thresholds pass, and stay 0 otherwise.
struct OutputReport {
  int32_t best_relevance = 0;
  int32_t document_relevance = 0;
  bool cut = false;
  int32_t too_long = 0;      // nodes at or above min_relevance that the walk passed over
                             // for a text longer than MAX_SENTENCE_LEN
  int32_t reaching = 0;      // nodes of the whole rank list at or above min_relevance
  int32_t chosen_below = 0;  // chosen Sentences below it, which the threshold kept out
};

// One Sentence as write_summary wrote it: its relevance (also in document order, where
// no relevance line is written) and how many units of its text, one per character,
// fit: all of them unless the buffer ran out in it.
struct PrintedSentence {
  const Sentence* sentence;
  int32_t relevance;
  std::size_t length;
};

// Writes the chosen Sentences of `input`, whose reference is `ref` (the input itself
// when there is none), into `out`: at most `out_size` characters with the terminator
// (one byte each in Windows-1252), and never more than the buffer's capacity holds.
// Returns 0, or -1 with `out` untouched when a relevance threshold fails in ranked
// order. Fills `report` unless it is null, and appends to `printed`, unless it is
// null, each Sentence written, in the order written.
int32_t write_summary(const Document& input, const Document& ref, const OutputOptions& options,
                      OutputBuffer& out, int32_t out_size, OutputReport* report = nullptr,
                      std::vector<PrintedSentence>* printed = nullptr);

}  // namespace varneth
