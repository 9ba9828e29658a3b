// SPDX-License-Identifier: MIT
// What a summary of the library holds: the record behind the opaque varneth_summary
// of the public header, filled once and then only read. Every text is as safe_text
// makes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "varneth/varneth.h"

// One sentence of a summary.
struct LibrarySentence {
  std::string text;
  int32_t relevance;
  int32_t position;  // 0-based, in document order
};

struct varneth_summary {
  varneth_status status = VARNETH_OK;
  std::string error;     // why it failed; empty when ok
  std::string language;  // "de", "en", or empty for a failed summary
  std::string encoding;  // empty for a failed summary
  std::vector<LibrarySentence> sentences;
  std::vector<std::string> notes;
};
