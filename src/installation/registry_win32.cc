// SPDX-License-Identifier: MIT
// The registry on Windows is the system's own, read with RegOpenKeyExA and
// RegQueryValueExA. The value's registry type is not examined: whatever its data are,
// they are taken as text, and the registry file named is not used: there is one.
// Before <windows.h>, which defines HKEY_LOCAL_MACHINE as a macro.
#include "installation/registry.h"
// The system's headers after it.
#include <windows.h>

#include <cstring>

namespace varneth {
namespace {

// The root key that `root` names, or null.
HKEY root_key(const char* root) {
  return std::strcmp(root, "HKEY_LOCAL_MACHINE") == 0 ? HKEY_LOCAL_MACHINE : nullptr;
}

// Reads the data of `value_name` into `buffer` and adds the terminator that stored
// data may lack.
int query_string(HKEY key, const char* value_name, char* buffer, int capacity) {
  DWORD size = capacity > 0 ? static_cast<DWORD>(capacity) : 0;
  const LONG status =
      RegQueryValueExA(key, value_name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  if (status == ERROR_MORE_DATA) return REGISTRY_VALUE_TOO_LONG;
  if (status != ERROR_SUCCESS) return 0;
  if (size > 0 && buffer[size - 1] == '\0') return 1;
  if (size >= static_cast<DWORD>(capacity)) return REGISTRY_VALUE_TOO_LONG;
  buffer[size] = '\0';
  return 1;
}

}  // namespace

int read_registry_string(const std::string&, const char* root, const char* sub_key,
                         const char* value_name, char* buffer, int capacity) {
  if (capacity > 0) buffer[0] = '\0';
  const HKEY root_handle = root_key(root);
  HKEY key;
  if (root_handle == nullptr ||
      RegOpenKeyExA(root_handle, sub_key, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return 0;
  }
  const int result = query_string(key, value_name, buffer, capacity);
  RegCloseKey(key);
  if (result != 1 && capacity > 0) buffer[0] = '\0';
  return result;
}

}  // namespace varneth
