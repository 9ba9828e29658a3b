#include <sys/stat.h>

#include "common/file_access.h"

namespace varneth {

const char PATH_SEPARATOR = '/';
const bool PLATFORM_TEXT_MODE = false;

std::FILE* open_for_reading(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return nullptr;
  struct stat status;
  if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

std::FILE* open_document(const char* path) { return open_for_reading(path); }

}  // namespace varneth
