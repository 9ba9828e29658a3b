// SPDX-License-Identifier: MIT
#include "encoding/encoding_label.h"

#include <string>

#include "common/ascii.h"
#include "encoding/iconv_decoder.h"
#include "encoding/label_table.h"

namespace varneth {
namespace {

// The longest name passed to iconv; glibc's longest is shorter.
constexpr std::size_t MAX_ICONV_NAME = 40;

// ASCII whitespace as the standard defines it: tab, line feed, form feed, carriage
// return and space (no vertical tab).
bool is_label_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

std::string_view trim(std::string_view label) {
  while (!label.empty() && is_label_space(label.front())) label.remove_prefix(1);
  while (!label.empty() && is_label_space(label.back())) label.remove_suffix(1);
  return label;
}

// Whether `labels` (each followed by one space) holds `wanted` (lower case).
bool has_label(std::string_view labels, std::string_view wanted) {
  for (std::size_t start = 0; start < labels.size();) {
    const std::size_t space = labels.find(' ', start);
    if (labels.substr(start, space - start) == wanted) return true;
    start = space + 1;
  }
  return false;
}

const EncodingLabels* find_row(std::string_view label) {
  std::string lower(label);
  for (char& c : lower) c = ascii_lower(c);
  for (std::size_t i = 0; i < ENCODING_LABELS_COUNT; ++i) {
    if (has_label(ENCODING_LABELS[i].labels, lower)) return &ENCODING_LABELS[i];
  }
  return nullptr;
}

// A name safe to hand to iconv: no empty name (the locale's encoding), no "//" suffix.
bool is_plain_name(std::string_view name) {
  if (name.empty() || name.size() > MAX_ICONV_NAME) return false;
  for (const char c : name) {
    const bool plain = is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                       c == '.' || c == ':' || c == '+';
    if (!plain) return false;
  }
  return true;
}

std::optional<Encoding> from_row(const EncodingLabels& row) {
  if (row.kind != EncodingKind::iconv) return Encoding{row.kind, row.name, ""};
  if (row.iconv_name == nullptr || !iconv_knows(row.iconv_name)) return std::nullopt;
  return Encoding{row.kind, row.name, row.iconv_name};
}

}  // namespace

Encoding builtin_encoding(EncodingKind kind) {
  for (std::size_t i = 0; i < ENCODING_LABELS_COUNT; ++i) {
    const EncodingLabels& row = ENCODING_LABELS[i];
    if (row.kind == kind && kind != EncodingKind::iconv) return Encoding{kind, row.name, ""};
  }
  return Encoding{};
}

std::optional<Encoding> find_encoding(std::string_view label) {
  label = trim(label);
  if (const EncodingLabels* row = find_row(label)) return from_row(*row);
  const std::string name(label);
  if (!is_plain_name(name) || !iconv_knows(name.c_str())) return std::nullopt;
  return Encoding{EncodingKind::iconv, name, name};
}

}  // namespace varneth
