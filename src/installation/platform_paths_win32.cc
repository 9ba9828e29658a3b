// SPDX-License-Identifier: MIT
// The installation lookup's needs of Windows: the program's own path and the user's
// temporary folder. The registry is the system's own (see registry_win32.cc).
#include <windows.h>

#include "installation/platform_paths.h"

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

std::string registry_file_path(const InstallationOwner&) { return "the registry"; }

std::string temp_folder(std::size_t max_length) {
  char path[MAX_PATH + 1];
  const DWORD length = GetTempPathA(sizeof path, path);
  if (length == 0 || length >= sizeof path) return "";
  std::string folder(path, length);
  if (folder.back() == '\\') folder.pop_back();  // GetTempPathA ends it with one
  return folder.size() <= max_length ? folder : "";
}

}  // namespace varneth
