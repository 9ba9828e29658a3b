// SPDX-License-Identifier: MIT
#include "converters/document_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace varneth::convert {

// Wraps a POSIX file descriptor that the object owns and closes when it is destroyed. open() must
// succeed before read() or read_start(), and keeps the path for the error messages.
DocumentFile::~DocumentFile() {
  if (fd_ >= 0) close(fd_);
}

bool DocumentFile::open(const char* path, std::string& error) {
  path_ = path;
  fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error = path_ + " cannot be read: " + std::strerror(errno);
    return false;
  }
  return true;
}

long DocumentFile::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<long>(n);
  }
}

// One read may return fewer bytes than asked for, so this goes on until the limit or the end;
// bytes already in `out` count towards the limit.
bool DocumentFile::read_start(std::size_t max_bytes, std::string& out, std::string& error) {
  char chunk[65536];
  while (out.size() < max_bytes) {
    const long n = read(chunk, std::min(sizeof chunk, max_bytes - out.size()));
    if (n < 0) {
      error = path_ + " cannot be read: " + std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace varneth::convert
