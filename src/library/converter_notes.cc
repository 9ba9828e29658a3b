// SPDX-License-Identifier: MIT
#include "library/converter_notes.h"

namespace varneth {

// For "a\n\nb" the notes are "a" and "b": the empty middle line has `end` equal to `start`, and
// the last needs no line feed.
std::vector<std::string> converter_notes(const std::string& caught) {
  std::vector<std::string> notes;
  for (std::size_t start = 0; start < caught.size();) {
    std::size_t end = caught.find('\n', start);
    if (end == std::string::npos) end = caught.size();
    if (end > start) notes.push_back(caught.substr(start, end - start));
    start = end + 1;
  }
  return notes;
}

}  // namespace varneth
