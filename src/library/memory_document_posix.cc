// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "installation/platform_paths.h"
#include "library/memory_document.h"

namespace varneth {
namespace {

// The longest temporary folder that leaves room for the private folder and its file.
constexpr std::size_t MAX_TEMP_FOLDER = 1000;

FilePtr refuse(int error, std::string* reason) {
  *reason = std::system_category().message(error);
  return nullptr;
}

// Writes all the bytes to `fd`, which then reads them from the start. Returns 0, or
// the error that stopped it.
int write_all(int fd, const char* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t written = write(fd, data + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    done += static_cast<std::size_t>(written);
  }
  return lseek(fd, 0, SEEK_SET) == 0 ? 0 : errno;
}

// A stream over `fd`, which it takes over, moved above the standard descriptors so that
// a converter's standard streams never replace it.
FilePtr stream_of(int fd, std::string* reason) {
  fd = above_standard_streams(fd);
  if (fd < 0) return refuse(errno, reason);
  FilePtr file(fdopen(fd, "rb"));
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    return refuse(error, reason);
  }
  return file;
}

// `fd` with the bytes written to it, or null.
FilePtr filled(int fd, const char* data, std::size_t size, std::string* reason) {
  const int error = write_all(fd, data, size);
  if (error != 0) {
    close(fd);
    return refuse(error, reason);
  }
  return stream_of(fd, reason);
}

}  // namespace

FilePtr open_memory_stream(const char* data, std::size_t size, std::string* reason) {
  // Nothing writes through the stream; an empty document needs some address.
  static const char EMPTY[1] = {};
  void* bytes = const_cast<char*>(data != nullptr ? data : EMPTY);
  FilePtr file(fmemopen(bytes, size, "rb"));
  if (file == nullptr) return refuse(errno, reason);
  return file;
}

FilePtr open_memory_file(const char* data, std::size_t size, std::string* reason) {
  const int fd = memfd_create("varneth-document", MFD_CLOEXEC);
  if (fd < 0 && (errno == ENOSYS || errno == EPERM || errno == EACCES)) {
    return open_private_file(data, size, reason);
  }
  if (fd < 0) return refuse(errno, reason);
  return filled(fd, data, size, reason);
}

FilePtr open_private_file(const char* data, std::size_t size, std::string* reason) {
  std::string folder = temp_folder(MAX_TEMP_FOLDER) + "/varneth.XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return refuse(errno, reason);
  const std::string path = folder + "/document";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  const int error = errno;
  unlink(path.c_str());
  rmdir(folder.c_str());
  if (fd < 0) return refuse(error, reason);
  return filled(fd, data, size, reason);
}

}  // namespace varneth
