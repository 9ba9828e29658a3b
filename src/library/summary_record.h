// SPDX-License-Identifier: MIT
// What a summary of the library holds: the record behind the opaque varneth_summary
// of the public header, filled once and then only read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One sentence of a summary.
struct LibrarySentence {
  std::string text;  // UTF-8, without a NUL character
  int32_t relevance;
  int32_t position;  // 0-based, in document order
};

struct varneth_summary {
  bool ok = false;
  std::string error;     // why it failed; empty when ok
  std::string language;  // "de", "en", or empty before the document was classed
  std::string encoding;  // empty before the document was read
  std::vector<LibrarySentence> sentences;
  std::vector<std::string> notes;
};
