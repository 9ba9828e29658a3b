// SPDX-License-Identifier: MIT
// The registry is a file in the text format of registry exports:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_LOCAL_MACHINE\Software\Varneth\Hoverly]
//   "Path"="/opt/varneth"
//
// String values use the escapes \\ and \". When a value is defined more than once,
// the last definition wins, as when the file is imported.
//
// Whatever the file is, reading it ends at once: only a regular file is read, at most
// its first MiB, and a line longer than 64 KiB matches nothing.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "common/compare.h"
#include "common/file_access.h"
#include "installation/registry.h"

namespace varneth {
namespace {

constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;
constexpr std::size_t MAX_LINE_BYTES = std::size_t{64} << 10;

// The first MAX_FILE_BYTES of the file, without the line that the limit cuts; empty
// when it is no regular file or cannot be read.
std::string read_head(const std::string& path) {
  const FilePtr file = open_for_reading(path.c_str());
  if (file == nullptr) return "";
  // Read in blocks, so that a file of a few hundred bytes costs a buffer of its size.
  std::string text;
  char block[4096];
  std::size_t got;
  while (text.size() <= MAX_FILE_BYTES &&
         (got = std::fread(block, 1, sizeof block, file.get())) > 0) {
    text.append(block, std::min(got, MAX_FILE_BYTES + 1 - text.size()));
  }
  if (text.size() > MAX_FILE_BYTES) {
    const std::size_t last_end = text.rfind('\n', MAX_FILE_BYTES - 1);
    text.resize(last_end == std::string::npos ? 0 : last_end + 1);
  }
  return text;
}

// The line of `text` that starts at `pos`, without its line feed; `pos` moves past it.
// False at the end of the text.
bool next_line(const std::string& text, std::size_t& pos, std::string& line) {
  if (pos >= text.size()) return false;
  std::size_t end = text.find('\n', pos);
  if (end == std::string::npos) end = text.size();
  line.assign(text, pos, end - pos);
  pos = end + 1;
  return true;
}

void trim(std::string& line) {
  const char* blanks = " \t\r";
  const std::size_t last = line.find_last_not_of(blanks);
  if (last == std::string::npos) {
    line.clear();
    return;
  }
  line.erase(last + 1);
  line.erase(0, line.find_first_not_of(blanks));
}

bool is_header(std::string line) {
  if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);  // UTF-8 byte order mark
  trim(line);
  return line == "Windows Registry Editor Version 5.00" || line == "REGEDIT4";
}

// Reads a quoted string starting at `line[pos]` == '"'; on success `pos` is just past
// its closing quote.
std::optional<std::string> read_quoted(const std::string& line, std::size_t& pos) {
  std::string text;
  for (std::size_t i = pos + 1; i < line.size(); ++i) {
    if (line[i] == '"') {
      pos = i + 1;
      return text;
    }
    if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '\\' || line[i + 1] == '"')) {
      ++i;
    }
    text += line[i];
  }
  return std::nullopt;
}

struct ValueLine {
  std::string name;
  std::optional<std::string> text;  // none when the value is not a string
};

std::optional<ValueLine> parse_value_line(const std::string& line) {
  std::size_t pos = 0;
  std::optional<std::string> name = read_quoted(line, pos);
  if (!name) return std::nullopt;
  pos = line.find_first_not_of(" \t", pos);
  if (pos == std::string::npos || line[pos] != '=') return std::nullopt;
  pos = line.find_first_not_of(" \t", pos + 1);
  ValueLine value{*name, std::nullopt};
  if (pos != std::string::npos && line[pos] == '"') {
    value.text = read_quoted(line, pos);
    if (value.text && pos != line.size()) value.text.reset();
  }
  return value;
}

bool is_section(const std::string& line, const std::string& key) {
  return line.size() >= 2 && line.back() == ']' &&
         compare_nocase(line.substr(1, line.size() - 2).c_str(), key.c_str()) == 0;
}

}  // namespace

int read_registry_string(const std::string& registry_file, const char* root, const char* sub_key,
                         const char* value_name, char* buffer, int capacity) {
  if (capacity > 0) buffer[0] = '\0';
  const std::string text = read_head(registry_file);
  std::size_t pos = 0;
  std::string line;
  if (!next_line(text, pos, line) || line.size() > MAX_LINE_BYTES || !is_header(line)) return 0;

  const std::string key = std::string(root) + "\\" + sub_key;
  bool in_key = false;
  std::optional<std::string> found;  // none: never defined, or last defined as no string
  while (next_line(text, pos, line)) {
    const bool too_long = line.size() > MAX_LINE_BYTES;
    trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      in_key = !too_long && is_section(line, key);
    } else if (in_key && line[0] == '"' && !too_long) {
      std::optional<ValueLine> value = parse_value_line(line);
      if (value && compare_nocase(value->name.c_str(), value_name) == 0) {
        found = value->text;
      }
    }
  }
  // A string that holds a NUL byte cannot be a path; it counts as no string.
  if (!found || found->find('\0') != std::string::npos) return 0;
  if (found->size() >= static_cast<std::size_t>(capacity)) return REGISTRY_VALUE_TOO_LONG;
  std::memcpy(buffer, found->c_str(), found->size() + 1);
  return 1;
}

}  // namespace varneth
