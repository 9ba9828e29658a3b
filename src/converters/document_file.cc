// SPDX-License-Identifier: MIT
#include "converters/document_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varneth::convert {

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

bool DocumentFile::read_all(std::size_t max_bytes, std::string& out, std::string& error) {
  char chunk[65536];
  for (;;) {
    const long n = read(chunk, sizeof chunk);
    if (n < 0) {
      error = path_ + " cannot be read: " + std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    out.append(chunk, static_cast<std::size_t>(n));
    if (out.size() > max_bytes) {
      error = path_ + " holds more than " + std::to_string(max_bytes >> 20) +
              " MiB, document not converted";
      return false;
    }
  }
}

}  // namespace varneth::convert
