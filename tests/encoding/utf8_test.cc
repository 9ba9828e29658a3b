// SPDX-License-Identifier: MIT
// UTF-8: encoding every code point, decoding well-formed text, every class of
// ill-formed input (each byte of it read as its Windows-1252 character), and sequences
// cut by chunk boundaries at every position.
#include "encoding/utf8.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>

#include "encoding/encoding_label.h"
#include "encoding/encoding_support.h"
#include "encoding/utf8_decoder.h"

namespace varneth {
namespace {

using namespace std::string_literals;

// Tests UTF-8 from both sides: measuring and encoding single characters, and decoding whole texts
// through the helpers in test. Encoded text must decode to itself, ill-formed bytes must come out
// as Windows-1252 characters, and the result must be the same wherever the input is cut. Random
// bytes and a comparison with iconv cover what the tables do not list. The encoding is built once
// here and shared by the decoding tests.
const Encoding UTF8 = builtin_encoding(EncodingKind::utf_8);

// A sequence's length, or the maximal ill-formed part that one U+FFFD stands for.
TEST(Utf8, MeasuresTheSequenceOrTheIllFormedPartAtEachPlace) {
  struct Case {
    std::string text;
    std::size_t length;
    std::size_t invalid;
  };
  // In each row just one of the two numbers is nonzero. An ill-formed part covers the bytes that
  // could still have begun a valid sequence: E2 82 counts 2, but E0 80 counts 1, because E0 needs
  // a second byte from A0 to BF.
  const Case cases[] = {
      {"a", 1, 0},
      {"\xC3\xA4", 2, 0},
      {"\xE2\x82\xAC", 3, 0},
      {"\xF0\x9F\x98\x80", 4, 0},
      {"\x80", 0, 1},              // a continuation byte
      {"\xC0\xAF", 0, 1},          // an overlong lead
      {"\xE0\x80\x80", 0, 1},      // overlong: the second byte is out of range
      {"\xED\xA0\x80", 0, 1},      // a surrogate
      {"\xE2\x82", 0, 2},          // cut by the end of the text
      {"\xF0\x9F\x98x", 0, 3},     // cut by another character
      {"\xF4\x90\x80\x80", 0, 1},  // above U+10FFFF
  };
  for (const Case& c : cases) {
    std::size_t invalid = 0;
    EXPECT_EQ(utf8_sequence_at(c.text, 0, &invalid), c.length) << c.text;
    EXPECT_EQ(invalid, c.invalid) << c.text;
  }
}

TEST(Utf8, EncodesEachLengthAndReplacesWhatIsNoScalarValue) {
  struct Case {
    char32_t code;
    std::string bytes;
  };
  // The pairs 7F and 80, 7FF and 800, FFFF and 10000 sit on both sides of each change in length.
  // For 20AC the bits split into 0010, 000010 and 101100, which gives E2 82 AC. Surrogates and
  // values above 10FFFF come out as EF BF BD, the form of U+FFFD.
  const Case cases[] = {
      {0x00, "\0"s},
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE4, "\xC3\xA4"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
      {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    char out[UTF8_MAX_LENGTH];
    const int length = encode_utf8(c.code, out);
    EXPECT_EQ(std::string(out, length), c.bytes) << std::hex << static_cast<unsigned>(c.code);
  }
}

TEST(Utf8, DecodesWhatItEncodedForEveryScalarValue) {
  std::u32string all;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    // Jumps over the surrogates, which would be encoded as U+FFFD and not come back as themselves.
    // E000 is then pushed in this same pass, so no scalar value is lost.
    if (code == 0xD800) code = 0xE000;
    all.push_back(code);
  }
  EXPECT_EQ(test::decode_in_chunks(UTF8, test::utf8_of(all)), all);
  // 4093 leaves a remainder of 1 when divided by 2, 3 or 4, so the cuts move through every place
  // within the longer sequences.
  EXPECT_EQ(test::decode_in_chunks(UTF8, test::utf8_of(all), 4093), all);
}

// The decoder may have to hold up to three bytes and then give them back one by one. In F0 9F C3
// A4 the C3 breaks the sequence, so F0 and 9F become two characters, and C3 starts afresh and
// forms ä with A4.
TEST(Utf8, ReadsEachByteOfAnIllFormedSequenceAsItsWindows1252Character) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string characters;
  };
  // clang-format off
  const Case cases[] = {
      {"well-formed", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80", U"Grüße € 😀"},
      {"lone continuation bytes", "a\x80\xBF" "b", U"a€¿b"},
      {"lead bytes that start nothing", "\xC0\xC1\xF5\xFF", U"ÀÁõÿ"},
      {"a Windows-1252 word", "M\xFCller \x84" "Zitat\x93", U"Müller „Zitat“"},
      {"overlong two bytes", "\xC0\xAF", U"À¯"},
      {"overlong three bytes", "\xE0\x80\xAF", U"à€¯"},
      {"overlong four bytes", "\xF0\x80\x80\xAF", U"ð€€¯"},
      {"surrogate", "\xED\xA0\x80", U"í\u00A0€"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", U"ô\u0090€€"},
      {"lead byte before ASCII", "\xC3" "a", U"Ãa"},
      {"three-byte sequence broken after two", "\xE2\x82" "x", U"â‚x"},
      {"four-byte sequence broken by a lead byte", "\xF0\x9F\xC3\xA4", U"ðŸä"},
      {"cut by the end after one byte", "ab\xC3", U"abÃ"},
      {"cut by the end after three bytes", "\xF0\x9F\x98", U"ðŸ˜"},
      {"undefined Windows-1252 bytes", "\x81\x8D\x8F\x90\x9D", U"\u0081\u008D\u008F\u0090\u009D"},
      {"NUL and controls", "a\0\x1A\r\n"s, U"a\0\x1A\r\n"s},
  };
  // clang-format on
  for (const Case& c : cases)
    test::expect_decodes_at_every_split(UTF8, c.bytes, c.characters, c.what);
}

TEST(Utf8, DecodesRandomBytesAlikeInChunksOfAnySize) {
  // The fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 random(13);
  // Mostly lead and continuation bytes, so that sequences often form and often break. There are 18
  // of them, the same number as in the modulus below; change both together.
  const char* alphabet = "a \x80\xBF\xC2\xC3\xDF\xE0\xE2\xED\xEF\xF0\xF4\xF5\x82\x9F\xA0\xAC";
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 64, ' ');
    for (char& c : bytes) c = alphabet[random() % 18];
    const std::u32string whole = test::decode_in_chunks(UTF8, bytes);
    // Reaches beyond the longest sequence of 4 bytes, so chunks both cut sequences and hold them
    // whole.
    for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
      ASSERT_EQ(test::decode_in_chunks(UTF8, bytes, chunk), whole) << round << " " << chunk;
    }
  }
}

// The decoder against glibc's UTF-8 decoder, an independent reading of the same rules.
TEST(Utf8, AgreesWithIconvOnWellFormedText) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += test::utf8_of(U"Straße łódź 中 ");
  text += test::utf8_of(U"🍺");
  // Naming the byte order keeps iconv from writing a mark first; the output is read as char32_t in
  // place, which fits a little-endian machine.
  iconv_t handle = iconv_open("UTF-32LE", "UTF-8");
  ASSERT_NE(handle, reinterpret_cast<iconv_t>(-1));
  // One slot per input byte is always enough, since a character takes at least one byte.
  std::u32string expected(text.size(), U'\0');
  char* in = text.data();
  std::size_t in_left = text.size();
  char* out = reinterpret_cast<char*>(expected.data());
  std::size_t out_left = expected.size() * sizeof(char32_t);
  ASSERT_NE(iconv(handle, &in, &in_left, &out, &out_left), static_cast<std::size_t>(-1));
  iconv_close(handle);
  // Drops the slots iconv did not fill. The text has 40004 bytes and 28001 characters, so 12003
  // slots, or 48012 bytes, are left over.
  expected.resize(expected.size() - out_left / sizeof(char32_t));
  EXPECT_EQ(test::decode_in_chunks(UTF8, text), expected);
  // The repeated phrase is 20 bytes long and shares no factor with 7, so the cuts fall at each of
  // its places in turn.
  EXPECT_EQ(test::decode_in_chunks(UTF8, text, 7), expected);
}

}  // namespace
}  // namespace varneth
