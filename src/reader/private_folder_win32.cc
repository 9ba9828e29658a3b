// SPDX-License-Identifier: MIT
// The private folder of a conversion on Windows, and its removal.
#include "reader/private_folder_win32.h"

#include <windows.h>
// After <windows.h>, which they need.
#include <ntsecapi.h>
#include <sddl.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "common/wide_text_win32.h"

namespace varneth {
namespace {

constexpr int NAME_ATTEMPTS = 100;
constexpr int NAME_LETTERS = 6;
// Room for the longest path that the program handles, in UTF-16 characters.
constexpr std::size_t PATH_ROOM = 2048;

// The account of the running user as an SDDL string, in `sid` of `size` bytes.
bool running_user(char* sid, std::size_t size) {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  alignas(TOKEN_USER) char user[256];
  DWORD length = 0;
  char* text = nullptr;
  const bool known = GetTokenInformation(token, TokenUser, user, sizeof user, &length) &&
                     ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &text);
  const DWORD error = GetLastError();
  CloseHandle(token);
  if (!known) {
    SetLastError(error);
    return false;
  }
  const bool fits = std::strlen(text) < size;
  if (fits) std::strcpy(sid, text);
  LocalFree(text);
  return fits;
}

// Mode 0700: the running user alone has full control of the folder and of what is
// made inside it, and the access list is protected from the folder above. Null, with
// the last error set, when the user cannot be found out. Freed with LocalFree.
PSECURITY_DESCRIPTOR owner_only_descriptor() {
  char sid[256];
  if (!running_user(sid, sizeof sid)) return nullptr;
  char sddl[300];
  std::snprintf(sddl, sizeof sddl, "D:P(A;OICI;FA;;;%s)", sid);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return nullptr;
  }
  return descriptor;
}

// Replaces the last NAME_LETTERS characters of `pattern` by random letters and digits.
bool fill_in_name(char* pattern) {
  constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::size_t length = std::strlen(pattern);
  unsigned char random[NAME_LETTERS];
  if (length < NAME_LETTERS || !RtlGenRandom(random, sizeof random)) {
    return false;
  }
  char* name = pattern + length - NAME_LETTERS;
  for (int i = 0; i < NAME_LETTERS; ++i) name[i] = LETTERS[random[i] % (sizeof LETTERS - 1)];
  return true;
}

bool is_dot_entry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// `folder` (UTF-8) in UTF-16 in `path`, which holds PATH_ROOM characters; its length,
// or 0 when it does not fit. Allocates nothing.
std::size_t wide_path(const char* folder, wchar_t* path) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, folder, -1, path, PATH_ROOM);
  return length > 0 ? static_cast<std::size_t>(length - 1) : 0;
}

// Removes what the folder `path` (of `length` characters, in a buffer of PATH_ROOM)
// holds; the names of its entries are put after it in the same buffer, which it
// leaves as it found it.
void remove_entries_at(wchar_t* path, std::size_t length) {
  if (length + 3 > PATH_ROOM) return;
  std::wmemcpy(path + length, L"\\*", 3);
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW(path, &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::size_t name_length = std::wcslen(entry.cFileName);
      if (is_dot_entry(entry.cFileName) || length + 1 + name_length >= PATH_ROOM) continue;
      std::wmemcpy(path + length + 1, entry.cFileName, name_length + 1);
      const DWORD kind = entry.dwFileAttributes;
      if ((kind & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);  // a read-only file too
        DeleteFileW(path);
        continue;
      }
      if ((kind & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        remove_entries_at(path, length + 1 + name_length);
      RemoveDirectoryW(path);  // a link or junction itself, or the folder emptied
    } while (FindNextFileW(search, &entry));
    FindClose(search);
  }
  path[length] = L'\0';
}

}  // namespace

bool make_private_folder(char* pattern) noexcept {
  PSECURITY_DESCRIPTOR descriptor = owner_only_descriptor();
  if (descriptor == nullptr) return false;
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  bool made = false;
  DWORD error = ERROR_ALREADY_EXISTS;
  for (int attempt = 0; attempt < NAME_ATTEMPTS && error == ERROR_ALREADY_EXISTS; ++attempt) {
    if (!fill_in_name(pattern)) {
      error = ERROR_GEN_FAILURE;
    } else if (CreateDirectoryW(to_wide(pattern).c_str(), &attributes)) {
      made = true;
      break;
    } else {
      error = GetLastError();
    }
  }
  LocalFree(descriptor);
  if (!made) SetLastError(error);
  return made;
}

void remove_folder_entries(const char* folder) noexcept {
  wchar_t path[PATH_ROOM];
  const std::size_t length = wide_path(folder, path);
  if (length > 0) remove_entries_at(path, length);
}

void remove_empty_folder(const char* folder) noexcept {
  wchar_t path[PATH_ROOM];
  if (wide_path(folder, path) > 0) RemoveDirectoryW(path);
}

}  // namespace varneth
