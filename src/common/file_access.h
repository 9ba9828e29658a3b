// Files as the platform offers them: opening a document or another file for reading,
// and the separator of the paths the program builds.
#pragma once

#include <cstdio>

namespace varneth {

// The separator that the program writes into the paths it builds: '\' on Windows,
// '/' elsewhere.
extern const char PATH_SEPARATOR;

// Whether open_document delivers a document already in text mode, translated by the
// platform's C library (a CR LF pair as one LF, the input ended at a byte 26). Where
// it does not, the document comes in binary mode and its reader translates it.
extern const bool PLATFORM_TEXT_MODE;

// Opens the document at `path` for reading only, in the platform's text mode where it
// has one (see PLATFORM_TEXT_MODE). Returns null as open_for_reading does.
std::FILE* open_document(const char* path);

// Opens the file at `path` for reading only, in binary mode. Returns null when it
// cannot be opened or names a directory (a directory is no document and no profile).
std::FILE* open_for_reading(const char* path);

}  // namespace varneth
