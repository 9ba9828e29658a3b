// SPDX-License-Identifier: MIT
#include "reader/entity_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/reader_support.h"

namespace varneth {
namespace {

using namespace std::string_literals;

// Pins down the parts of entity decoding: the table, find_entity, which maps a name to its byte,
// and read_entity, which collects that name from a stream. The table is compared with a list
// computed here and then probed by name; the read_entity cases check the name, its terminator and
// what the stream still holds.
TEST(EntityTable, HoldsTheLatin1BytesInCodeOrderWithTheirNumericForms) {
  std::vector<int> expected = {32, 34, 38, 60, 62};
  for (int byte = 161; byte <= 255; ++byte) {
    if (byte != 176) expected.push_back(byte);
  }
  // Five ASCII entries plus 161 to 255 without 176 make 5 + 94 = 99. The assertion ends the test
  // on a mismatch, so the loop below cannot index past the end of expected.
  ASSERT_EQ(expected.size(), ENTITY_COUNT);
  for (std::size_t i = 0; i < ENTITY_COUNT; ++i) {
    EXPECT_EQ(entity_table[i].byte, expected[i]) << entity_table[i].name;
    std::string numeric = "#";
    numeric += std::to_string(expected[i]);
    EXPECT_EQ(entity_table[i].numeric, numeric);
  }
  const std::pair<const char*, int> landmarks[] = {
      {"nbsp", 32},   {"quot", 34},    {"amp", 38},     {"lt", 60},      {"gt", 62},
      {"iexcl", 161}, {"macr", 175},   {"plusmn", 177}, {"iquest", 191}, {"Agrave", 192},
      {"AElig", 198}, {"ETH", 208},    {"times", 215},  {"THORN", 222},  {"szlig", 223},
      {"auml", 228},  {"eacute", 233}, {"eth", 240},    {"divide", 247}, {"yuml", 255},
  };
  for (const auto& [name, byte] : landmarks) {
    EXPECT_EQ(find_entity(name, std::char_traits<char>::length(name)), byte) << name;
  }
}

TEST(FindEntity, MatchesNamesAndDecimalFormsExactly) {
  struct Case {
    std::string name;
    int byte;
  };
  // Matching is literal: a leading zero, hex digits or another case miss. "#160" misses because
  // nbsp is entered as 32, and the name with a trailing NUL misses because the given length
  // counts.
  const Case cases[] = {
      {"amp", 38},     {"#38", 38},   {"AMP", -1},     {"#038", -1},   {"#x26", -1},
      {"nbsp", 32},    {"#32", 32},   {"#160", -1},    {"deg", -1},    {"#176", -1},
      {"eacute", 233}, {"#233", 233}, {"Eacute", 201}, {"EACUTE", -1}, {"amp& ", -1},
      {"", -1},        {"#9", -1},    {"amp\0"s, -1},  {"#", -1},      {"ampx", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_entity(c.name.data(), c.name.size()), c.byte) << c.name;
  }
}

TEST(ReadEntity, CollectsUpToASemicolonASpaceOrTheEnd) {
  struct Case {
    std::string input;  // what follows the '&'
    std::string name;
    std::string rest;
  };
  const Case cases[] = {
      {"amp;rest", "amp", "rest"},
      {"amp b", "amp& ", "b"},  // a space ends the name and spoils it
      {"amp", "amp", ""},
      {";x", "", "x"},
      {" x", "& ", "x"},
      {"a\tb\r\n<c;d", "a\tb\n<c", "d"},  // tabs, line ends and '<' are collected
      {"a\0b;"s, "a\0b"s, ""},
      {std::string(150000, 'x') + ";rest", std::string(99997, 'x'), "rest"},
      {std::string(150000, 'x') + " rest", std::string(99997, 'x') + "& ", "rest"},
  };
  for (const Case& c : cases) {
    test::ByteStream input(c.input);
    // The '#' fill gives the terminator check below its force: a byte that read_entity left alone
    // would not be zero.
    std::vector<char> name(READER_BUFFER_SIZE, '#');
    const std::size_t length = read_entity(name.data(), input.stream());
    EXPECT_EQ(std::string(name.data(), length), c.name) << c.input.substr(0, 20);
    EXPECT_EQ(name[length], '\0');
    EXPECT_EQ(input.rest(), c.rest);
  }
}

}  // namespace
}  // namespace varneth
