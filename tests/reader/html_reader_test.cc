// SPDX-License-Identifier: MIT
#include "reader/html_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "reader/reader_support.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

using namespace std::string_literals;
using test::ReaderKind;
using Sentences = std::vector<std::string>;

// Feeds small HTML inputs to the three HTML readers and compares the sentences, and in some tests
// the title or the failure text, with what is expected. Inputs go through test::read_bytes, which
// stores them as a file and reads that into a fresh Document, so no state passes from one case to
// the next. Rules common to the readers are tested with expect_in_all_variants, and those that
// differ with expect_by_variant, which holds one expected list per reader.
constexpr ReaderKind HTML_VARIANTS[] = {ReaderKind::html, ReaderKind::word_html,
                                        ReaderKind::pdf_html};

const char* name(ReaderKind kind) {
  switch (kind) {
    case ReaderKind::html:
      return "read_html";
    case ReaderKind::word_html:
      return "read_doc_html";
    case ReaderKind::pdf_html:
      return "read_pdf_html";
    // Leaving the switch here lets the return after it cover this kind, so every path returns a
    // label.
    case ReaderKind::text:
      break;
  }
  return "read_text";
}

struct Case {
  std::string html;
  Sentences sentences;
};

// The start of a long input, for failure messages.
std::string shown(const std::string& html) { return html.substr(0, 80); }

// Reads every case with every variant.
void expect_in_all_variants(const std::vector<Case>& cases) {
  for (const ReaderKind kind : HTML_VARIANTS) {
    for (const Case& c : cases) {
      const test::ReadResult read = test::read_bytes(kind, c.html);
      // The result is checked apart from the sentences because an input without any, such as the
      // empty one, must still count as read.
      EXPECT_EQ(read.result, 1);
      EXPECT_EQ(read.sentences, c.sentences) << name(kind) << ": " << shown(c.html);
    }
  }
}

// clang-format off
TEST(HtmlReader, BlockTagsMakeBoundariesInEveryVariant) {
  // Not every tag may carry attributes: "<td class=x>" splits, while "<li>" splits and "<li
  // class=x>" in the list below does not. End tags are as strict, since "</ul>" splits and "</ul
  // >" does not.
  const char* boundary_tags[] = {
      "<p>",  "</p>", "<P class=x>", "<pre>",  "<td class=x>", "<tr>", "<thead>", "<h1>",
      "<hr>", "<dl compact>", "<option value=1>", "</dt>", "<li>", "</li>", "<ul>",  "</ul>",
      "<ol>", "</ol>", "</td>", "</th>", "</tr>", "<dt>", "</dl>", "</h2>",
  };
  const char* ignored_tags[] = {
      "<b>",   "<i>",   "<table>", "<div>", "<span>", "<img src=x>", "<!DOCTYPE html>",
      "<?xml version=1.0?>", "<li class=x>", "</ul >", "</td >", "<br/>", "<body>", "</b>",
      "<center>", "<dd>", "<form>", "</title>", "</script>", "</style>", "<>",
  };
  std::vector<Case> cases;
  // The s suffix makes the first operand a std::string; two plain character pointers could not be
  // joined with +.
  for (const char* tag : boundary_tags) cases.push_back({"Eins"s + tag + "Zwei", {"Eins", "Zwei"}});
  for (const char* tag : ignored_tags) cases.push_back({"Eins"s + tag + "Zwei", {"EinsZwei"}});
  // A comment ends at its first '>'; the rest of it is text.
  cases.push_back({"Ab <!-- x > yz --> cd", {"Ab yz --> cd"}});
  // Everything from '<' to the next '>' goes, even where it is plainly prose, and the spaces on
  // both sides of it fold into one.
  cases.push_back({"Ab < b and c > cd", {"Ab cd"}});
  // Input that ends inside a tag still yields the text before it, with its trailing space kept.
  cases.push_back({"Text hier <p class=x", {"Text hier "}});
  expect_in_all_variants(cases);
}
// clang-format on

TEST(HtmlReader, PunctuationLooksAtTheNextByte) {
  // A '.' or '!' ends a sentence before a space, a capital, a tag or the end, but not before a
  // digit, a comma or a small letter. A candidate end can still be declined, as after "3." and
  // "Dr.", and then the text stays pending and the next piece is joined to it. That is why "Siehe
  // Nr." and "Text hier usw." come out as one sentence although a "<li>" stands between them.
  expect_in_all_variants({
      {"pi is 3.14", {"pi is 3.14"}},
      {"Das Ende. Next", {"Das Ende.", "Next"}},
      {"Das Ende.Next", {"Das Ende.", "Next"}},
      {"Das Ende.<p>", {"Das Ende."}},
      {"Das Ende.next", {"Das Ende.next"}},
      {"Wie e.g., this", {"Wie e.g., this"}},
      {"Sieh da! Gut!", {"Sieh da!", "Gut!"}},
      {"Ende!", {"Ende!"}},
      {"Wir sagen Ja!, gut", {"Wir sagen Ja!, gut"}},
      {"[Anm] Text hier", {"[Anm]", "Text hier"}},
      {"Siehe [1] Text", {"Siehe [1]", "Text"}},
      {"Am 3. Mai kam Dr. Meier. Er ging.", {"Am 3. Mai kam Dr. Meier.", "Er ging."}},
      {"Das ist z.B. gut. Ja", {"Das ist z.B. gut.", "Ja"}},
      // the last boundary takes what is pending, even after a number or an abbreviation
      {"Erster Satz. Wir treffen uns am 3.", {"Erster Satz.", "Wir treffen uns am 3."}},
      {"<li>Siehe Nr.<li>Text hier usw.", {"Siehe Nr.Text hier usw."}},
  });
}

TEST(HtmlReader, DecodesEntitiesOutsideEveryOtherRule) {
  // A decoded byte is plain text: the '<' from "&lt;" opens no tag. A space ends a name and makes
  // it unknown, and unknown names vanish with that space, so "AT&T is" becomes "ATis". "&#9;" is
  // not in the table either, yet it splits the text.
  expect_in_all_variants({
      {"AT&amp;T &#38; Co", {"AT&T &Co"}},
      {"ab&AMP;&#038;&#x26;cd", {"abcd"}},
      {"ab&nbsp;cd", {"ab cd"}},
      {"ab &nbsp; cd", {"ab  cd"}},  // the space from nbsp is stored after a folded one
      {"ab &amp; cd", {"ab &cd"}},   // an entity does not end the space run
      {"ab&#160;&deg;&#176;cd", {"abcd"}},
      {"Caf&eacute; &#233;t&eacute;", {"Caf\xE9 \xE9t\xE9"}},
      {"&Auml;rger &szlig; &yuml;", {"\xC4rger \xDF\xFF"}},
      {"eins&#9;zwei", {"eins", "zwei"}},
      {"AT&T is here", {"ATis here"}},
      {"Smith & Jones", {"Smith Jones"}},
      {"Ab &amp B und C", {"Ab B und C"}},
      {"Ab &lt;p&gt; cd", {"Ab <p> cd"}},
      {"Ab &quot;x&quot;. Neu", {"Ab \"x\".", "Neu"}},
      {"Ab &amp", {"Ab &"}},  // the end of input ends the name
  });
}

TEST(HtmlReader, FoldsWhitespaceIntoOneSpaceBeforeTagsAndEntities) {
  // A tag does not end a run of spaces, so "ab <i> cd" keeps one space, not two. Leading spaces
  // are stripped from a sentence, but a trailing one stays, as in "Eins zwei ".
  expect_in_all_variants({
      {"ab \r\n\t\v\f cd", {"ab cd"}},
      {"ab <i> cd", {"ab cd"}},
      {"ab<i> cd", {"ab cd"}},
      {"  <p>  Eins  zwei  ", {"Eins zwei "}},
      {"Eins\r\nzwei\rdrei", {"Eins zwei drei"}},
      {"Eins\xA0zwei", {"Eins\xA0zwei"}},  // no byte above 127 is whitespace
  });
}

// The sentences of one input as each variant reads it.
struct ByVariant {
  std::string html;
  Sentences html_file;
  Sentences word;
  Sentences pdf;
};

void expect_by_variant(const std::vector<ByVariant>& cases) {
  for (const ByVariant& c : cases) {
    // The variant is not named in the message; the line of the failing check tells which reader
    // differed.
    EXPECT_EQ(test::read_bytes(ReaderKind::html, c.html).sentences, c.html_file) << c.html;
    EXPECT_EQ(test::read_bytes(ReaderKind::word_html, c.html).sentences, c.word) << c.html;
    EXPECT_EQ(test::read_bytes(ReaderKind::pdf_html, c.html).sentences, c.pdf) << c.html;
  }
}

TEST(HtmlReader, LineBreakPairsMakeBoundariesOnlyInHtmlFiles) {
  const Sentences joined = {"einszweidrei"};
  // Only the second "<br>" of a pair splits, so of four breaks the second and fourth do, giving
  // "einszwei", "dreivier" and the rest. Text and entities may stand between the two, but another
  // tag such as "<b>" breaks the pair, and "<br/>" does not count.
  expect_by_variant({
      {"eins<br>zwei<br>drei", {"einszwei", "drei"}, joined, joined},
      {"eins<BR>zwei&amp;<br>drei", {"einszwei&", "drei"}, {"einszwei&drei"}, {"einszwei&drei"}},
      {"eins<br><b>zwei<br>drei", joined, joined, joined},
      {"eins<br/>zwei<br/>drei", joined, joined, joined},
      {"eins<br>zwei<br>drei<br>vier<br>f\xFCnf",
       {"einszwei", "dreivier", "f\xFCnf"},
       {"einszweidreivierf\xFCnf"},
       {"einszweidreivierf\xFCnf"}},
      {"eins<br><br>zwei", {"eins", "zwei"}, {"einszwei"}, {"einszwei"}},
  });
}

// clang-format off
TEST(HtmlReader, RunsOfLinksSplitExceptInPdfConversions) {
  const Sentences split = {"One ", "Two"};
  // The split falls where one link has closed and the next opens, with at most spaces, entities or
  // other tags between them. Text such as " | " prevents it, and so does a first link that was
  // never closed. "<abbr>" and "<address>" behave like links here.
  expect_by_variant({
      {"<a href=1>One</a> <a href=2>Two</a>", split, split, {"One Two"}},
      {"<a href=1>One</a> | <a href=2>Two</a>", {"One | Two"}, {"One | Two"}, {"One | Two"}},
      {"<a href=1>Eins</a><a href=2>Zwei</a><a href=3>Drei</a>",
       {"Eins", "Zwei", "Drei"},
       {"Eins", "Zwei", "Drei"},
       {"EinsZweiDrei"}},
      {"<a href=1>One</a>&amp;<b><a href=2>Two</a>", {"One&", "Two"}, {"One&", "Two"},
       {"One&Two"}},
      {"<abbr>Eins</abbr> <address>Zwei</address>", {"Eins ", "Zwei"}, {"Eins ", "Zwei"},
       {"Eins Zwei"}},
      {"<a name=x>Eins <a href=2>Zwei</a>", {"Eins Zwei"}, {"Eins Zwei"}, {"Eins Zwei"}},
  });
}
// clang-format on

TEST(HtmlReader, CapturesTheTitleAsItStands) {
  struct TitleCase {
    std::string html;
    // Optional, so that a document without a title differs from one whose title is empty.
    std::optional<std::string> title;
    Sentences sentences;
  };
  // Title text is neither decoded nor folded, but tags inside it are dropped and CR LF becomes LF.
  // Only a bare "<title>" starts a capture, and a later one replaces the earlier title. "</title
  // >" does not end it, so the text after it joins the title. Text pending before the title is
  // lost, as "Intro text " shows.
  const TitleCase cases[] = {
      {"<title>A  &amp; B</title>Text hier", "A  &amp; B", {"Text hier"}},
      {"<TITLE>Der Titel</TITLE>", "Der Titel", {}},
      {"<title lang=de>Titel</title>Text", {}, {"TitelText"}},
      {"<title>A<b>B</b></title>", "AB", {}},
      {"<title>Eins</title><title>Zwei</title>", "Zwei", {}},
      {"Intro text <title>T</title> more text", "T", {"more text"}},
      {"<title>T</title >rest", "Trest", {}},
      {"<title>Eins. Zwei", "Eins. Zwei", {}},
      {"<title>a\r\n\tb\0c</title>"s, "a\n\tb\0c"s, {}},
      {"<title><script>x</script></title>Text", "x", {"Text"}},
      {"Kein Titel", {}, {"Kein Titel"}},
  };
  for (const ReaderKind kind : HTML_VARIANTS) {
    for (const TitleCase& c : cases) {
      const test::ReadResult read = test::read_bytes(kind, c.html);
      EXPECT_EQ(read.title, c.title) << name(kind) << ": " << shown(c.html);
      EXPECT_EQ(read.sentences, c.sentences) << name(kind) << ": " << shown(c.html);
    }
  }
}

TEST(HtmlReader, SkipsScriptsAndStyleSheets) {
  // Skipping ends only at the matching end tag, so "</style>" does not close a script. Unlike a
  // title's, this end tag may hold a space before its '>'. Without an end tag, the rest of the
  // input is skipped and only the text before it remains.
  expect_in_all_variants({
      {"<script>if (a<b) go();</script>Text hier", {"Text hier"}},
      {"Eins <script>x</p>y</script>zwei", {"Eins zwei"}},
      {"Eins <SCRIPT type=x>x</SCRIPT >zwei", {"Eins zwei"}},
      {"Eins <script>x</style>y</script>zwei", {"Eins zwei"}},
      {"Eins <style>p { x }</script>y</style>zwei", {"Eins zwei"}},
      {"Eins <script><</script>zwei", {"Eins "}},  // the byte after a '<' is dropped
      {"Eins <script>never ends. Ever.", {"Eins "}},
      {"Eins <script>x<", {"Eins "}},
      {"Eins <style>x</", {"Eins "}},
  });
}

TEST(HtmlReader, StopsAtTheBoundaryLimit) {
  std::string html = "Satz ab.";
  // One sentence plus 5000 more goes well past the limit, so the last 1000 copies must not appear.
  for (int i = 0; i < 5000; ++i) html += "Xy Satz ab.";
  // The byte after the 4001st boundary and all that follows it are ignored.
  Sentences expected = {"Satz ab."};
  // The first sentence and 4000 copies account for the 4001 boundaries.
  expected.insert(expected.end(), 4000, "Xy Satz ab.");
  expect_in_all_variants({{html, expected}});
}

TEST(HtmlReader, StopsWhenThePendingTextReachesItsLimit) {
  const std::string full(99999, 'x');
  // Pending text holds at most 99999 bytes: "ab" and 99997 more fill it. In the second case 99998
  // bytes and the '.' also make 99999, but the boundary empties the pending text, so reading goes
  // on.
  expect_in_all_variants({
      {"ab" + std::string(200000, 'x'), {"ab" + std::string(99997, 'x')}},
      {full.substr(1) + ". Noch ein Satz", {full.substr(1) + ".", "Noch ein Satz"}},
      {full + ". Noch", {full}},  // the '.' comes after the limit
      {"Ab " + std::string(99996, 'x') + "&amp;cd", {"Ab " + std::string(99996, 'x')}},
  });
}

TEST(HtmlReader, CutsLongTagsEntitiesAndTitlesWithoutLosingTheText) {
  const std::string long_title = "<title>" + std::string(120000, 'T') + "</title>Text hier";
  const test::ReadResult title = test::read_bytes(ReaderKind::html, long_title);
  EXPECT_EQ(title.title, std::string(99999, 'T'));
  EXPECT_EQ(title.sentences, Sentences{"Text hier"});
  // Tags and names longer than their buffers are still read to their end: the long "<p" splits,
  // the unknown entity disappears whole, and the overlong "</script" closes the script.
  expect_in_all_variants({
      {"Hallo <p " + std::string(150000, 'x') + ">Welt hier", {"Hallo ", "Welt hier"}},
      {"Hallo <" + std::string(150000, 'x'), {"Hallo "}},
      {"Ab &" + std::string(150000, 'x') + ";Text hier", {"Ab Text hier"}},
      {"Ab <script>" + std::string(150000, 'x') + "</script " + std::string(150000, 'y') +
           ">Text hier",
       {"Ab Text hier"}},
  });
}

TEST(HtmlReader, TreatsBytesAsText) {
  // A NUL byte is kept as text, while byte 26 ends the input. The literal is broken after \x1a
  // because the 'D' that follows would otherwise be read as another hex digit of the escape.
  expect_in_all_variants({
      {"Eins\0zwei drei. Vier"s, {"Eins\0zwei drei."s, "Vier"}},
      {"Eins zwei\x1a"
       "Drei vier",
       {"Eins zwei"}},
      // not at the start, where FF FE would be the byte order mark of UTF-16LE
      {"ab\xff\xfe<\x01>\x80\x81 ab", {"ab\xff\xfe\x80\x81 ab"}},
      {"", {}},
  });
}

TEST(HtmlReader, FailsOnlyWithoutAFile) {
  test::TempDir dir;
  const std::string directory = dir.path() + "/folder.htm";
  ASSERT_TRUE(std::filesystem::create_directory(directory));
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},  // nothing to say why: there is no file
      {dir.path() + "/missing.htm", ": cannot open: No such file or directory"},
      {directory, ": cannot open: Is a directory"},
  };
  for (const auto& [path, failure] : cases) {
    auto document = std::make_unique<Document>();
    document->path = path;
    // A failed read must leave an existing title alone, so one is set beforehand.
    document->title = "old";
    Diagnostics diagnostics[3];
    // read_html takes its path from the Document, while the other two get it as an argument; all
    // three must report the same failure.
    EXPECT_EQ(read_html(*document, nullptr, &diagnostics[0]), 0) << path;
    EXPECT_EQ(read_doc_html(*document, path.c_str(), &diagnostics[1]), 0) << path;
    EXPECT_EQ(read_pdf_html(*document, path.c_str(), &diagnostics[2]), 0) << path;
    EXPECT_EQ(document->title, "old");
    EXPECT_EQ(document->sentences, nullptr);
    for (const Diagnostics& d : diagnostics) {
      EXPECT_EQ(d.failure, failure.empty() ? "" : path + failure);
    }
  }
}

}  // namespace
}  // namespace varneth
