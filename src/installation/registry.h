// SPDX-License-Identifier: MIT
// Reading one string value of the registry, which is a file in the text format of
// registry exports.
#pragma once

#include <string>

namespace varneth {

inline constexpr const char* HKEY_LOCAL_MACHINE = "HKEY_LOCAL_MACHINE";

// Result of read_registry_string when the value exists but does not fit the buffer.
inline constexpr int REGISTRY_VALUE_TOO_LONG = -1;

// Reads the string value `value_name` of the key `root`\`sub_key` of the registry file
// `registry_file` into `buffer`, which holds `capacity` bytes; the buffer is made empty
// first. Returns 1 when the value was read, 0 when the file, key or value is missing or
// the value is not a string, REGISTRY_VALUE_TOO_LONG (buffer left empty) when it does
// not fit. Key paths and names ignore ASCII case.
int read_registry_string(const std::string& registry_file, const char* root, const char* sub_key,
                         const char* value_name, char* buffer, int capacity);

}  // namespace varneth
