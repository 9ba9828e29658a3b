// SPDX-License-Identifier: MIT
#include "reader/text_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "encoding/character_unit.h"
#include "encoding/encoding_label.h"
#include "reader/reader_support.h"
#include "support/test_platform.h"

namespace varneth {
namespace {

using namespace std::string_literals;

// Checks the stream that turns the bytes of a file into one-byte units, with line ends translated,
// the encoding decided and the full character kept beside each unit. Units can be taken by get, by
// run with take, or by skip_to, and the tests require the three to agree on order, end mark and
// positions. read_by_get gives the reference that read_by_runs is compared with. Many inputs are
// sized around 64 KiB, so that a pair or a deciding byte falls on or beyond a chunk edge.
TEST(TextStream, TranslatesLineEndsAndStopsAtTheEndMark) {
  struct Case {
    std::string bytes;
    std::string read;
  };
  // Only a CR directly before an LF is dropped, so CR CR LF gives CR LF. An end mark between the
  // two parts them: the CR stays and the LF is not read. In the long inputs, 65535 bytes put the
  // CR in the last place of the first chunk and the byte after it in the next chunk, so the stream
  // has to look across the edge before it can decide about the CR.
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
  // What goes back is the translated line feed, so it comes out again as a single unit and not as
  // a CR LF pair.
  stream.unget('\n');
  EXPECT_EQ(stream.get(), '\n');
  EXPECT_EQ(stream.get(), 'c');
  EXPECT_EQ(stream.get(), END_OF_INPUT);
  // Readers may push back whatever get returned, the end included; the stream still reports the
  // end afterwards.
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
  // The one line feed returned stands for two bytes of the file: 65535 + 2 = 65537.
  EXPECT_EQ(stream.position(), 65537u);
  EXPECT_EQ(stream.get(), 'y');
  stream.unget('y');  // a byte pushed back stays taken
  EXPECT_EQ(stream.position(), 65538u);
  EXPECT_EQ(stream.get(), 'y');
  EXPECT_EQ(stream.get(), 'z');
  EXPECT_EQ(stream.get(), END_OF_INPUT);
  // Reaching the end adds nothing: 65535 + 2 + 2 = 65539, the size of the input.
  EXPECT_EQ(stream.position(), 65539u);
}

TEST(TextStream, EndsForGoodAtTheEndMark) {
  test::ByteStream input(
      "a\x1a"
      "b");
  TextStream& stream = input.stream();
  EXPECT_EQ(stream.get(), 'a');
  EXPECT_EQ(stream.get(), END_OF_INPUT);
  // A second call must not step over the mark and return the 'b' behind it.
  EXPECT_EQ(stream.get(), END_OF_INPUT);
}

struct DecodedCase {
  const char* what;
  std::string bytes;
  const char* chosen;  // the user's label, or null
  bool markup;
  const char* encoding;  // the one decided
  std::string units;
  std::string characters;  // in UTF-8
};

std::vector<DecodedCase> decoded_cases() {
  const std::string ascii_chunk(70000, 'a');
  // A CR at the end of the first 64 KiB chunk, its LF at the start of the next.
  const std::string x_run(32766, 'x');
  // In the UTF-16 chunk case the mark takes 2 bytes and the x run 65532, so the CR fills bytes
  // 65534 and 65535 and the LF starts the next chunk. In the case of Ě the character is U+011A,
  // whose low byte 0x1A must not be taken for the end mark. The ASCII run of 70000 bytes is longer
  // than a chunk, so the byte that settles the encoding lies in the second one.
  return {
      {"ASCII", "ab\r\nc", nullptr, false, "windows-1252", "ab\nc", "ab\nc"},
      {"Windows-1252", "Gr\xFC\xDF \x80\x81", nullptr, false, "windows-1252", "Gr\xFC\xDF \x80\x81",
       "Grüß €\u0081"},
      {"UTF-8 by its content", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\r\n", nullptr, false, "UTF-8",
       "Gr\xFC\xDF \x80\n", "Grüß €\n"},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "a\xC5\x82",
       nullptr, false, "UTF-8", "al", "ał"},
      {"UTF-16LE mark",
       "\xFF\xFE" + test::utf16("a\r\nł\x1a"
                                "b"),
       nullptr, false, "UTF-16LE", "a\nl", "a\nł"},
      {"UTF-16BE mark", "\xFE\xFF" + test::utf16("Ωx\U0001F600", true), nullptr, false, "UTF-16BE",
       "\x81x\x81", "Ωx\U0001F600"},
      {"a byte 26 inside a UTF-16 character", "\xFF\xFE" + test::utf16("Ě."), nullptr, false,
       "UTF-16LE", "E.", "Ě."},
      {"an odd byte at the end of UTF-16",
       "\xFF\xFE"
       "a\0b"s,
       nullptr, false, "UTF-16LE", "a\x81", "a\uFFFD"},
      {"declared ISO-8859-2", "<meta charset=iso-8859-2>\xB3", nullptr, true, "ISO-8859-2",
       "<meta charset=iso-8859-2>l", "<meta charset=iso-8859-2>ł"},
      {"no declarations in a text file", "<meta charset=iso-8859-2>\xB3", nullptr, false,
       "windows-1252", "<meta charset=iso-8859-2>\xB3", "<meta charset=iso-8859-2>³"},
      {"-c over the content", "Gr\xC3\xBC", "windows-1252", false, "windows-1252", "Gr\xC3\xBC",
       "GrÃ¼"},
      {"-c with its mark", "\xEF\xBB\xBFGr\xFC", "utf-8", false, "UTF-8", "Gr\xFC", "Grü"},
      {"-c without a mark keeps another's", "\xEF\xBB\xBFx", "latin1", false, "windows-1252",
       "\xEF\xBB\xBFx", "ï»¿x"},
      {"invalid UTF-8 in UTF-8", "\xEF\xBB\xBF\xE2\x82 x", nullptr, false, "UTF-8", "\xE2\x82 x",
       "â‚ x"},
      {"CR LF across the edge of a decoded chunk", "\xFF\xFE" + test::utf16(x_run + "\r\ny"),
       nullptr, false, "UTF-16LE", x_run + "\ny", x_run + "\ny"},
      {"UTF-8 decided beyond the first chunk", ascii_chunk + "\xC3\xA4.", nullptr, false, "UTF-8",
       ascii_chunk + "\xE4.", ascii_chunk + "ä."},
      {"Windows-1252 decided beyond the first chunk", ascii_chunk + "\xE4.", nullptr, false,
       "windows-1252", ascii_chunk + "\xE4.", ascii_chunk + "ä."},
  };
}

TEST(TextStream, DecodesInTheEncodingItDecidesAndKeepsEachUnitsCharacter) {
  for (const DecodedCase& c : decoded_cases()) {
    std::optional<Encoding> chosen;
    if (c.chosen != nullptr) chosen = find_encoding(c.chosen);
    // Points into chosen, which is declared first in the loop body and so outlives both streams
    // built from it. Null means that the stream decides by itself.
    const Encoding* choice = chosen ? &*chosen : nullptr;
    test::ByteStream units(c.bytes, choice, c.markup);
    EXPECT_EQ(units.stream().decision().encoding.name, c.encoding) << c.what;
    // The name is wrapped in a std::string so that the text is compared and not the pointers.
    // Windows-1252 is the one encoding here that needs no decoding, since its bytes already are
    // the units.
    EXPECT_EQ(units.stream().decoded(), std::string(c.encoding) != "windows-1252") << c.what;
    EXPECT_EQ(units.rest(), c.units) << c.what;
    // rest() has used up the first stream, so the characters are read from a second one over the
    // same bytes.
    test::ByteStream characters(c.bytes, choice, c.markup);
    EXPECT_EQ(characters.rest_in_utf8(), c.characters) << c.what;
  }
}

TEST(TextStream, PushesBackAUnitWithItsCharacterAndKnowsItsOwnUnits) {
  test::ByteStream input("\xC5\x82\xC3\xA4\xCE\xA9.", nullptr, false);  // łäΩ.
  TextStream& stream = input.stream();
  EXPECT_EQ(stream.get(), 'l');
  EXPECT_EQ(stream.character(), U'ł');
  // The unit 'l' only stands in for ł here, so it is not the character's own unit, and a caller
  // matching names must not take it for a real l.
  EXPECT_EQ(stream.own_unit('l'), NEUTRAL_UNIT);  // no letter of a tag or reference name
  stream.unget('l');
  EXPECT_EQ(stream.get(), 'l');
  EXPECT_EQ(stream.character(), U'ł');
  EXPECT_EQ(stream.get(), 0xE4);
  // ä has the code 0xE4 in Windows-1252, so the unit is the character itself and comes back
  // unchanged.
  EXPECT_EQ(stream.own_unit(0xE4), 0xE4);
  EXPECT_EQ(stream.get(), NEUTRAL_UNIT);
  EXPECT_EQ(stream.character(), U'Ω');
  EXPECT_EQ(stream.get(), '.');
  // In decoded text the position counts characters: four were taken, although they fill 2 + 2 + 2
  // + 1 = 7 bytes. The 'l' that was pushed back and read again counts once.
  EXPECT_EQ(stream.position(), 4u);  // characters
  EXPECT_EQ(stream.get(), END_OF_INPUT);
}

// What a reader sees of the stream: each unit with its character and the position
// after it, one line each.
struct Taken {
  std::string units;
  std::u32string characters;
  std::vector<std::size_t> positions;
  // Compares all three sequences at once, so a wrong character or position fails the test even
  // where the units agree.
  bool operator==(const Taken&) const = default;
};

Taken read_by_get(TextStream& stream) {
  Taken taken;
  for (int unit = stream.get(); unit != END_OF_INPUT; unit = stream.get()) {
    taken.units += static_cast<char>(unit);
    // character() belongs to the unit that get returned last, so it has to be read before the next
    // call of get.
    taken.characters += stream.character();
    taken.positions.push_back(stream.position());
  }
  return taken;
}

// Takes runs of `step` units at most, one unit by get between them, and pushes every
// unit after a run back once.
Taken read_by_runs(TextStream& stream, std::size_t step) {
  Taken taken;
  for (;;) {
    const UnitRun run = stream.run();
    // May be 0, since a run can be empty before the end; the get further down then moves the
    // stream on. With a step of 7 and a run of 10, seven units are taken from the run and the
    // eighth by get.
    const std::size_t count = std::min(run.size, step);
    for (std::size_t i = 0; i < count; ++i) {
      taken.units += static_cast<char>(run.units[i]);
      taken.characters += run.character(i);
      // The loop goes on reading from run after each take, so a run must stay readable while its
      // own units are taken.
      stream.take(1);
      EXPECT_EQ(stream.character(), run.character(i));
      taken.positions.push_back(stream.position());
    }
    const int unit = stream.get();
    // The end is recognised by get alone. An empty run does not prove it, as the check after unget
    // shows.
    if (unit == END_OF_INPUT) return taken;
    stream.unget(unit);
    EXPECT_EQ(stream.run().size, 0u);  // a unit pushed back comes first
    // Takes the returned unit again. Left in place, it would come out once more in the next round
    // and be recorded twice.
    stream.get();
    taken.units += static_cast<char>(unit);
    taken.characters += stream.character();
    taken.positions.push_back(stream.position());
  }
}

TEST(TextStream, HandsOutRunsOfTheUnitsThatGetWouldReturn) {
  std::vector<std::pair<std::string, std::string>> inputs = {
      {"CR LF, lone CR, end mark", "ab\r\ncd\re\r\r\nf\x1aghi"},
      {"CR before the end mark", "ab\r\x1a\n"},
      {"NUL", "a\0b\0"s},
      {"CR LF across a chunk edge", std::string(65535, 'x') + "\r\nyz"},
      {"end mark after a chunk", std::string(65536, 'x') + "\x1a" + "yy"},
      {"three chunks", std::string(200000, 'x') + "\r\n."},
      {"UTF-8", "\xEF\xBB\xBF" + std::string(70000, 'a') + "\xC5\x82\r\n\xCE\xA9\r."},
      {"UTF-16", "\xFF\xFE" + test::utf16(std::string(40000, 'x') + "\r\n\xC5\x82\x1a" + "b")},
  };
  for (const auto& [what, bytes] : inputs) {
    test::ByteStream expected(bytes, nullptr, false);
    const Taken by_get = read_by_get(expected.stream());
    // The largest step, 1048576, is longer than any of the inputs, so whole runs are taken there.
    // Steps of 1 and 7 break runs off in the middle.
    for (const std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      // Reading uses a stream up, so each step length starts on a new one.
      test::ByteStream input(bytes, nullptr, false);
      EXPECT_EQ(read_by_runs(input.stream(), step), by_get) << what << ", runs of " << step;
    }
  }
}

TEST(TextStream, SkipsToAUnit) {
  test::ByteStream input(std::string(70000, 'x') + "\r\n<a<b\r\n<\x1a<c");
  TextStream& stream = input.stream();
  EXPECT_EQ(stream.skip_to('<'), '<');
  // 70000 + 2 + 1: the skipped units and the '<' that was found are all taken, and the CR LF pair
  // counts as two bytes.
  EXPECT_EQ(stream.position(), 70003u);
  EXPECT_EQ(stream.get(), 'a');
  EXPECT_EQ(stream.skip_to('\n'), '\n');  // a CR LF pair is one line feed
  EXPECT_EQ(stream.get(), '<');
  stream.unget('<');
  EXPECT_EQ(stream.skip_to('<'), '<');           // the unit pushed back counts
  EXPECT_EQ(stream.skip_to('<'), END_OF_INPUT);  // the end mark comes first
  EXPECT_EQ(stream.get(), END_OF_INPUT);
}

// A pipe cannot be read twice: its first chunk decides, and nothing of it is lost.
TEST(TextStream, DecidesAPipeByItsFirstChunk) {
  int fds[2];
  ASSERT_TRUE(test::make_pipe(fds));
  const std::string bytes = std::string(70000, 'a') + "\xC3\xA4";
  // The bytes are written from a second thread because a pipe holds a limited amount: a write of
  // more than that blocks until the other end is read.
  std::thread writer([&] {
    // write may accept only part of the data, so the loop goes on from the count done so far until
    // everything is out or an error ends it.
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = write(fds[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // The reader sees the end of input only once the writing end is closed; without this the loop
    // over get would wait forever.
    close(fds[1]);
  });
  TextStream stream(FilePtr(fdopen(fds[0], "rb")), nullptr, false);
  std::string units;
  for (int unit = stream.get(); unit != END_OF_INPUT; unit = stream.get())
    units += static_cast<char>(unit);
  // Joined only after the stream has been read to its end. Waiting earlier could block for good,
  // with the writer stuck on a full pipe.
  writer.join();
  // The UTF-8 pair lies at byte 70000, beyond the first chunk, so the decision is made on ASCII
  // alone and the pair comes through as two separate units. A regular file with such a late pair
  // is decided as UTF-8.
  EXPECT_EQ(stream.decision().encoding.name, "windows-1252");
  EXPECT_EQ(units, bytes);
}

}  // namespace
}  // namespace varneth
