// Finding the installation: the data directory through the registry value "Path" of
// the key that the program's file name selects, and the converters' output file.
#pragma once

#include "common/settings.h"

namespace varneth {

// Finds the data directory through the registry value "Path" of the key that the
// program's file name selects, and sets the converters' output file. False when the
// value leaves no room for the paths built from it.
bool look_up_installation(Settings& settings);

}  // namespace varneth
