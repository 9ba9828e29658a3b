// SPDX-License-Identifier: MIT
// The registry on Windows is the system's own, read with RegOpenKeyExW and
// RegQueryValueExW. A string value comes in UTF-8, as every text the program gets from
// the system; the registry type is not examined further: the data of any other type
// are taken as text byte for byte. The registry file named is not used: there is one.
// Before <windows.h>, which defines HKEY_LOCAL_MACHINE as a macro.
#include "installation/registry.h"
// The system's headers after it.
#include <windows.h>

#include <cstring>

#include "common/wide_text_win32.h"

namespace varneth {
namespace {

// The root key that `root` names, or null.
HKEY root_key(const char* root) {
  return std::strcmp(root, "HKEY_LOCAL_MACHINE") == 0 ? HKEY_LOCAL_MACHINE : nullptr;
}

bool is_string_type(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Copies `text` with its terminator into `buffer` when they fit.
int copy_text(const std::string& text, char* buffer, int capacity) {
  if (text.size() >= static_cast<std::size_t>(capacity)) return REGISTRY_VALUE_TOO_LONG;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}

// A string value of `size` bytes, in UTF-8 up to its first terminator.
int query_wide_string(HKEY key, const std::wstring& name, DWORD size, char* buffer, int capacity) {
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  DWORD read = size;
  if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()),
                       &read) != ERROR_SUCCESS) {
    return 0;
  }
  data.resize(read / sizeof(wchar_t));
  const std::size_t end = data.find(L'\0');
  if (end != std::wstring::npos) data.resize(end);
  return copy_text(to_utf8(data), buffer, capacity);
}

// Reads the data of `value_name` into `buffer` and adds the terminator that stored
// data may lack.
int query_string(HKEY key, const char* value_name, char* buffer, int capacity) {
  const std::wstring name = to_wide(value_name);
  DWORD type = REG_NONE;
  DWORD needed = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &needed) != ERROR_SUCCESS) {
    return 0;
  }
  if (is_string_type(type)) return query_wide_string(key, name, needed, buffer, capacity);
  DWORD size = capacity > 0 ? static_cast<DWORD>(capacity) : 0;
  const LONG status =
      RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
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
  if (root_handle == nullptr || RegOpenKeyExW(root_handle, to_wide(sub_key).c_str(), 0,
                                              KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return 0;
  }
  const int result = query_string(key, value_name, buffer, capacity);
  RegCloseKey(key);
  if (result != 1 && capacity > 0) buffer[0] = '\0';
  return result;
}

}  // namespace varneth
