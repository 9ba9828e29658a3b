// SPDX-License-Identifier: MIT
// Opening a file for reading, as the platform allows it, the handle that closes it, the
// separator of the paths the program builds, whether a file exists, the form in which
// paths are printed, and keeping a descriptor clear of the standard ones.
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

// Opens the file at `path` once for reading only, in binary mode, close-on-exec, and
// returns it when it is a regular file. The open does not block and the type is
// checked on the open file, so a FIFO, a device, a socket or a directory is refused
// at once, and what is read is what was checked. Returns null when the file cannot be
// opened or is no regular file; `reason`, when given, then receives why ("No such
// file or directory", "Is a directory", "Is a FIFO", "Is a character device").
FilePtr open_for_reading(const char* path, std::string* reason = nullptr);

// Whether anything exists at `path`.
bool path_exists(const char* path);

// `text` (a path, or a message that holds one) as the program prints it: on Windows,
// where the program's texts are UTF-8, in the ANSI code page with '?' for a character
// that it lacks; elsewhere unchanged.
std::string printed_form(const std::string& text);

// The open file of descriptor `fd` on a descriptor above the standard ones, close-on-
// exec, where setting up a child's standard streams cannot replace it; `fd` itself is
// then closed. Returns `fd` itself when it is above them already (or below 0), and -1
// with errno set when it cannot be moved. POSIX only: the Windows converter call hands
// its child handles, not descriptors.
int above_standard_streams(int fd);

}  // namespace varneth
