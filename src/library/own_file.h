// SPDX-License-Identifier: MIT
// The library's own file, from which it finds its installation as the program does
// from its executable.
#pragma once

#include "installation/platform_paths.h"

namespace varneth {

// The resolved path of the shared object that holds this code ("NULL" when it cannot
// be found), with its installation's prefix as many folders above its own folder as
// the library folder lies below the prefix.
InstallationOwner library_owner();

}  // namespace varneth
