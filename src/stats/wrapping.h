// SPDX-License-Identifier: MIT
// 32-bit two's-complement arithmetic without undefined behaviour. Histograms of this
// system never come near the int32 limits, but a profile file may hold any weights;
// these helpers give the same wrapped results a plain 32-bit machine would.
#pragma once

#include <cstdint>

namespace varneth {

inline int32_t wrapping_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t wrapping_sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t wrapping_mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// |value| as a 32-bit machine computes it: the magnitude of INT32_MIN wraps to itself.
inline uint32_t wrapping_abs(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  return value < 0 ? 0u - bits : bits;
}

}  // namespace varneth
