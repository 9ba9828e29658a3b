// SPDX-License-Identifier: MIT
// Joining the lines of one paragraph into one line of text, Windows-1252 bytes.
#pragma once

#include <string>
#include <vector>

namespace varneth::convert {

// Joins `lines` with single spaces. A word hyphenated at a line end is rejoined: a
// soft hyphen (0xAD) at the end always, a '-' after a letter when the next line starts
// with a lower-case letter or both parts are capitals ("OP-" "TIONAL"); a '-' after a
// letter before a capital is a compound and keeps its hyphen, without a space
// ("Shell-" "Befehle"). Runs of spaces become one, leading and trailing spaces and
// the remaining soft hyphens go.
std::string join_lines(const std::vector<std::string>& lines);

}  // namespace varneth::convert
