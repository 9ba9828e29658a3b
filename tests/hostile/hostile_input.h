// SPDX-License-Identifier: MIT
// What the hostile-input tests share, and what differs between the platforms (defined
// in hostile_input_posix_test.cc and hostile_input_win32_test.cc).
#pragma once

#include <string>

namespace varneth::test {

inline const std::string HEADING = "Varneth Summary:\n\n";
inline const std::string NO_SUMMARY = HEADING + "Zusammenfassung konnte nicht erstellt werden\n";
inline const std::string PREFIX = "Varneth-Summarizer: ";

// Each run is bounded at 10 s, far above what the slowest case takes in the sanitizer
// build, so that a return of a quadratic walk fails.
inline constexpr int TIME_LIMIT = 10;

// How the run of a converter beside the program ends on an empty document: the Linux
// build has its converters there, which refuse it; the Windows build has none.
extern const char* const EMPTY_CONVERSION_ENDING;

}  // namespace varneth::test
