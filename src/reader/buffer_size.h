// SPDX-License-Identifier: MIT
// The size of each working buffer of a reader: the pending text, a tag, an entity name.
#pragma once

#include <cstddef>

namespace varneth {

// 99,999 bytes and a terminator.
inline constexpr std::size_t READER_BUFFER_SIZE = 100000;

}  // namespace varneth
