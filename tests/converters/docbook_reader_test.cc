// SPDX-License-Identifier: MIT
// Reading antiword's DocBook output into the title, headings and paragraphs.
#include "converters/docbook_reader.h"

#include <gtest/gtest.h>

namespace varneth::convert {
namespace {

// Prints the title line even when the title is empty, so an empty document still gives "title: "
// and a line break. Comparing one string checks the title, the order, the levels and the number of
// blocks together.
std::string describe(const HtmlDocument& document) {
  std::string text = "title: " + document.title + "\n";
  for (const HtmlBlock& block : document.blocks) {
    text += block.heading_level == 0 ? 'p' : 'h';
    // Yields one digit, which is enough for the levels 1 to 6 expected below.
    if (block.heading_level != 0) text += static_cast<char>('0' + block.heading_level);
    text.append(": ").append(block.text).append("\n");
  }
  return text;
}

// The shape of what `antiword -x db` writes.
const char* const ANTIWORD_OUTPUT = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE book PUBLIC "-//OASIS//DTD DocBook XML V4.1.2//EN"
	"http://www.oasis-open.org/docbook/xml/4.1.2/docbookx.dtd">

<book lang='en_US'>
<title>Lighthouses &amp; Keepers</title>
 <bookinfo>
<title>Lighthouses &amp; Keepers</title><author><firstname>A.</firstname></author><date>1600-12-31</date>
 </bookinfo>

 <chapter>
<title><emphasis role='bold'>The Northern Coast</emphasis></title>
  <para>
For more than two centuries the lighthouses guided the ships.
  </para>

  <sect1>
<title>Lamps and lenses</title>
   <para>
A range of &gt; 20 miles &lt;&lt; a range of 40 miles &#8211; at least.
   </para>
   <sect2>
<title>Clockwork</title>
   <para>
The keepers<footnote><para>Two or three per station.</para></footnote> wound it by hand.
   </para>
   </sect2>
  </sect1>
 </chapter>
</book>
)";

// The title stands twice in the input, under book and under bookinfo, and must come out once and
// not as a heading. A chapter's title gives h1, that of sect1 h2 and that of sect2 h3. The
// footnote sits in the middle of a sentence, so its text has to follow as a paragraph of its own,
// leaving "The keepers wound it by hand." whole. The expected \x96 is the Windows-1252 byte for
// the en dash written as &#8211;.
TEST(DocbookReader, ReadsTitleHeadingsParagraphsAndFootnotes) {
  EXPECT_EQ(describe(read_docbook(ANTIWORD_OUTPUT)),
            "title: Lighthouses & Keepers\n"
            "h1: The Northern Coast\n"
            "p: For more than two centuries the lighthouses guided the ships.\n"
            "h2: Lamps and lenses\n"
            "p: A range of > 20 miles << a range of 40 miles \x96 at least.\n"
            "h3: Clockwork\n"
            "p: The keepers wound it by hand.\n"
            "p: Two or three per station.\n");
}

TEST(DocbookReader, ReadsListsTablesAndEntities) {
  struct Case {
    std::string xml;
    std::string expected;
  };
  // A line break inside a table cell starts a new paragraph, while in a para it folds into one
  // space with the blanks around it. Entities that are unknown or malformed, like &nope; and
  // &#xZZ;, vanish. An "&amp" without its semicolon drops the rest of its own paragraph only: the
  // semicolon in "Yes; no" must not be taken as its end. The level is the section number plus one,
  // so sect5 gives h6. The title encoded twice goes from C3 83 C2 BC to C3 BC and then to the
  // single byte FC.
  const Case cases[] = {
      {"<book><chapter><itemizedlist><listitem><para>One</para></listitem>"
       "<listitem><para>Two</para></listitem></itemizedlist></chapter></book>",
       "title: \np: One\np: Two\n"},
      {"<book><informaltable><tgroup cols='2'><tbody><row><entry>Cell a</entry>"
       "<entry>Cell b</entry></row></tbody></tgroup></informaltable></book>",
       "title: \np: Cell a\np: Cell b\n"},
      {"<book><informaltable><tgroup cols='1'><tbody><row><entry>\nFirst line\n"
       "of one cell\n</entry></row></tbody></tgroup></informaltable></book>",
       "title: \np: First line\np: of one cell\n"},
      {"<book><chapter><para>Contents</para><para>Visits 1</para><para>Hours 2</para>"
       "</chapter><chapter><title>Visits</title><orderedlist><listitem><para>Hall</para>"
       "</listitem></orderedlist><para>Hours</para><para>Hall 3</para></chapter></book>",
       "title: \nh1: Visits\np: Hall\nh1: Hours\np: Hall 3\n"},
      {"<book><para>Gr&#252;&#xDF;e &quot;x&quot; &apos;y&apos; &nope; &#xZZ; z</para></book>",
       "title: \np: Gr\xFC\xDF"
       "e \"x\" 'y' z\n"},
      {"<book><para>Line one\n  and\tline two </para><!-- <para>hidden</para> --></book>",
       "title: \np: Line one and line two\n"},
      {"<book><para>[pic]</para><para>A map[pic] of the [pic]coast</para></book>",
       "title: \np: A map of the coast\n"},
      {"<book><para>Tom &amp Jerry</para><para>Yes; no</para></book>",
       "title: \np: Tom\np: Yes; no\n"},
      {"<book><para>Cut short &amp", "title: \np: Cut short\n"},
      {"<book><para>Open tag <emphasis", "title: \np: Open tag\n"},
      {"<book><sect1><title>Outside a chapter</title></sect1><sect5><title>Deep</title>"
       "</sect5></book>",
       "title: \nh2: Outside a chapter\nh6: Deep\n"},
      {"<book><bookinfo><title>Die Windm\xC3\x83\xC2\xBChlen</title></bookinfo></book>",
       "title: Die Windm\xFChlen\n"},
      {"", "title: \n"},
  };
  // The XML itself is the failure message, since the cases have no names.
  for (const Case& c : cases) EXPECT_EQ(describe(read_docbook(c.xml)), c.expected) << c.xml;
}

}  // namespace
}  // namespace varneth::convert
