// SPDX-License-Identifier: MIT
// HTML character references beyond the entity table, for documents that are not read
// as windows-1252: the named references of the HTML standard that end with ';', and
// numeric references as HTML decodes them; and writing a numeric reference for a
// character that HTML output has no entity name for.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace varneth {

struct NamedReference {
  const char* name;  // without '&' and ';'
  char32_t first;    // the character it stands for
  char32_t second;   // a second character (a few references have two), or 0
};

// Sorted by name, as bytes.
extern const NamedReference NAMED_REFERENCES[];
extern const std::size_t NAMED_REFERENCE_COUNT;

// The reference whose name is `name` (the bytes between '&' and ';'; case counts:
// "rsquo" is U+2019, "RSQUO" nothing), or null when HTML has none of that name.
const NamedReference* find_named_reference(std::string_view name);

// The character of the numeric reference `name` (the bytes between '&' and ';'): '#'
// and one or more decimal digits, or "#x" or "#X" and one or more hexadecimal digits,
// and nothing else; leading zeros are allowed. As HTML decodes it: 0, a surrogate and
// a value above 0x10FFFF (however many digits it has) are U+FFFD; 0x80 to 0x9F are the
// windows-1252 characters of those bytes ("#150" is U+2013); every other value is that
// character. None when `name` is not of that form ("#", "#x", "#12a", "#-1").
std::optional<char32_t> numeric_reference(std::string_view name);

// The longest numeric reference write_numeric_reference writes: "&#1114111;".
inline constexpr int NUMERIC_REFERENCE_MAX_LENGTH = 10;

// Writes the decimal numeric reference of `code` ("&#8217;") to `out` and returns its
// length. A value that is no Unicode scalar value is written as U+FFFD.
// REQUIRES: `out` has room for NUMERIC_REFERENCE_MAX_LENGTH bytes.
int write_numeric_reference(char32_t code, char* out);

}  // namespace varneth
