// SPDX-License-Identifier: MIT
// The languages a Document is classed in, as its profile's `language` word holds them.
#pragma once

#include <cstdint>

namespace varneth {

inline constexpr int32_t GERMAN = 0;
inline constexpr int32_t ENGLISH = 1;

}  // namespace varneth
