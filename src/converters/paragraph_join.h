// SPDX-License-Identifier: MIT
// Joining the lines of one paragraph into one line of text, Windows-1252 bytes.
#pragma once

#include <string>
#include <vector>

namespace varneth::convert {

// Joins `lines` with single spaces. A word hyphenated at a line end is rejoined: a
// soft hyphen (0xAD) at the end always, a '-' after a letter when the next line starts
// with a lower-case letter. Runs of spaces become one, leading and trailing spaces
// and the remaining soft hyphens go.
std::string join_lines(const std::vector<std::string>& lines);

}  // namespace varneth::convert
