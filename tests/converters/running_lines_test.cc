// SPDX-License-Identifier: MIT
// Telling running headers, footers and page numbers from the text of the pages.
#include "converters/running_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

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
  // The front matter's page numbers in Roman numerals, with a blank page's beside one.
  EXPECT_EQ(running_texts({page("", "xxiii", 8), page("", "xxiv xxv", 8), page("", "xxvi", 8)}),
            (Texts{"xxiii", "xxiv xxv", "xxvi"}));
  // Alternate pages may carry different headers; each recurs on half the pages.
  EXPECT_EQ(running_texts({page("Book", "", 8), page("Chapter", "", 8), page("Book", "", 8),
                           page("Chapter", "", 8)}),
            (Texts{"Book", "Chapter", "Book", "Chapter"}));
  // A page number alone at the edge of one page of four: a blank page's, or one that
  // stands elsewhere on the title pages.
  EXPECT_EQ(
      running_texts({page("", "ii iii", 8), page("", "", 8), page("", "", 8), page("", "", 8)}),
      (Texts{"ii iii"}));
  // A chapter's running head on its three pages of ten.
  std::vector<std::vector<PageLine>> book;
  for (int n = 1; n <= 10; ++n) book.push_back(page(n <= 3 ? "CHAPTER 5. BASICS" : "", "", 8));
  EXPECT_EQ(running_texts(book),
            (Texts{"CHAPTER 5. BASICS", "CHAPTER 5. BASICS", "CHAPTER 5. BASICS"}));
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

TEST(RunningLines, NeverTakesAllTheTextOfADocument) {
  // A form printed three times: every line recurs at its height on every page.
  const std::vector<PageLine> form = {{"Licence Application", 0.05, 0.07, false},
                                      {"Name of the boat", 0.30, 0.32, false},
                                      {"Signature", 0.90, 0.92, false}};
  EXPECT_EQ(running_texts({form, form, form}), Texts{});
  // Only blank lines would be left.
  std::vector<PageLine> blank_line = form;
  blank_line.push_back({"   ", 0.5, 0.52, false});
  EXPECT_EQ(running_texts({blank_line, blank_line}), Texts{});
  // One line of text left is enough.
  std::vector<PageLine> filled = form;
  filled.push_back({"Harbour Lady", 0.35, 0.37, false});
  EXPECT_EQ(running_texts({form, filled}),
            (Texts{"Licence Application", "Name of the boat", "Signature", "Licence Application",
                   "Name of the boat", "Signature"}));
}

// A report of `count` pages: a header, two body lines and a page number on each.
std::vector<std::vector<PageLine>> report(int count) {
  std::vector<std::vector<PageLine>> pages;
  for (int n = 1; n <= count; ++n) {
    const std::string body = "text of page " + std::to_string(n) + " ";
    pages.push_back({{"Annual Report", 0.05, 0.07, false},
                     {body + std::string(n % 7, 'x'), 0.20, 0.22, false},
                     {body + std::string(n % 11, 'y'), 0.25, 0.27, false},
                     {"Page " + std::to_string(n), 0.93, 0.95, false}});
  }
  return pages;
}

TEST(RunningLines, FindsThemOnManyThousandsOfPages) {
  std::vector<std::vector<PageLine>> pages = report(20000);
  mark_running_lines(pages);
  for (const auto& lines : pages) {
    ASSERT_TRUE(lines[0].running && lines[3].running) << lines[3].text;
    ASSERT_FALSE(lines[1].running || lines[2].running) << lines[1].text;
  }
}

// The number of different pages with a mark within 0.03 of each mark, counted pair by
// pair.
std::vector<std::size_t> pages_near_by_pairs(const std::vector<HeightMark>& marks) {
  std::vector<std::size_t> counts;
  for (const HeightMark& one : marks) {
    std::set<std::size_t> pages;
    for (const HeightMark& other : marks) {
      if (std::fabs(other.top - one.top) <= 0.03) pages.insert(other.page);
    }
    counts.push_back(pages.size());
  }
  return counts;
}

// `count` marks on about count / 3 pages, sorted by height; many share a height.
std::vector<HeightMark> random_marks(std::size_t count, std::mt19937& random) {
  std::vector<HeightMark> marks;
  for (std::size_t i = 0; i < count; ++i) {
    const double top = random() % 2 ? (random() % 40) / 400.0 : (random() % 1000) / 1000.0;
    marks.push_back({random() % (count / 3 + 1), top});
  }
  std::stable_sort(marks.begin(), marks.end(),
                   [](const HeightMark& a, const HeightMark& b) { return a.top < b.top; });
  return marks;
}

TEST(RunningLines, CountsPagesNearEachHeightAsPairByPairComparisonDoes) {
  std::mt19937 random(12);
  const auto near = [](double low, double high) { return std::fabs(high - low) <= 0.03; };
  for (const std::size_t count : {1, 2, 3, 10, 50, 200, 1000}) {
    for (int round = 0; round < 20; ++round) {
      const std::vector<HeightMark> marks = random_marks(count, random);
      ASSERT_EQ(pages_near(marks, near), pages_near_by_pairs(marks)) << count;
    }
  }
}

TEST(RunningLines, ComparesEachHeightWithAFewOthersOnly) {
  std::mt19937 random(7);
  for (const std::size_t count : {2000, 20000, 200000}) {
    std::size_t comparisons = 0;
    const auto near = [&](double low, double high) {
      ++comparisons;
      return std::fabs(high - low) <= 0.03;
    };
    pages_near(random_marks(count, random), near);
    EXPECT_LE(comparisons, 4 * count) << count;
  }
}

}  // namespace
}  // namespace varneth::convert
