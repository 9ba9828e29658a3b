// Reading one string value of the registry.
#pragma once

namespace varneth {

inline constexpr const char* HKEY_LOCAL_MACHINE = "HKEY_LOCAL_MACHINE";

// Result of read_registry_string when the value exists but does not fit the buffer.
inline constexpr int REGISTRY_VALUE_TOO_LONG = -1;

// Reads the string value `value_name` of the key `root`\`sub_key` into `buffer`, which
// holds `capacity` bytes; the buffer is made empty first. Returns 1 when the value was
// read, 0 when the key or value is missing or not a string, REGISTRY_VALUE_TOO_LONG
// (buffer left empty) when it does not fit. Key paths and names ignore ASCII case.
int read_registry_string(const char* root, const char* sub_key, const char* value_name,
                         char* buffer, int capacity);

}  // namespace varneth
