// Opening a file for reading, as the platform allows it.
#pragma once

#include <cstdio>

namespace varneth {

// Opens the file at `path` for reading only, in binary mode. Returns null when it
// cannot be opened or names a directory (a directory is no document and no profile).
std::FILE* open_for_reading(const char* path);

}  // namespace varneth
