// Between cancel() and the conversion every shared field is an atomic or is written
// only before its state is published; cancel() itself makes only system calls that
// are async-signal-safe (getdents64 is a bare system call as well).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

void ConversionControl::cancel() noexcept {
  const int saved_errno = errno;
  cancelled_.store(true);
  end_converter();
  remove_folder();
  errno = saved_errno;
}

void ConversionControl::end_converter() noexcept {
  // Whoever takes the process id out reaps the process, so it is never killed after
  // another process may have been given its number.
  const auto pid = static_cast<pid_t>(converter_.exchange(0));
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

void ConversionControl::remove_folder() noexcept {
  const int state = folder_state_.exchange(NO_FOLDER);
  if (state == NO_FOLDER) return;
  // While the folder is being made its name may not exist yet; rmdir then fails.
  if (state == FOLDER_MADE) {
    const int folder_fd = open(folder_, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder_fd >= 0) {
      for (int pass = 0; pass < MAX_REMOVAL_PASSES && remove_entries_once(folder_fd); ++pass) {
      }
      close(folder_fd);
    }
  }
  rmdir(folder_);
}

const char* ConversionControl::make_folder(const char* pattern) noexcept {
  const std::size_t length = std::strlen(pattern);
  if (length >= FOLDER_SIZE) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  if (cancelled()) {
    errno = ECANCELED;
    return nullptr;
  }
  // mkdtemp fills in the name where cancel can see it, so a folder made just before a
  // cancel is found all the same.
  std::memcpy(folder_, pattern, length + 1);
  folder_state_.store(MAKING_FOLDER);
  if (mkdtemp(folder_) == nullptr) {
    const int error = errno;
    folder_state_.store(NO_FOLDER);
    errno = error;
    return nullptr;
  }
  folder_state_.store(FOLDER_MADE);
  if (cancelled()) {
    remove_folder();
    errno = ECANCELED;
    return nullptr;
  }
  return folder_;
}

void ConversionControl::set_converter(ConverterProcess pid) noexcept {
  converter_.store(pid);
  if (cancelled()) end_converter();
}

bool ConversionControl::take_converter(ConverterProcess pid) noexcept {
  ConverterProcess expected = pid;
  return converter_.compare_exchange_strong(expected, 0);
}

void ConversionControl::forget_folder() noexcept { folder_state_.store(NO_FOLDER); }

}  // namespace varneth
