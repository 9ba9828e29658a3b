// SPDX-License-Identifier: MIT
// Finding the installation: the data directory through the registry value "Path" of
// the key that the owner's file name selects, and the converters' output file.
#pragma once

#include <string>

#include "common/settings.h"
#include "installation/platform_paths.h"

namespace varneth {

// Reads the registry value "Path" of the key that the file name of `owner` selects
// (Software\Varneth\Glanzor for "Varneth-Glanzor.exe" in any case of letters, else
// Software\Varneth\Hoverly) from the owner's registry file. When it is found, the data
// directory `settings.data_dir` becomes the value followed by "/Deskmind/"; otherwise
// data_dir keeps what it holds. `settings.temp_html_path` becomes the converters'
// output file below the temporary folder either way. Returns false, with the reason in
// `refusal`, when the value leaves no room for the paths built from it.
bool look_up_installation(Settings& settings, const InstallationOwner& owner, std::string* refusal);

}  // namespace varneth
