// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/platform.h"

namespace varneth {

std::string build_command_line(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    const bool quote = std::strchr(argv[i], ' ') != nullptr;
    if (quote) text += '"';
    text += argv[i];
    if (quote) text += '"';
  }
  return text;
}

void open_standard_streams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor, which is `fd`: the ones below it are open by now.
    const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null > STDERR_FILENO) close(null);
  }
}

}  // namespace varneth
