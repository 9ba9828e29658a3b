// Opening the profile file, as the platform allows it.
#pragma once

#include <cstdio>

namespace varneth {

// Opens the file at `path` for reading only, in binary mode. Returns null when it
// cannot be opened or names a directory.
std::FILE* open_profile_file(const char* path);

}  // namespace varneth
