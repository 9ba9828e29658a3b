// SPDX-License-Identifier: MIT
// The front end's needs of Windows: standard streams that are open. The command-line
// text comes from the start-up code (see entry_point_win32.cc).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "cli/platform.h"

namespace varneth {

void open_standard_streams() {
  constexpr DWORD STANDARD_HANDLES[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int fd = 0; fd <= 2; ++fd) {
    // A program without a console, started without the handle, has none here (-2).
    const intptr_t handle = _get_osfhandle(fd);
    if (handle != -1 && handle != -2) continue;
    const int null = _open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (null < 0) continue;
    if (null != fd) {
      _dup2(null, fd);
      _close(null);
    }
    SetStdHandle(STANDARD_HANDLES[fd], reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
  }
}

}  // namespace varneth
