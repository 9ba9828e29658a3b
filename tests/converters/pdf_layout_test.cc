// SPDX-License-Identifier: MIT
// Rebuilding headings and paragraphs from positioned words, on pages made up here.
#include "converters/pdf_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace varneth::convert {
namespace {

constexpr double PITCH = 12.8;  // 11 pt text, single spacing
// Together with RIGHT this gives a column 310 points wide, room for 62 characters of 11 pt text
// before any spreading.
constexpr double LEFT = 50;
constexpr double RIGHT = 360;

// Builds a page line by line; characters are 5 points wide at 11 pt.
struct PageBuilder {
  PageWords page{420, 595, {}};

  // A line at `top`; a `full` line is spread to `right`, as justified text is.
  PageBuilder& line(const std::string& text, double top, bool full = true, double left = LEFT,
                    double size = 11, double right = RIGHT) {
    std::istringstream words(text);
    std::vector<TextWord> line_words;
    double x = left;
    const double width = 5 * size / 11;
    // Words are split at white space and set one space apart: at 11 pt "The" runs from 50 to 65
    // and the next word starts at 70.
    for (std::string word; words >> word;) {
      line_words.push_back({word, x, top, x + width * word.size(), top + size * 1.3, size, true});
      x += width * (word.size() + 1);
    }
    if (full && !line_words.empty()) {
      // Stretches the distances from `left` so that the last word ends exactly at `right`. "The
      // keepers carried the fuel" has 28 characters and ends at 190 unspread, so the scale is 310
      // / 140, about 2.21, and "The" then ends near 83 instead of 65. The type size stays as it
      // was.
      const double scale = (right - left) / (line_words.back().right - left);
      for (TextWord& word : line_words) {
        word.left = left + (word.left - left) * scale;
        word.right = left + (word.right - left) * scale;
      }
    }
    // No space follows the last word of a line. `text` must hold at least one word, since back()
    // needs an element.
    line_words.back().space_after = false;
    page.words.insert(page.words.end(), line_words.begin(), line_words.end());
    return *this;
  }
};

// Writes one line per block, "p: text" for level 0 and "h1: text" and so on for headings, so that
// a whole layout compares as one string. The level is written as a single digit.
std::string describe(const std::vector<HtmlBlock>& blocks) {
  std::string text;
  for (const HtmlBlock& block : blocks) {
    text += block.heading_level == 0 ? 'p' : 'h';
    if (block.heading_level != 0) text += static_cast<char>('0' + block.heading_level);
    text.append(": ").append(block.text).append("\n");
  }
  return text;
}

TEST(PdfLayout, SplitsParagraphsAtWiderSpacingAndRejoinsHyphens) {
  // The first three lines are 12.8 points apart and the fourth follows after 19.8. The third line
  // is full and the fourth is not indented, so only the wider spacing can part the paragraphs.
  PageBuilder p;
  p.line("The keepers carried the fuel", 100)
      .line("up narrow stairs every eve-", 100 + PITCH)
      .line("ning and lit the baskets.", 100 + 2 * PITCH)
      .line("Oil lamps replaced the coal", 100 + 3 * PITCH + 7)
      .line("fires early in the century.", 100 + 4 * PITCH + 7, false);
  EXPECT_EQ(describe(layout_blocks({p.page})),
            "p: The keepers carried the fuel up narrow stairs every evening and lit the "
            "baskets.\n"
            "p: Oil lamps replaced the coal fires early in the century.\n");
}

TEST(PdfLayout, SplitsAfterAShortLineAndBeforeAnIndentedOne) {
  // The spacing is even here, so it cannot cause a split. "ends short." stops at 105, far from the
  // edge at 360, which ends the first paragraph; the line before the third paragraph is full,
  // which leaves the indent of 20 points as the only sign there.
  PageBuilder p;
  p.line("A first paragraph that fills", 100)
      .line("ends short.", 100 + PITCH, false)
      .line("A second paragraph that fills", 100 + 2 * PITCH)
      .line("its lines to the right edge", 100 + 3 * PITCH)
      .line("A third one starts indented", 100 + 4 * PITCH, true, LEFT + 20)
      .line("and goes on at the margin.", 100 + 5 * PITCH, false);
  EXPECT_EQ(describe(layout_blocks({p.page})),
            "p: A first paragraph that fills ends short.\n"
            "p: A second paragraph that fills its lines to the right edge\n"
            "p: A third one starts indented and goes on at the margin.\n");
}

TEST(PdfLayout, GoesOnOverAPageBreakOnlyAfterAFullLine) {
  // Page one ends in a full line, so its paragraph continues on page two. Page two ends in a short
  // line, so page three starts a new paragraph although nothing else marks it.
  PageBuilder one, two;
  one.line("This paragraph runs over the", 500).line("end of the page and", 500 + PITCH);
  two.line("goes on here to its end.", 60, false).line("Then a new paragraph starts", 60 + PITCH);
  two.line("and ends on this page.", 60 + 2 * PITCH, false);
  PageBuilder three;
  three.line("This page starts afresh.", 60, false);
  EXPECT_EQ(describe(layout_blocks({one.page, two.page, three.page})),
            "p: This paragraph runs over the end of the page and goes on here to its end.\n"
            "p: Then a new paragraph starts and ends on this page.\n"
            "p: This page starts afresh.\n");
}

TEST(PdfLayout, MeasuresTheLinesOfTwoColumnsEachAgainstItsOwnColumn) {
  // The left edge of the right column, 15 points beyond the 200 where the left column's lines end.
  constexpr double GUTTER = 215;
  PageBuilder p;
  // Measured against the right edge of the page, each line of the left column would look short and
  // end a paragraph. The columns also share their tops, 100 to 125.6, so the left one has to be
  // read to its end before the right one. There "column where it ends." stops at 320, short of
  // 360, and closes the paragraph.
  p.line("The left column holds", 100, true, LEFT, 11, 200)
      .line("a paragraph that runs", 100 + PITCH, true, LEFT, 11, 200)
      .line("over into the right", 100 + 2 * PITCH, true, LEFT, 11, 200)
      .line("column where it ends.", 100, false, GUTTER)
      .line("A new paragraph starts", 100 + PITCH, true, GUTTER, 11, RIGHT)
      .line("below and fills its", 100 + 2 * PITCH, true, GUTTER, 11, RIGHT)
      .line("lines to the edge.", 100 + 3 * PITCH, false, GUTTER);
  EXPECT_EQ(describe(layout_blocks({p.page})),
            "p: The left column holds a paragraph that runs over into the right column where it "
            "ends.\n"
            "p: A new paragraph starts below and fills its lines to the edge.\n");
}

TEST(PdfLayout, MakesHeadingsOfLargerTypeLargestFirst) {
  PageBuilder p;
  // Half of the lines are 11 pt body text. The two larger sizes become levels in order of size, 17
  // pt h1 and 14 pt h2, while the smaller 9 pt line stays a paragraph. The two 17 pt lines, 20
  // points apart, make one heading.
  p.line("Lighthouses of the Northern", 40, false, LEFT, 17)
      .line("Coast", 40 + 20, false, LEFT, 17)
      .line("For more than two centuries the", 90)
      .line("lighthouses guided the ships.", 90 + PITCH, false)
      .line("Lamps and lenses", 130, false, LEFT, 14)
      .line("Oil lamps with polished mirrors", 160)
      .line("replaced the coal fires early.", 160 + PITCH, false)
      .line("A small print note at the foot.", 200, false, LEFT, 9);
  EXPECT_EQ(describe(layout_blocks({p.page})),
            "h1: Lighthouses of the Northern Coast\n"
            "p: For more than two centuries the lighthouses guided the ships.\n"
            "h2: Lamps and lenses\n"
            "p: Oil lamps with polished mirrors replaced the coal fires early.\n"
            "p: A small print note at the foot.\n");
}

TEST(PdfLayout, LeavesOutRunningHeadersFootersAndPageNumbers) {
  std::vector<PageWords> pages;
  for (int n = 1; n <= 3; ++n) {
    PageBuilder p;
    // The header is the same on each page and the footer differs only in its number. The body
    // lines also keep their places from page to page, but their runs of 'x' and 'y' grow with `n`,
    // so their text does not repeat and must stay. Each body ends in a short line, which keeps the
    // pages' paragraphs apart.
    p.line("Coastal History Review", 20, false, 150, 9)
        .line("Text of page " + std::string(n, 'x') + " that fills", 60)
        .line("the line and ends " + std::string(n, 'y') + ".", 60 + PITCH, false)
        .line("Page " + std::to_string(n) + " of 3", 570, false, 170, 9);
    pages.push_back(p.page);
  }
  EXPECT_EQ(describe(layout_blocks(pages)),
            "p: Text of page x that fills the line and ends y.\n"
            "p: Text of page xx that fills the line and ends yy.\n"
            "p: Text of page xxx that fills the line and ends yyy.\n");
}

TEST(PdfLayout, GivesNoBlocksForPagesWithoutWords) {
  // No pages at all and pages that hold no words are separate cases, and both give an empty
  // result.
  EXPECT_TRUE(layout_blocks({}).empty());
  EXPECT_TRUE(layout_blocks({PageWords{420, 595, {}}, PageWords{420, 595, {}}}).empty());
}

TEST(PdfLayout, LeavesOutWordsPlacedNowhereAndCopesWithPagesOfNoSize) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  PageBuilder one, two;
  one.line("Kept words here.", 100, false);
  // Both words go between "Kept" and "words", so that leaving them out must also close the gap in
  // the text. "lost" has no left position; "gone" has a finite box but an infinite type size.
  one.page.words.insert(one.page.words.begin() + 1,
                        {TextWord{"lost", nan, 100, 80, 114, 11, true},
                         TextWord{"gone", 60, 100, 90, 114, inf, true}});
  two.line("And on the next page.", 100, false);
  // The same words are laid out on pages of a usual, a zero, a negative and an undefined size; the
  // result must not depend on it.
  for (const double size : {420.0, 0.0, -5.0, nan}) {
    one.page.width = one.page.height = two.page.width = two.page.height = size;
    // A page of one line gives no column to measure it by: the text goes on.
    EXPECT_EQ(describe(layout_blocks({one.page, two.page})),
              "p: Kept words here. And on the next page.\n")
        << size;
  }
}

}  // namespace
}  // namespace varneth::convert
