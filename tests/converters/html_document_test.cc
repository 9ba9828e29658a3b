// SPDX-License-Identifier: MIT
// The HTML page the converters write: escaping, title, headings and paragraphs.
#include "converters/html_document.h"

#include <gtest/gtest.h>

namespace varneth::convert {
namespace {

// An ampersand is escaped even where it already begins an entity, so text must be escaped exactly
// once. Quotes stay as they are, which is enough between tags but not within an attribute. Bytes
// above 7F, here windows-1252 letters and quotes, pass through unchanged.
TEST(HtmlDocument, EscapesOnlyAmpersandAndAngleBrackets) {
  const std::pair<std::string, std::string> cases[] = {
      {"R&D", "R&amp;D"},
      {"a < b > c", "a &lt; b &gt; c"},
      {"&amp;", "&amp;amp;"},
      {"\"quoted\" 'text' \x93\xFC\x94", "\"quoted\" 'text' \x93\xFC\x94"},
  };
  for (const auto& [text, escaped] : cases) {
    std::string out;
    append_escaped(out, text);
    EXPECT_EQ(out, escaped);
  }
}

TEST(HtmlDocument, WritesTitleHeadingsAndParagraphsOnLinesOfTheirOwn) {
  // The number is the heading's level, with 0 for a paragraph. The block of two spaces leaves no
  // line in the page.
  const HtmlDocument document{
      "Profit & Loss",
      {{1, "Chapter <1>"}, {0, "Text & more."}, {0, "  "}, {3, "Part"}, {0, "End."}}};
  EXPECT_EQ(render_html(document),
            "<!DOCTYPE html>\n<html>\n<head>\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
            "<title>Profit &amp; Loss</title>\n"
            "</head>\n<body>\n"
            "<h1>Chapter &lt;1&gt;</h1>\n"
            "<p>Text &amp; more.</p>\n"
            "<h3>Part</h3>\n"
            "<p>End.</p>\n"
            "</body>\n</html>\n");
}

TEST(HtmlDocument, LeavesOutAMissingTitle) {
  const std::string page = render_html({"", {{0, "Text."}}});
  EXPECT_EQ(page.find("<title>"), std::string::npos);
  EXPECT_NE(page.find("<p>Text.</p>"), std::string::npos);
}

// A title alone does not count as text, nor do blocks of any level that are empty or hold only
// spaces.
TEST(HtmlDocument, HasTextOnlyWithABlockBeyondSpaces) {
  EXPECT_FALSE(has_text({"Title only", {}}));
  EXPECT_FALSE(has_text({"", {{0, ""}, {1, "   "}}}));
  EXPECT_TRUE(has_text({"", {{0, " "}, {2, "x"}}}));
}

}  // namespace
}  // namespace varneth::convert
