// SPDX-License-Identifier: MIT
// The installation lookup's needs of Windows: the program's own path and the user's
// temporary folder, both from the wide API, in UTF-8. The registry is the system's own
// (see registry_win32.cc).
#include <windows.h>

#include "common/wide_text_win32.h"
#include "installation/platform_paths.h"

namespace varneth {

std::string executable_path() {
  const HMODULE module = GetModuleHandleW(nullptr);
  if (module == nullptr) return "NULL";
  std::wstring path(256, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameW(module, path.data(), size);
    if (length == 0) return "NULL";
    if (length < size) return to_utf8(path.data(), length);
    path.resize(path.size() * 2);  // the path was cut: try a larger buffer
  }
}

std::string registry_file_path(const InstallationOwner&) { return "the registry"; }

std::string temp_folder(std::size_t max_length) {
  wchar_t path[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, path);
  if (length == 0 || length > MAX_PATH) return "";
  std::string folder = to_utf8(path, length);
  if (folder.back() == '\\') folder.pop_back();  // GetTempPathW ends it with one
  return folder.size() <= max_length ? folder : "";
}

}  // namespace varneth
