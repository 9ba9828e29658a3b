// Files on Windows: documents are read in the C runtime's text mode, every other file
// in binary mode. Only a file on disk opens: a directory, a device such as "CON" or
// "NUL" (also as "con.txt") or a pipe is refused.
#include <io.h>
#include <windows.h>

#include "common/file_access.h"

namespace varneth {
namespace {

bool is_disk_file(std::FILE* file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  BY_HANDLE_FILE_INFORMATION information;
  return GetFileType(handle) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(handle, &information) != 0 &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::FILE* open_disk_file(const char* path, const char* mode) {
  std::FILE* file = std::fopen(path, mode);
  if (file == nullptr) return nullptr;
  if (!is_disk_file(file)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

}  // namespace

const char PATH_SEPARATOR = '\\';
const bool PLATFORM_TEXT_MODE = true;

std::FILE* open_for_reading(const char* path) { return open_disk_file(path, "rb"); }

std::FILE* open_document(const char* path) { return open_disk_file(path, "rt"); }

}  // namespace varneth
