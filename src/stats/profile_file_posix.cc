// The profile file on POSIX systems: read only, so that a profile installed without
// write permission for the user is still used, and a directory is no profile.
#include <sys/stat.h>

#include "stats/profile_file.h"

namespace varneth {

std::FILE* open_profile_file(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return nullptr;
  struct stat status;
  if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

}  // namespace varneth
