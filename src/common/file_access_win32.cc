// SPDX-License-Identifier: MIT
// Files on Windows. Paths are UTF-8 and open through the wide API, so that any name
// opens. Only a file on disk opens: a name that Windows gives to a device ("CON",
// "NUL", "LPT1" ..., with any extension and in any folder) is refused before anything
// opens it, and a directory or a pipe is refused by its type, checked on the handle
// that was opened, and said in the words of Linux ("Is a character device", "Is a
// FIFO"). Opening a pipe does not wait. Every file opens in binary mode; a document's
// reader translates its line ends and its end mark as the C runtime's text mode would
// (reader/text_stream.h), so that it can count the bytes of the file it has read. The
// other reasons are the C runtime's texts for its error numbers, which are those of
// Linux for the same cases.
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "common/ascii.h"
#include "common/file_access.h"
#include "common/wide_text_win32.h"

namespace varneth {
namespace {

constexpr const char* CHARACTER_DEVICE = "Is a character device";

// The names of Windows' devices, which every folder holds; "COM" and "LPT" followed by
// a digit 1 to 9 or a superscript one, two or three (in UTF-8) are listed apart.
constexpr const char* DEVICE_NAMES[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr const char* NUMBERED_DEVICES[] = {"COM", "LPT"};
constexpr const char* SUPERSCRIPT_DIGITS[] = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

void give_reason(std::string* reason, const char* text) {
  if (reason != nullptr) *reason = text;
}

bool same_ascii_name(const std::string& name, const char* device) {
  if (name.size() != std::strlen(device)) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (ascii_lower(name[i]) != ascii_lower(device[i])) return false;
  }
  return true;
}

bool is_numbered_device(const std::string& name) {
  for (const char* prefix : NUMBERED_DEVICES) {
    if (name.size() < 4 || !same_ascii_name(name.substr(0, 3), prefix)) continue;
    const std::string number = name.substr(3);
    if (number.size() == 1 && number[0] >= '1' && number[0] <= '9') return true;
    for (const char* digit : SUPERSCRIPT_DIGITS) {
      if (number == digit) return true;
    }
  }
  return false;
}

// Whether the last component of `path` names a device: its text before the first '.'
// or ':', without the blanks at its end, is a device's name, in any case.
bool names_device(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/' || (*p == ':' && p == path + 1)) name = p + 1;
  }
  std::string base(name, std::strcspn(name, ".:"));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (const char* device : DEVICE_NAMES) {
    if (same_ascii_name(base, device)) return true;
  }
  return is_numbered_device(base);
}

bool is_directory(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What the open `file` is when it is no file on disk, else null.
const char* kind_of(std::FILE* file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
      break;
    case FILE_TYPE_CHAR:
      return CHARACTER_DEVICE;
    case FILE_TYPE_PIPE:
      return "Is a FIFO";
    default:
      return "Is not a regular file";
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileInformationByHandle(handle, &information) == 0) return "Is not a regular file";
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::strerror(EISDIR);
  return nullptr;
}

}  // namespace

const char PATH_SEPARATOR = '\\';

FilePtr open_for_reading(const char* path, std::string* reason) {
  if (names_device(path)) {
    give_reason(reason, CHARACTER_DEVICE);
    return nullptr;
  }
  const std::wstring wide = to_wide(path);
  FilePtr file(_wfopen(wide.c_str(), L"rb"));
  if (file == nullptr) {
    // The C runtime refuses a directory as it refuses a file it may not read.
    const int error = errno;
    give_reason(reason, std::strerror(is_directory(wide) ? EISDIR : error));
    return nullptr;
  }
  if (const char* kind = kind_of(file.get())) {
    give_reason(reason, kind);
    return nullptr;
  }
  return file;
}

bool path_exists(const char* path) {
  return GetFileAttributesW(to_wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string printed_form(const std::string& text) { return to_ansi(text); }

}  // namespace varneth
