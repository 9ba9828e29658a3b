// SPDX-License-Identifier: MIT
// The front end's needs of Windows: the command-line text and standard streams that
// are open.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cwchar>

#include "cli/platform.h"
#include "common/wide_text_win32.h"

namespace varneth {
namespace {

// The text after the program's name and the blanks behind it, skipped as the C
// runtime's start-up code does: the name runs to the first blank or control character
// outside double quotes, and the blanks and control characters after it.
const wchar_t* after_program_name(const wchar_t* line) {
  bool quoted = false;
  for (; *line > L' ' || (*line != L'\0' && quoted); ++line) {
    if (*line == L'"') quoted = !quoted;
  }
  while (*line != L'\0' && *line <= L' ') ++line;
  return line;
}

}  // namespace

std::string command_text_after_program() {
  const wchar_t* rest = after_program_name(GetCommandLineW());
  return to_utf8(rest, std::wcslen(rest));
}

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
