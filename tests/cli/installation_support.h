// SPDX-License-Identifier: MIT
// What the installation tests of every platform share: an installation whose data
// directory shows itself through its profile file. A "varneth.de" that holds the
// English profile makes every document German, which changes the summary of an
// English one, DOCUMENT.
#pragma once

#include <string>

#include "support/temp_dir.h"

namespace varneth::test {

inline const std::string DOCUMENT = std::string(VARNETH_SOURCE_DIR) + "/examples/lighthouses.txt";
inline const std::string ENGLISH_PROFILE_FILE =
    std::string(VARNETH_SOURCE_DIR) + "/data/profiles/varneth.en";

// An installation folder `name` in `dir` whose data directory holds the English
// profile as varneth.de. Returns the folder's path.
std::string make_installation(const TempDir& dir, const std::string& name);

}  // namespace varneth::test
