// SPDX-License-Identifier: MIT
#include "common/wide_text_win32.h"

#include <windows.h>

#include <algorithm>

namespace varneth {
namespace {

// Converts text between UTF-8, UTF-16 and the ANSI code page. Each conversion asks the system for
// the size first, then fills a string of that size. UTF-8 reaches the code page by way of UTF-16,
// one run of valid sequences at a time, with stray bytes copied in between.
bool is_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the valid UTF-8 sequence at `at`, or 0 when none begins there.
std::size_t sequence_length(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
  // A sequence cut off by the end of the text counts as none: E2 at the last byte asks for 3 bytes
  // where 1 remains, so nothing past the end is read.
  if (length == 0 || at + length > text.size()) return 0;
  // The lead byte gives only the length; the system judges the bytes after it, so C3 41 passes the
  // table but yields 0 here.
  const int valid = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data() + at,
                                        static_cast<int>(length), nullptr, 0);
  return valid > 0 ? length : 0;
}

// `wide` in the ANSI code page, '?' for a character that it lacks.
std::string in_ansi(const std::wstring& wide) {
  // The system call rejects a length of 0, so empty text must be answered before it.
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, "?", nullptr);
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), bytes, "?", nullptr);
  return ansi;
}

}  // namespace

std::wstring to_wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string to_utf8(const wchar_t* text, std::size_t length) {
  if (length == 0) return {};
  const int size = static_cast<int>(length);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, size, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

std::string to_utf8(const std::wstring& text) { return to_utf8(text.data(), text.size()); }

std::string to_ansi(const std::string& utf8) {
  if (is_ascii(utf8)) return utf8;
  std::string ansi;
  std::wstring run;  // the UTF-8 sequences since the last byte that is none
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = sequence_length(utf8, i);
    if (length == 0) {
      // The run goes out before the stray byte, which keeps the order: for C3 A9 FF 41, FF flushes
      // the converted C3 A9 and follows it, and 41 waits for the final return.
      ansi += in_ansi(run) + utf8[i];
      run.clear();
      ++i;
      continue;
    }
    run += to_wide(utf8.substr(i, length));
    i += length;
  }
  return ansi + in_ansi(run);
}

}  // namespace varneth
