// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/file_access.h"

namespace varneth {
namespace {

FilePtr refuse(const std::string& why, std::string* reason) {
  if (reason != nullptr) *reason = why;
  return nullptr;
}

FilePtr refuse_error(int error, std::string* reason) {
  return refuse(std::system_category().message(error), reason);
}

// What a file that is no regular file is, in the words of the system's messages.
std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return std::system_category().message(EISDIR);
  if (S_ISFIFO(mode)) return "Is a FIFO";
  if (S_ISCHR(mode)) return "Is a character device";
  if (S_ISBLK(mode)) return "Is a block device";
  if (S_ISSOCK(mode)) return "Is a socket";
  return "Is not a regular file";
}

// A socket cannot be opened at all (ENXIO); say what it is rather than the error.
FilePtr refuse_unopened(const char* path, int error, std::string* reason) {
  struct stat status;
  if (error == ENXIO && stat(path, &status) == 0 && S_ISSOCK(status.st_mode)) {
    return refuse(kind_of(status.st_mode), reason);
  }
  return refuse_error(error, reason);
}

}  // namespace

const char PATH_SEPARATOR = '/';

FilePtr open_for_reading(const char* path, std::string* reason) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; O_NOCTTY keeps a
  // terminal from becoming ours.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refuse_unopened(path, errno, reason);
  struct stat status;
  if (fstat(fd, &status) != 0) {
    const int error = errno;
    close(fd);
    return refuse_error(error, reason);
  }
  if (!S_ISREG(status.st_mode)) {
    close(fd);
    return refuse(kind_of(status.st_mode), reason);
  }
  // Reading a regular file never waits; without the flag it reads as any other file.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FilePtr file(fdopen(fd, "rb"));
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    return refuse_error(error, reason);
  }
  return file;
}

bool path_exists(const char* path) {
  struct stat status;
  return stat(path, &status) == 0;
}

std::string printed_form(const std::string& text) { return text; }

int above_standard_streams(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int error = errno;
  close(fd);
  errno = error;
  return moved;
}

}  // namespace varneth
