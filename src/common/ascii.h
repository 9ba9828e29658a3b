// SPDX-License-Identifier: MIT
// The byte classes of plain ASCII that every subsystem tests: no byte above 127 is a
// letter, digit or blank space, whatever code page a document uses.
#pragma once

namespace varneth {

// A to Z and a to z. Takes a char or an int byte value.
constexpr bool is_ascii_letter(int byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// 0 to 9.
constexpr bool is_ascii_digit(int byte) { return byte >= '0' && byte <= '9'; }

// a to z.
constexpr bool is_ascii_lower(int byte) { return byte >= 'a' && byte <= 'z'; }

// Tab, line feed, vertical tab, form feed, carriage return and space: 9 to 13 and 32.
constexpr bool is_ascii_blank(int byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

// A to Z turned into a to z; every other byte unchanged.
constexpr char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

}  // namespace varneth
