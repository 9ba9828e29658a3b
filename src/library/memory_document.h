// SPDX-License-Identifier: MIT
// Documents held in memory, opened as files that the readers and the converters read,
// so that the bytes never need a name in the file system.
#pragma once

#include <cstddef>
#include <string>

#include "common/file_access.h"

namespace varneth {

// A stream that reads the `size` bytes at `data` in place, for the readers. The bytes
// must stay until the stream is closed. Null, with the reason, when it cannot be made.
FilePtr open_memory_stream(const char* data, std::size_t size, std::string* reason);

// A file of its own holding a copy of the `size` bytes at `data`, for a converter to
// read as /proc/self/fd/N: an anonymous memory file, or, where the system offers none,
// a file made in a private folder below the temporary folder and removed with it at
// once (open_private_file). Its descriptor is above 2 and closes on exec. Null, with
// the reason, when neither can be made.
FilePtr open_memory_file(const char* data, std::size_t size, std::string* reason);

// The second way of open_memory_file.
FilePtr open_private_file(const char* data, std::size_t size, std::string* reason);

}  // namespace varneth
