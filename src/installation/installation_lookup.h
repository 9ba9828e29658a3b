// SPDX-License-Identifier: MIT
// Finding the installation: the data directory through the registry value "Path" of
// the key that the owner's file name selects, and the converters' output file.
#pragma once

#include <optional>
#include <string>

#include "installation/platform_paths.h"

namespace varneth {

// Where the installation lies: a path inside its data directory, and the converters'
// output file below the temporary folder (empty without one).
struct InstallationPaths {
  std::string data_path;
  std::string temp_html_path;
};

// The longest path of any of them, in bytes.
inline constexpr std::size_t MAX_INSTALLATION_PATH = 1023;

// Reads the registry value "Path" of the key that the file name of `owner` selects
// (Software\Varneth\Glanzor for "Varneth-Glanzor.exe" in any case of letters, else
// Software\Varneth\Hoverly) from `registry_file`. When it is found, the data path is
// the value followed by "/Deskmind/"; otherwise it is `fallback`. Nothing, with the
// reason in `refusal`, when the value leaves no room for the paths built from it.
std::optional<InstallationPaths> look_up_installation(const InstallationOwner& owner,
                                                      const std::string& registry_file,
                                                      const std::string& fallback,
                                                      std::string* refusal);

}  // namespace varneth
