// SPDX-License-Identifier: MIT
// What the installation lookup needs of the operating system: the program's own path,
// the registry file, and the folder for temporary files.
#pragma once

#include <cstddef>
#include <string>

namespace varneth {

// A program or library that looks for its installation: its own file, and how many
// folders above that file's folder the prefix of its installation lies (1 for a
// program in P/bin).
struct InstallationOwner {
  std::string path;  // resolved, or "NULL" when it cannot be found
  int prefix_levels;
};

// The resolved path of the running executable, or "NULL" when it cannot be read.
std::string executable_path();

// The registry file of `owner`, the first of these: $VARNETH_REGISTRY when set and not
// empty (then no other); etc/varneth/registry.reg below the prefix above the owner's
// folder when it exists (../etc/varneth/registry.reg beside a program's folder), which
// an installation below any prefix has; the one in the system configuration directory
// chosen at build time. On Windows, whose registry is the system's own, "the registry".
std::string registry_file_path(const InstallationOwner& owner);

// The folder below which the converters write: $TMPDIR when it is an absolute path of
// at most `max_length` bytes, else /tmp. On Windows the user's temporary folder
// (GetTempPathW, in UTF-8) without its final '\', or "" when there is none of that length.
std::string temp_folder(std::size_t max_length);

}  // namespace varneth
