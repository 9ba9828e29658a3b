// Opening a file for reading, as the platform allows it, the handle that closes it, and
// the separator of the paths the program builds.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace varneth {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The separator that the program writes into the paths it builds: '\' on Windows,
// '/' elsewhere.
extern const char PATH_SEPARATOR;

// Opens the file at `path` for reading only, in binary mode. Returns null when it
// cannot be opened or names a directory (a directory is no document and no profile);
// `reason`, when given, then receives why in the system's words ("Is a directory").
FilePtr open_for_reading(const char* path, std::string* reason = nullptr);

}  // namespace varneth
