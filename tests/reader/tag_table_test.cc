// SPDX-License-Identifier: MIT
#include "reader/tag_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/reader_support.h"

namespace varneth {
namespace {

// Checks how a markup tag is read from a stream and reduced to its canonical form. The helper
// normalized() hands a tag to normalize_tag, which rewrites the buffer in place, and returns what
// the buffer then holds up to its terminator. The reading tests share expect_reads, which takes
// the reader as a function pointer, so read_tag and read_end_tag run through the same checks: the
// tag stored, then what is left in the stream. The two halves are tested apart, so no case here
// normalizes a tag that was read from a stream.
std::string normalized(const std::string& tag) {
  std::vector<char> buffer(READER_BUFFER_SIZE, '\0');
  // std::string::copy writes no terminator, so the zero fill of the buffer supplies it. The tag
  // must be shorter than READER_BUFFER_SIZE for a zero to be left after it.
  tag.copy(buffer.data(), tag.size());
  normalize_tag(buffer.data());
  return buffer.data();
}

TEST(NormalizeTag, GivesTheCanonicalFormOfTheFirstMatchingRow) {
  struct Case {
    const char* tag;
    const char* canonical;
  };
  // A prefix row drops the rest of the tag, so "<head>" and "<hr>" both come out as "<h". A whole
  // row needs the '>' right after the name: "<br>" gives "<br", but "<br/>" matches no row and
  // becomes a bare "<". The start and end tag of one name can differ in kind: "<TD class=x>" still
  // gives "<td", while "</td >" gives "<".
  const Case cases[] = {
      // prefix rows ignore what follows the name
      {"<A HREF=x>", "<a href"},
      {"<a>", "<a href"},
      {"<Abbr>", "<a href"},
      {"<address>", "<a href"},
      {"</a>", "</a"},
      {"</abbr>", "</a"},
      {"<dl compact>", "<dl"},
      {"</DL>", "</dl"},
      {"<dt>", "<dt"},
      {"</DT>", "</dt"},
      {"<form action=x>", "<form"},
      {"</form>", "</form"},
      {"<h1 id=x>", "<h"},
      {"<hr>", "<h"},
      {"<head>", "<h"},
      {"</h2>", "</h"},
      {"</html>", "</h"},
      {"<img src=x>", "<img"},
      {"<option value=1>", "<option"},
      {"<OPTION>", "<option"},
      {"<p title=a>", "<p"},
      {"<pre>", "<p"},
      {"<param name=x>", "<p"},
      {"</p>", "</p"},
      {"</pre>", "</p"},
      {"<script language=x>", "<script"},
      {"<sCrIpT>", "<script"},
      {"</script >", "</script"},
      {"<style type=x>", "<style"},
      {"</STYLE>", "</style"},
      {"<TD class=x>", "<td"},
      {"<th>", "<th"},
      {"<thead>", "<th"},
      {"<tr valign=top>", "<tr"},
      // whole rows match the bare tag only
      {"<b>", "<b"},
      {"<b class=x>", "<"},
      {"</B>", "</b"},
      {"<blink>", "<blink>"},
      {"</BLINK>", "</blink>"},
      {"<body>", "<body"},
      {"<body class=x>", "<"},
      {"<br>", "<br"},
      {"<BR>", "<br"},
      {"<br/>", "<"},
      {"<br />", "<"},
      {"<center>", "<center"},
      {"</center>", "</center"},
      {"<dd>", "<dd"},
      {"<dd class=x>", "<"},
      {"<i>", "<i"},
      {"</i>", "</i"},
      {"<li>", "<li"},
      {"<li class=x>", "<"},
      {"</li>", "</li"},
      {"<ol>", "<ol"},
      {"<ol start=2>", "<"},
      {"</ol>", "</ol"},
      {"<table>", "<table"},
      {"<table border=1>", "<"},
      {"</table>", "</table"},
      {"</td>", "</td"},
      {"</td >", "<"},
      {"</th>", "</th"},
      {"<title>", "<title"},
      {"<TITLE>", "<title"},
      {"<title lang=de>", "<"},
      {"</title>", "</title"},
      {"</title >", "<"},
      {"</tr>", "</tr"},
      {"<ul>", "<ul"},
      {"</ul>", "</ul"},
      {"</ul >", "<"},
      // no row
      {"<!DOCTYPE html>", "<"},
      {"<?xml version=1.0?>", "<"},
      {"<!-- a -->", "<"},
      {"<div>", "<"},
      {"<span>", "<"},
      {"<iframe>", "<"},
      {"<>", "<"},
      {"<\xC4>", "<"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalized(c.tag), c.canonical) << c.tag;
  }
}

struct ReadCase {
  std::string input;  // what follows the '<' or "</"
  std::string tag;
  std::string rest;
};

// Runs `read` on each input and checks the tag it stores and what it leaves.
void expect_reads(void (*read)(char*, TextStream&), const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    test::ByteStream input(c.input);
    // The fill is not zero, so the comparison below holds only if the reader writes its own
    // terminator after the tag.
    std::vector<char> tag(READER_BUFFER_SIZE, '#');
    read(tag.data(), input.stream());
    EXPECT_EQ(std::string(tag.data()), c.tag) << c.input.substr(0, 20);
    // Shows that the '>' and the cut part of a long tag were taken from the stream, and nothing
    // after them.
    EXPECT_EQ(input.rest(), c.rest);
  }
}

TEST(ReadTag, StoresUpToTheFirstCloseAngleAndCutsLongTags) {
  // With '<' before it and '>' after it, this body makes a tag of 99999 characters, or 100000
  // bytes with the terminator. A body two longer loses its last two characters, yet the stored tag
  // still ends in '>'.
  const std::string body(99997, 'x');
  expect_reads(read_tag,
               {
                   {"p title=a>b>", "<p title=a>", "b>"},
                   {"a href=\"x>y\">z", "<a href=\"x>", "y\">z"},  // quotes are not special
                   {">", "<>", ""},
                   {"p class=x", "<p class=x>", ""},  // the end of input ends the tag
                   {"", "<>", ""},
                   {"a\nb\r\nc>", "<a\nb\nc>", ""},
                   {body + ">rest", "<" + body + ">", "rest"},
                   {body + "yz>rest", "<" + body + ">", "rest"},
                   {std::string(150000, 'x') + ">rest", "<" + body + ">", "rest"},
               });
}

TEST(ReadEndTag, StoresTheEndTagPrefixFirst) {
  // One shorter than the body for read_tag, because "</" takes one more place than '<': 2 + 99996
  // + 1 is again 99999 characters.
  const std::string body(99996, 'x');
  expect_reads(read_end_tag, {
                                 {"script>x", "</script>", "x"},
                                 {"SCRIPT >x", "</SCRIPT >", "x"},
                                 {"", "</>", ""},
                                 {std::string(150000, 'x') + ">rest", "</" + body + ">", "rest"},
                             });
}

}  // namespace
}  // namespace varneth
