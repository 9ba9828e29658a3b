#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "common/file_access.h"

namespace varneth {
namespace {

FilePtr refuse(int error, std::string* reason) {
  if (reason != nullptr) *reason = std::system_category().message(error);
  return nullptr;
}

}  // namespace

const char PATH_SEPARATOR = '/';

FilePtr open_for_reading(const char* path, std::string* reason) {
  FilePtr file(std::fopen(path, "rb"));
  if (file == nullptr) return refuse(errno, reason);
  struct stat status;
  if (fstat(fileno(file.get()), &status) != 0) return refuse(errno, reason);
  if (S_ISDIR(status.st_mode)) return refuse(EISDIR, reason);
  return file;
}

}  // namespace varneth
