// The front end's needs of Windows: the program's own path, the temporary folder and
// standard streams that are open. The command-line text comes from the start-up code
// (see entry_point_win32.cc) and the registry is the system's own (see
// registry_win32.cc).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "cli/platform.h"

namespace varneth {

std::string executable_path() {
  const HMODULE module = GetModuleHandleA(nullptr);
  if (module == nullptr) return "NULL";
  std::string path(256, '\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameA(module, path.data(), size);
    if (length == 0) return "NULL";
    if (length < size) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // the path was cut: try a larger buffer
  }
}

std::string registry_file_path() { return "the registry"; }

std::string temp_folder(std::size_t max_length) {
  char path[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof path, path);
  if (length == 0 || length >= sizeof path) return "";
  std::string folder(path, length);
  if (folder.back() == '\\') folder.pop_back();  // GetTempPathA ends it with one
  return folder.size() <= max_length ? folder : "";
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
