// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "installation/platform_paths.h"

#ifndef VARNETH_SYSCONFDIR
#error "VARNETH_SYSCONFDIR must name the system configuration directory"
#endif

namespace varneth {
namespace {

// Where the registry file lies, relative to a configuration directory.
constexpr const char* REGISTRY_FILE = "varneth/registry.reg";

bool exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

}  // namespace

std::string executable_path() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return "NULL";
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);  // the link may have been cut: try a larger buffer
  }
}

std::string registry_file_path(const InstallationOwner& owner) {
  const char* named = std::getenv("VARNETH_REGISTRY");
  if (named != nullptr && named[0] != '\0') return named;
  std::filesystem::path prefix = owner.path;
  if (prefix.is_absolute()) {
    // The owner's path is resolved, so the folders above its own are those of its
    // installation.
    prefix = prefix.parent_path();
    for (int level = 0; level < owner.prefix_levels; ++level) prefix = prefix.parent_path();
    const std::string beside = (prefix / "etc" / REGISTRY_FILE).string();
    if (exists(beside)) return beside;
  }
  return std::string(VARNETH_SYSCONFDIR) + "/" + REGISTRY_FILE;
}

std::string temp_folder(std::size_t max_length) {
  const char* folder = std::getenv("TMPDIR");
  if (folder != nullptr && folder[0] == '/' && std::strlen(folder) <= max_length) return folder;
  return "/tmp";
}

}  // namespace varneth
