// SPDX-License-Identifier: MIT
// Case-insensitive byte comparisons shared by every subsystem: only the ASCII letters
// A to Z are folded to a to z, and bytes compare as unsigned values.
#pragma once

#include <cstddef>

namespace varneth {

// Compares two NUL-terminated strings whole. Returns 0 when equal, a negative value
// when `a` sorts first, a positive one otherwise.
int compare_nocase(const char* a, const char* b);

// The same over at most the first `n` bytes; 0 when both end together before `n`.
int compare_nocase_n(const char* a, const char* b, std::size_t n);

}  // namespace varneth
