// SPDX-License-Identifier: MIT
// What `varneth` prints of a text: valid UTF-8 always, a diagnostic on one line.
#include "batch/printable_text.h"

#include <gtest/gtest.h>

namespace varneth::test {
namespace {

const std::string FFFD = "\xef\xbf\xbd";

TEST(PrintableText, ReplacesEachMaximalInvalidPartByOneReplacementCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain ascii", "plain ascii"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x9d", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x9d"},
      {"caf\xe9.txt", "caf" + FFFD + ".txt"},
      {"\xe2\x82x", FFFD + "x"},                        // a sequence cut short is one part
      {"\xc0\xaf", FFFD + FFFD},                        // an overlong form: each byte
      {"\xed\xa0\x80", FFFD + FFFD + FFFD},             // a surrogate
      {"\xf4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},  // above U+10FFFF
      {"\xf0\x9f\x90", FFFD},                           // cut at the end
      {"\x80\xbf", FFFD + FFFD},                        // lone continuation bytes
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [text, valid] : cases) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_EQ(batch::valid_utf8(text), valid);
    EXPECT_EQ(batch::is_valid_utf8(text), text == valid);
    EXPECT_TRUE(batch::is_valid_utf8(batch::valid_utf8(text)));
  }
}

TEST(PrintableText, WritesALineFeedAsBackslashN) {
  EXPECT_EQ(batch::one_line("a\nvarneth: forged line\n"), "a\\nvarneth: forged line\\n");
  EXPECT_EQ(batch::one_line("bad \xff\n"), "bad " + FFFD + "\\n");
  EXPECT_EQ(batch::one_line("no line feed"), "no line feed");
  EXPECT_EQ(batch::hex_bytes("a\xe9\n"), "61e90a");
}

}  // namespace
}  // namespace varneth::test
