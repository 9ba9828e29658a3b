// SPDX-License-Identifier: MIT
// Windows-1252 and Unicode: the WHATWG index for 0x80 to 0x9F, every byte a character
// and back, and the characters the code page lacks.
#include "encoding/windows_1252.h"

#include <gtest/gtest.h>

namespace varneth {
namespace {

TEST(Windows1252, MapsTheHighBytesAsTheWhatwgIndex) {
  struct Case {
    unsigned char byte;
    char32_t code;
  };
  const Case cases[] = {
      {0x00, 0x0000}, {0x41, U'A'},   {0x7F, 0x007F}, {0x80, 0x20AC},
      {0x81, 0x0081}, {0x82, 0x201A}, {0x8D, 0x008D}, {0x8F, 0x008F},
      {0x90, 0x0090}, {0x92, 0x2019}, {0x96, 0x2013}, {0x9D, 0x009D},
      {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE4, 0x00E4}, {0xFF, 0x00FF},
  };
  for (const Case& c : cases) EXPECT_EQ(cp1252_to_unicode(c.byte), c.code) << int{c.byte};
}

TEST(Windows1252, EveryByteMapsBackFromItsCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(unicode_to_cp1252(cp1252_to_unicode(static_cast<unsigned char>(byte))), byte);
  }
}

TEST(Windows1252, HasNoByteForOtherCharacters) {
  for (const char32_t code : {0x0080u, 0x0085u, 0x009Fu, 0x0100u, 0x0141u, 0x2212u, 0x20ADu,
                              0x4E2Du, 0xFFFDu, 0x1F600u, 0x110000u}) {
    EXPECT_EQ(unicode_to_cp1252(code), -1) << std::hex << static_cast<unsigned>(code);
  }
}

}  // namespace
}  // namespace varneth
