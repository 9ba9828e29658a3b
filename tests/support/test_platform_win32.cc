// SPDX-License-Identifier: MIT
// _putenv_s changes the C runtime's copy of the environment and the system's, which
// GetTempPathA and the programs started read.
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <windows.h>

#include "support/test_platform.h"

namespace varneth::test {

const bool FILE_NAMES_MAY_HOLD_QUOTES = false;

bool make_pipe(int fds[2]) { return _pipe(fds, 65536, _O_BINARY) == 0; }

std::FILE* open_bytes_stream(const std::string& bytes) {
  char folder[MAX_PATH + 1];
  char path[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder || GetTempFileNameA(folder, "vrn", 0, path) == 0) {
    return nullptr;
  }
  // Written in binary, read in text mode as a document is.
  const int fd = _open(path, _O_RDWR | _O_BINARY | _O_TEMPORARY);
  if (fd < 0) return nullptr;
  const auto size = static_cast<unsigned>(bytes.size());
  if (_write(fd, bytes.data(), size) != static_cast<int>(size) || _lseek(fd, 0, SEEK_SET) != 0) {
    _close(fd);
    return nullptr;
  }
  _setmode(fd, _O_TEXT);
  std::FILE* stream = _fdopen(fd, "rt");
  if (stream == nullptr) _close(fd);
  return stream;
}

void set_environment(const std::string& name, const std::string& value) {
  _putenv_s(name.c_str(), value.c_str());
}

}  // namespace varneth::test
