// SPDX-License-Identifier: MIT
// Contents, lists of figures and indexes left out of a Word document's blocks; the body
// that merely looks like them kept.
#include "converters/doc_navigation.h"

#include <gtest/gtest.h>

namespace varneth::convert {
namespace {

// A block written "p: text", "hN: text", "li: text", "td: text" or "fn: text"; a "+"
// before it marks the first block after a list or a table.
DocBlock block(std::string text) {
  // The argument is a copy, so erasing the "+" leaves the caller's string alone. It has to go
  // before the kind is read, or "+p" would be taken as the kind.
  const bool follows = text[0] == '+';
  if (follows) text.erase(0, 1);
  // Each entry needs a ": ". Without one, find gives npos, the whole string becomes the kind, and
  // npos + 2 wraps round to 1, so the text would silently lose its first character.
  const std::size_t colon = text.find(": ");
  const std::string kind = text.substr(0, colon);
  // Starts as a level 0 body block, which is what "p" means; the lines below change only what the
  // other kinds need. An unknown kind therefore passes as a plain paragraph.
  DocBlock out{{0, text.substr(colon + 2)}, DocPlace::body, follows};
  // Reads a single digit: "h2" gives '2' - '0' = 2. No other kind may begin with 'h', since only
  // the first letter is tested.
  if (kind[0] == 'h') out.block.heading_level = kind[1] - '0';
  if (kind == "li") out.place = DocPlace::list_item;
  if (kind == "td") out.place = DocPlace::table_cell;
  if (kind == "fn") out.place = DocPlace::footnote;
  return out;
}

// Writes the result in the same notation as the input, but an HtmlBlock carries no place, so list
// items, table cells and footnotes come back as "p: ". A heading of level 1 with the text "Index"
// gives "h1: Index" and a line break.
std::string describe(const std::vector<HtmlBlock>& blocks) {
  std::string text;
  for (const HtmlBlock& b : blocks) {
    text += b.heading_level == 0 ? 'p' : 'h';
    if (b.heading_level != 0) text += static_cast<char>('0' + b.heading_level);
    text.append(": ").append(b.text).append("\n");
  }
  return text;
}

TEST(DocNavigation, LeavesOutContentsAndIndexesAndKeepsTheBody) {
  struct Case {
    std::string name;
    std::vector<std::string> blocks;
    // The whole expected output as describe() writes it, so an entry "td: April 10" that is kept
    // must be listed here as "p: April 10".
    std::string kept;
  };
  // A literal is split after an escape such as \xFC or \x96 when a hex digit follows, because the
  // escape would otherwise swallow it: "D\xFC" "bel" must not be read as \xFCbe. In the last case
  // both "+p" blocks follow a list, but only "Opening hours" is named by the contents, so it alone
  // turns into a heading.
  const Case cases[] = {
      {"contents under a title, with and without leaders, roman page numbers",
       {"p: Table of Contents:", "p: Preface . . . . . . vii", "p: Chapter 1. The harbour 1",
        "p: 1.1 The wall\x85\x85\x85 3", "h1: The harbour", "p: Body."},
       "h1: The harbour\np: Body.\n"},
      {"a list of figures and a German contents page",
       {"h1: Abbildungsverzeichnis", "p: Abbildung 1: Der Hafen 4", "p: Abbildung 2: Die Mole 9",
        "p: INHALT", "p: Der Hafen 1", "p: Die Mole 2", "p: Text."},
       "p: Text.\n"},
      {"contents without a title that name the headings",
       {"p: The harbour 1", "p: The wall 2", "p: Tides 3", "h1: The harbour", "h2: 1.1 The wall",
        "p: Body."},
       "h1: The harbour\nh2: 1.1 The wall\np: Body.\n"},
      {"an index under its title, with letter groups, ranges and f.",
       {"p: Body.", "h1: Index", "p: C", "p: compass, 1", "p: customs, 1, 2-4", "p: P",
        "p: pilots 3 ff.", "p: tides, 7 f.",
        "p: walls, 12\x96"
        "14",
        "p: The end."},
       "p: Body.\np: The end.\n"},
      {"an index without its title: five entries in alphabetical order",
       {"p: Body.", "p: anchor, 2", "p: buoy, 3", "p: compass, 1", "p: customs, 1, 2",
        "p: pilots, 4"},
       "p: Body.\n"},
      {"body that ends in numbers: one line under a title, unsorted, in a table or a list, "
       "with sentences, versions, or five lines of two first letters",
       {"h3: Contents", "p: Ship, cargo and duty for every year from 1921 to 1939",
        "p: Each page holds one week.", "p: Storms 1921", "p: Floods 1930", "td: April 10",
        "td: May 12", "p: Index", "p: It rose. Then it fell to 12", "p: zinc, 4", "p: lead, 3",
        "p: iron, 2", "p: gold, 1", "p: salt, 5", "p: Register", "p: brass, 2",
        "p: Inhalt:", "li: Schrauben 12",
        "li: D\xFC"
        "bel 12"},
       "h3: Contents\np: Ship, cargo and duty for every year from 1921 to 1939\n"
       "p: Each page holds one week.\np: Storms 1921\np: Floods 1930\np: April 10\n"
       "p: May 12\np: Index\np: It rose. Then it fell to 12\np: zinc, 4\np: lead, 3\n"
       "p: iron, 2\np: gold, 1\np: salt, 5\np: Register\np: brass, 2\np: Inhalt:\n"
       "p: Schrauben 12\np: D\xFC"
       "bel 12\n"},
      {"a heading that antiword gave as a paragraph after a list, named by the contents",
       {"p: Contents", "p: Visits 1", "p: Opening hours 2", "h2: Visits", "li: Start in the hall",
        "+p: Opening hours", "p: Closed on Mondays.", "li: End in the cellar", "+p: Not a heading"},
       "h2: Visits\np: Start in the hall\nh2: Opening hours\np: Closed on Mondays.\n"
       "p: End in the cellar\np: Not a heading\n"},
  };
  for (const Case& c : cases) {
    std::vector<DocBlock> blocks;
    // Keeps the order of the entries, which matters because titles, runs of entries and
    // alphabetical order are judged across neighbouring blocks.
    for (const std::string& text : c.blocks) blocks.push_back(block(text));
    EXPECT_EQ(describe(leave_out_navigation(blocks)), c.kept) << c.name;
  }
}

}  // namespace
}  // namespace varneth::convert
