// Opening a document file for reading, as the platform allows it.
#pragma once

#include <cstdio>

namespace varneth {

// Opens the file at `path` for reading in binary mode. Returns null when it cannot be
// opened or names a directory (a directory is no document).
std::FILE* open_document_file(const char* path);

}  // namespace varneth
