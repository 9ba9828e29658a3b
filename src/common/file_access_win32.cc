// SPDX-License-Identifier: MIT
// Files on Windows. Only a file on disk opens: a directory, a device such as "CON" or
// "NUL" (also as "con.txt") or a pipe is refused, its type checked on the handle that
// was opened, and said in the words of Linux ("Is a character device", "Is a FIFO").
// Opening a device or a pipe does not wait. Every file opens in binary mode; a
// document's reader translates its line ends and its end mark as the C runtime's text
// mode would (reader/text_stream.h), so that it can count the bytes of the file it
// has read. The other reasons are the C runtime's texts for its error numbers, which
// are those of Linux for the same cases.
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "common/file_access.h"

namespace varneth {
namespace {

void give_reason(std::string* reason, const char* text) {
  if (reason != nullptr) *reason = text;
}

bool is_directory(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What the open `file` is when it is no file on disk, else null.
const char* kind_of(std::FILE* file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
      break;
    case FILE_TYPE_CHAR:
      return "Is a character device";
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
  FilePtr file(std::fopen(path, "rb"));
  if (file == nullptr) {
    // The C runtime refuses a directory as it refuses a file it may not read.
    const int error = errno;
    give_reason(reason, std::strerror(is_directory(path) ? EISDIR : error));
    return nullptr;
  }
  if (const char* kind = kind_of(file.get())) {
    give_reason(reason, kind);
    return nullptr;
  }
  return file;
}

}  // namespace varneth
