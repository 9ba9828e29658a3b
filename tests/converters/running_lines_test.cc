// Telling running headers, footers and page numbers from the text of the pages.
#include "converters/running_lines.h"

#include <gtest/gtest.h>

namespace varneth::convert {
namespace {

// A page of body lines, different on every page, between an optional header and
// footer.
std::vector<PageLine> page(const std::string& header, const std::string& footer, int body_lines,
                           double header_top = 0.05) {
  static int pages = 0;
  ++pages;
  std::vector<PageLine> lines;
  if (!header.empty()) lines.push_back({header, header_top, header_top + 0.02, false});
  for (int i = 0; i < body_lines; ++i) {
    const double top = 0.15 + 0.7 * i / body_lines;
    lines.push_back({"body of page " + std::string(pages, 'x') + " line " + std::string(i, 'y'),
                     top, top + 0.02, false});
  }
  if (!footer.empty()) lines.push_back({footer, 0.93, 0.95, false});
  return lines;
}

std::vector<std::string> running_texts(std::vector<std::vector<PageLine>> pages) {
  mark_running_lines(pages);
  std::vector<std::string> texts;
  for (const auto& lines : pages) {
    for (const PageLine& line : lines) {
      if (line.running) texts.push_back(line.text);
    }
  }
  return texts;
}

using Texts = std::vector<std::string>;

TEST(RunningLines, FindsHeadersFootersAndPageNumbers) {
  EXPECT_EQ(running_texts({page("Review", "Page 1 of 3", 8), page("Review", "Page 2 of 3", 8),
                           page("Review", "Page 3 of 3", 8)}),
            (Texts{"Review", "Page 1 of 3", "Review", "Page 2 of 3", "Review", "Page 3 of 3"}));
  EXPECT_EQ(running_texts({page("", "1", 8), page("", "2", 8), page("", "3", 8)}),
            (Texts{"1", "2", "3"}));
  // Alternate pages may carry different headers; each recurs on half the pages.
  EXPECT_EQ(running_texts({page("Book", "", 8), page("Chapter", "", 8), page("Book", "", 8),
                           page("Chapter", "", 8)}),
            (Texts{"Book", "Chapter", "Book", "Chapter"}));
}

TEST(RunningLines, KeepsLinesThatDoNotRecurLikeAHeader) {
  // one page: nothing to compare with
  EXPECT_EQ(running_texts({page("Review", "Page 1 of 1", 8)}), Texts{});
  // on one page of four only
  EXPECT_EQ(
      running_texts({page("Review", "", 8), page("", "", 8), page("", "", 8), page("", "", 8)}),
      Texts{});
  // the same text, but at another height on each page
  EXPECT_EQ(running_texts({page("Summary", "", 8, 0.05), page("Summary", "", 8, 0.20)}), Texts{});
}

TEST(RunningLines, LooksOnlyAtTheHighestAndLowestLines) {
  std::vector<std::vector<PageLine>> pages = {page("", "", 9), page("", "", 9)};
  pages[0][4].text = pages[1][4].text = "Results";  // the same height, but mid-page
  EXPECT_EQ(running_texts(pages), Texts{});
  pages[0][2].text = pages[1][2].text = "Results";  // the third line from the top
  EXPECT_EQ(running_texts(pages), (Texts{"Results", "Results"}));
}

}  // namespace
}  // namespace varneth::convert
