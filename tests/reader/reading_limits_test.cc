// SPDX-License-Identifier: MIT
// The note a reader records when a limit ends its reading before the end of the file:
// which limit, and how many bytes of the file were read; and the end-of-file mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/reader_support.h"

namespace varneth {
namespace {

using test::ReaderKind;

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

TEST(ReadingLimits, EachReaderNotesTheLimitThatEndedItsReading) {
  const std::string run_on(150000, 'x');
  struct Case {
    const char* name;
    ReaderKind kind;
    std::string bytes;
    std::string note;  // after the path and ": "; empty: no note
  };
  const Case cases[] = {
      // 5001 boundaries read; the byte after the last is the first one dropped.
      {"text, 6000 sentences", ReaderKind::text, repeat("Ein Satz.\n", 6000),
       "read only the first 50009 bytes: more than 5000 possible sentence ends; the rest is "
       "ignored"},
      {"text, 5000 sentences", ReaderKind::text, repeat("Ein Satz.\n", 5000), ""},
      {"text without a sentence end", ReaderKind::text, run_on,
       "read only the first 99999 bytes: 99999 bytes of text without a sentence end; the rest "
       "is ignored"},
      {"text of 99998 bytes", ReaderKind::text, run_on.substr(0, 99998), ""},
      // The 4001st "<p>" is the 4001st boundary; the 'E' after it is dropped.
      {"HTML, 4500 paragraphs", ReaderKind::html, repeat("<p>Ein Satz", 4500),
       "read only the first 44003 bytes: more than 4000 possible sentence ends; the rest is "
       "ignored"},
      {"HTML, 4000 paragraphs", ReaderKind::html, repeat("<p>Ein Satz", 4000), ""},
      {"HTML without a sentence end", ReaderKind::html, "<b>" + run_on,
       "read only the first 100002 bytes: 99999 bytes of text without a sentence end; the rest "
       "is ignored"},
      {"a PDF conversion", ReaderKind::pdf_html, repeat("<p>Ein Satz", 4500),
       "read only the first 44003 bytes of its HTML conversion: more than 4000 possible "
       "sentence ends; the rest is ignored"},
      // The end-of-file mark, counted among the characters before CR LF becomes LF;
      // a mark at the very end leaves nothing out.
      {"text with a mark", ReaderKind::text, "Ein Satz.\r\nNoch einer.\x1a Und mehr.",
       "read up to the end-of-file mark (byte 26) at character 23; the rest is ignored"},
      {"text ending in a mark", ReaderKind::text, "Ein Satz.\r\nNoch einer.\x1a", ""},
      {"HTML with a mark in a tag", ReaderKind::html, "<p>Ein Satz.<b\x1a>Noch mehr.",
       "read up to the end-of-file mark (byte 26) at character 15; the rest is ignored"},
      {"a mark after a chunk", ReaderKind::text, run_on.substr(0, 70000) + ".\x1a.",
       "read up to the end-of-file mark (byte 26) at character 70002; the rest is ignored"},
  };
  for (const Case& c : cases) {
    const test::ReadResult read = test::read_bytes(c.kind, c.bytes);
    EXPECT_EQ(read.result, 1) << c.name;
    EXPECT_EQ(read.diagnostics.failure, "") << c.name;
    const std::vector<std::string> notes =
        c.note.empty() ? std::vector<std::string>{} : std::vector{read.path + ": " + c.note};
    EXPECT_EQ(read.diagnostics.notes, notes) << c.name;
  }
}

}  // namespace
}  // namespace varneth
