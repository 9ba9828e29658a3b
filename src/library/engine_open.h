// SPDX-License-Identifier: MIT
// Opening an engine: its installation found once, from the library's own file.
#pragma once

#include "library/interface_records.h"

namespace varneth {

// Fills the new `engine` with the installation found through `registry_file` (null: as
// the program finds its own), or with why it cannot be used. Throws only
// std::bad_alloc.
void open_engine(varneth_engine& engine, const char* registry_file);

}  // namespace varneth
