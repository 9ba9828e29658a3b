#include "reader/text_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/reader_support.h"

namespace varneth {
namespace {

using namespace std::string_literals;

TEST(TextStream, TranslatesLineEndsAndStopsAtTheEndMark) {
  struct Case {
    std::string bytes;
    std::string read;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\r", "a\rb\r"},  // a lone CR stays
      {"\r\r\n\n\r", "\r\n\n\r"},
      {"ab\x1a"
       "cd",
       "ab"},
      {"ab\r\x1a\n", "ab\r"},
      {"\x1a", ""},
      {"a\0b\0"s, "a\0b\0"s},  // NUL is an ordinary byte
      {"\xff\x80\x7f\x1b\x19", "\xff\x80\x7f\x1b\x19"},
      {"", ""},
      // a CR LF pair and a lone CR across the edge of a 64 KiB chunk
      {std::string(65535, 'x') + "\r\ny", std::string(65535, 'x') + "\ny"},
      {std::string(65535, 'x') + "\ry", std::string(65535, 'x') + "\ry"},
      {std::string(65536, 'x') + "\x1a" + std::string(10, 'y'), std::string(65536, 'x')},
  };
  for (const Case& c : cases) {
    test::ByteStream input(c.bytes);
    EXPECT_EQ(input.rest(), c.read) << c.bytes.substr(0, 20);
  }
}

TEST(TextStream, PushesOneByteBack) {
  test::ByteStream input("ab\r\nc");
  TextStream& stream = input.stream();
  EXPECT_EQ(stream.get(), 'a');
  stream.unget('a');
  EXPECT_EQ(stream.get(), 'a');
  EXPECT_EQ(stream.get(), 'b');
  EXPECT_EQ(stream.get(), '\n');
  stream.unget('\n');
  EXPECT_EQ(stream.get(), '\n');
  EXPECT_EQ(stream.get(), 'c');
  EXPECT_EQ(stream.get(), END_OF_INPUT);
  stream.unget(END_OF_INPUT);
  EXPECT_EQ(stream.get(), END_OF_INPUT);
}

TEST(TextStream, CountsTheBytesTakenFromTheFile) {
  // A CR LF pair across the edge of a 64 KiB chunk is two bytes of the file.
  test::ByteStream input(std::string(65535, 'x') + "\r\nyz");
  TextStream& stream = input.stream();
  EXPECT_EQ(stream.position(), 0u);
  for (int i = 0; i < 65535; ++i) stream.get();
  EXPECT_EQ(stream.position(), 65535u);
  EXPECT_EQ(stream.get(), '\n');
  EXPECT_EQ(stream.position(), 65537u);
  EXPECT_EQ(stream.get(), 'y');
  stream.unget('y');  // a byte pushed back stays taken
  EXPECT_EQ(stream.position(), 65538u);
  EXPECT_EQ(stream.get(), 'y');
  EXPECT_EQ(stream.get(), 'z');
  EXPECT_EQ(stream.get(), END_OF_INPUT);
  EXPECT_EQ(stream.position(), 65539u);
}

TEST(TextStream, EndsForGoodAtTheEndMark) {
  test::ByteStream input(
      "a\x1a"
      "b");
  TextStream& stream = input.stream();
  EXPECT_EQ(stream.get(), 'a');
  EXPECT_EQ(stream.get(), END_OF_INPUT);
  EXPECT_EQ(stream.get(), END_OF_INPUT);
}

}  // namespace
}  // namespace varneth
