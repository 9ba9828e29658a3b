// Files on Windows. Only a file on disk opens: a directory, a device such as "CON" or
// "NUL" (also as "con.txt") or a pipe is refused. Every file opens in binary mode; a
// document's reader translates its line ends and its end mark as the C runtime's text
// mode would (reader/text_stream.h), so that it can count the bytes of the file it
// has read. The reasons are the C runtime's texts for its error numbers, which are
// those of Linux for the same cases.
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "common/file_access.h"

namespace varneth {
namespace {

// The reason for a device or a pipe, which has no error number of its own.
constexpr const char* NOT_ON_DISK = "Not a file on disk";

void give_reason(std::string* reason, const char* text) {
  if (reason != nullptr) *reason = text;
}

bool is_directory(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool is_disk_file(std::FILE* file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  BY_HANDLE_FILE_INFORMATION information;
  return GetFileType(handle) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(handle, &information) != 0 &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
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
  if (!is_disk_file(file.get())) {
    give_reason(reason, NOT_ON_DISK);
    return nullptr;
  }
  return file;
}

}  // namespace varneth
