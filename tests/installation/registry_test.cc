// SPDX-License-Identifier: MIT
#include "installation/registry.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace varneth {
namespace {

constexpr const char* HOVERLY = "Software\\Varneth\\Hoverly";

struct Lookup {
  int result;
  std::string value;
};

Lookup look_up(const test::TempDir& dir, const std::string& file_text, int capacity = 1024) {
  const std::string file = dir.write("registry.reg", file_text);
  std::string buffer(static_cast<std::size_t>(capacity), 'x');
  const int result =
      read_registry_string(file, HKEY_LOCAL_MACHINE, HOVERLY, "Path", buffer.data(), capacity);
  return {result, buffer.c_str()};
}

TEST(ReadRegistryString, ReadsStringValuesOfRegistryExports) {
  test::TempDir dir;
  struct Case {
    std::string text;
    int result;
    std::string value;
  };
  const std::string v5 = "Windows Registry Editor Version 5.00\n\n";
  const std::string key = "[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n";
  const Case cases[] = {
      {v5 + key + "\"Path\"=\"/opt/varneth\"\n", 1, "/opt/varneth"},
      {"REGEDIT4\r\n" + key + "\"Path\"=\"/opt/v\"\r\n", 1, "/opt/v"},
      {"\xEF\xBB\xBF" + v5 + key + "\"Path\"=\"/opt/v\"\n", 1, "/opt/v"},
      {v5 + "[hkey_local_machine\\SOFTWARE\\varneth\\HOVERLY]\n\"PATH\"=\"/x\"\n", 1, "/x"},
      {v5 + "; comment\n" + key + "\n; \"Path\"=\"/no\"\n\"Other\"=\"/no\"\n\"Path\"=\"/yes\"\n", 1,
       "/yes"},
      {v5 + key + "\"Path\"=\"C:\\\\Program Files\\\\V \\\"x\\\"\"\n", 1,
       "C:\\Program Files\\V \"x\""},
      {v5 + key + "\"Path\"=\"\"\n", 1, ""},
      {v5 + key + "\"Path\"=\"/first\"\n" + key + "\"Path\"=\"/last\"\n", 1, "/last"},
      // Missing key, missing value, a value that is not a string, a wrong header.
      {v5 + "[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Glanzor]\n\"Path\"=\"/g\"\n", 0, ""},
      {v5 + key + "\"Pfad\"=\"/x\"\n", 0, ""},
      {v5 + key + "\"Path\"=dword:00000001\n", 0, ""},
      {v5 + key + "\"Path\"=\"/x\n", 0, ""},
      {v5 + key + "\"Path\"=\"/x\"\n\"Path\"=hex:41,00\n", 0, ""},
      {"[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n\"Path\"=\"/x\"\n", 0, ""},
      {"", 0, ""},
      // A value in another key never leaks into the one asked for.
      {v5 + key + "[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"Path\"=\"/other\"\n", 0, ""},
  };
  for (const Case& c : cases) {
    const Lookup lookup = look_up(dir, c.text);
    EXPECT_EQ(lookup.result, c.result) << c.text;
    EXPECT_EQ(lookup.value, c.value) << c.text;
  }
}

TEST(ReadRegistryString, ReportsAValueThatDoesNotFitAndLeavesTheBufferEmpty) {
  test::TempDir dir;
  const std::string text =
      "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n\"Path\"=\"/abcdefgh\"\n";
  EXPECT_EQ(look_up(dir, text, 10).result, 1);
  const Lookup too_long = look_up(dir, text, 9);
  EXPECT_EQ(too_long.result, REGISTRY_VALUE_TOO_LONG);
  EXPECT_EQ(too_long.value, "");
}

TEST(ReadRegistryString, TreatsAMissingFileAsNotFound) {
  char buffer[16] = "old";
  EXPECT_EQ(read_registry_string("/nonexistent/registry.reg", HKEY_LOCAL_MACHINE, HOVERLY, "Path",
                                 buffer, 16),
            0);
  EXPECT_STREQ(buffer, "");
}

// Comment lines of 1,000 bytes each, line feeds included, up to `size` bytes in all.
std::string comments(std::size_t size) {
  const std::string line = "; " + std::string(997, 'c') + "\n";
  std::string text;
  while (text.size() + line.size() <= size) text += line;
  return text + std::string(size - text.size(), '\n');
}

// Only the file's first MiB is read, without a line the limit cuts, and a line of more
// than 64 KiB (its line feed not counted) matches nothing, whatever it holds.
TEST(ReadRegistryString, ReadsTheFirstMebibyteInLinesOfAtMost64KiB) {
  test::TempDir dir;
  const std::string header = "REGEDIT4\n";
  const std::string key = "[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n";
  const std::string value = "\"Path\"=\"/x\"";
  const auto padded = [](const std::string& line, std::size_t length) {
    return line + std::string(length - line.size(), ' ') + "\n";
  };
  const std::size_t mib = std::size_t{1} << 20;
  const std::string start = header + key;
  struct Case {
    const char* name;
    std::string text;
    int result;
  };
  const Case cases[] = {
      {"a value line of 64 KiB", start + padded(value, 65536), 1},
      {"a value line of 64 KiB and a byte", start + padded(value, 65537), 0},
      {"a header line of 64 KiB and a byte", padded("REGEDIT4", 65537) + key + value + "\n", 0},
      {"a longer line of another value", start + padded("\"Other\"=\"/o\"", 70000) + value, 1},
      // A section line that matches nothing still ends the section before it.
      {"a longer section line", start + "[" + std::string(70000, 'k') + "]\n" + value, 0},
      {"a value ending at the first MiB",
       start + comments(mib - start.size() - value.size() - 1) + value + "\n", 1},
      {"a value after the first MiB", start + comments(mib - start.size()) + value + "\n", 0},
      // Cut at the limit, the line would read as a value that it is not.
      {"a value line cut by the limit",
       start + comments(mib - start.size() - value.size()) + value + "junk\n", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(look_up(dir, c.text).result, c.result) << c.name;
  }
}

}  // namespace
}  // namespace varneth
