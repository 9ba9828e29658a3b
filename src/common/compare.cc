// SPDX-License-Identifier: MIT
#include "common/compare.h"

#include "common/ascii.h"

namespace varneth {
namespace {

// Folds one byte for both comparisons, which stop at the first difference or common end. Unsigned,
// 0xE4 gives 228 and sorts after ASCII.
int fold(char c) { return static_cast<unsigned char>(ascii_lower(c)); }

}  // namespace

int compare_nocase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int diff = fold(*a) - fold(*b);
    // Without a difference, a NUL here ends both strings.
    if (diff != 0 || *a == '\0') return diff;
  }
}

int compare_nocase_n(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const int diff = fold(a[i]) - fold(b[i]);
    if (diff != 0 || a[i] == '\0') return diff;
  }
  return 0;
}

}  // namespace varneth
