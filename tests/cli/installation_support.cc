// SPDX-License-Identifier: MIT
#include "cli/installation_support.h"

#include <filesystem>

namespace varneth::test {

std::string make_installation(const TempDir& dir, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(dir.path()) / name;
  std::filesystem::create_directories(folder / "Deskmind");
  // Without copy options, copy_file throws when varneth.de already exists, so a name serves once
  // per directory.
  std::filesystem::copy_file(ENGLISH_PROFILE_FILE, folder / "Deskmind" / "varneth.de");
  // The program appends Deskmind itself, so callers register its parent.
  return folder.string();
}

}  // namespace varneth::test
