// SPDX-License-Identifier: MIT
// The program's exit statuses.
#pragma once

#include <cstdint>

namespace varneth {

// A summary was printed, also an empty one after a failed relevance threshold; or the
// help or the version.
inline constexpr int32_t EXIT_SUMMARY = 0;
// The pipeline failed: its message stands in place of the summary.
inline constexpr int32_t EXIT_NO_SUMMARY = 1;
// The command line was refused. The process exits with this value modulo 256, 255.
inline constexpr int32_t EXIT_REFUSED = -1;

}  // namespace varneth
