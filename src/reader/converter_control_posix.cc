// SPDX-License-Identifier: MIT
// The POSIX part of ConversionControl: only calls that are async-signal-safe
// (getdents64 is a bare system call as well).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "reader/converter_control.h"

namespace varneth {
namespace {

// Passes over the folder until one removes nothing, since removing entries while
// listing them may skip some; bounded, as a converter might keep adding files.
constexpr int MAX_REMOVAL_PASSES = 16;

bool is_dot_entry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Removes one entry of the folder: a file or symbolic link itself, or an empty folder.
bool remove_entry(int folder_fd, const char* name) {
  if (unlinkat(folder_fd, name, 0) == 0) return true;
  return errno == EISDIR && unlinkat(folder_fd, name, AT_REMOVEDIR) == 0;
}

// One pass over the entries of the open folder; whether it removed any.
bool remove_entries_once(int folder_fd) {
  alignas(dirent64) char buffer[4096];
  bool removed = false;
  lseek(folder_fd, 0, SEEK_SET);
  for (;;) {
    const ssize_t length = getdents64(folder_fd, buffer, sizeof buffer);
    if (length <= 0) return removed;
    for (ssize_t at = 0; at < length;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      if (!is_dot_entry(entry->d_name) && remove_entry(folder_fd, entry->d_name)) removed = true;
    }
  }
}

}  // namespace

const int ConversionControl::CANCELLED_ERROR = ECANCELED;
const int ConversionControl::TOO_LONG_ERROR = ENAMETOOLONG;

int ConversionControl::last_error() noexcept { return errno; }

void ConversionControl::set_error(int error) noexcept { errno = error; }

bool ConversionControl::make_unique_folder(char* pattern) noexcept {
  return mkdtemp(pattern) != nullptr;
}

void ConversionControl::end_process(ConverterProcess process) noexcept {
  const auto pid = static_cast<pid_t>(process);
  kill(pid, SIGKILL);
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

void ConversionControl::remove_entries(const char* folder) noexcept {
  const int folder_fd = open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder_fd < 0) return;
  for (int pass = 0; pass < MAX_REMOVAL_PASSES && remove_entries_once(folder_fd); ++pass) {
  }
  close(folder_fd);
}

void ConversionControl::remove_empty_folder(const char* folder) noexcept { rmdir(folder); }

}  // namespace varneth
