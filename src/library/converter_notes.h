// SPDX-License-Identifier: MIT
// What the converters of a summary printed, which the library catches rather than
// print, turned into the summary's notes.
#pragma once

#include <string>
#include <vector>

namespace varneth {

// Each line of `caught` that is not empty, in order, as a note.
std::vector<std::string> converter_notes(const std::string& caught);

}  // namespace varneth
