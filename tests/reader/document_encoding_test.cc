// SPDX-License-Identifier: MIT
// The readers on documents in other encodings than Windows-1252: the encoding each
// records, the characters a Sentence keeps beside its units, the references beyond the
// entity table, the limits counted in characters and what the diagnostics say.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "encoding/encoding_label.h"
#include "reader/buffer_size.h"
#include "reader/reader_support.h"

namespace varneth {
namespace {

using namespace std::string_literals;
using test::ReaderKind;
using Texts = std::vector<std::string>;

struct Case {
  const char* what;
  ReaderKind kind;
  std::string bytes;
  const char* encoding;
  Texts units;       // each Sentence's text
  Texts characters;  // each Sentence's text as printed in UTF-8
};

TEST(DocumentEncoding, ReadersKeepEachSentencesOwnCharacters) {
  const std::string polish = "Łódź ma 5 € i Čapka.";  // ł, ź, Č outside Windows-1252
  const Case cases[] = {
      {"UTF-8 text",
       ReaderKind::text,
       polish,
       "UTF-8",
       {"L\xF3"
        "dz ma 5 \x80 i Capka."},
       {polish}},
      {"UTF-16 text, CR LF paragraphs",
       ReaderKind::text,
       "\xFF\xFE" + test::utf16("Erster Satz\r\n\r\nΩ zweiter Satz"),
       "UTF-16LE",
       {"Erster Satz  ", "\x81 zweiter Satz"},
       {"Erster Satz  ", "Ω zweiter Satz"}},
      {"UTF-8 HTML",
       ReaderKind::html,
       "<p>" + polish + "<p>Schöne Grüße.",
       "UTF-8",
       {"L\xF3"
        "dz ma 5 \x80 i Capka.",
        "Sch\xF6ne Gr\xFC\xDF"
        "e."},
       {polish, "Schöne Grüße."}},
      {"Windows-1252 HTML",
       ReaderKind::html,
       "<p>Sch\xF6ne Gr\xFC\xDF"
       "e \x80.",
       "windows-1252",
       {"Sch\xF6ne Gr\xFC\xDF"
        "e \x80."},
       {"Schöne Grüße €."}},
      {"declared in ISO-8859-2",
       ReaderKind::html,
       "<meta charset=\"iso-8859-2\"><p>\xA3\xF3"
       "dz.",
       "ISO-8859-2",
       {"L\xF3"
        "dz."},
       {"Łódz."}},
      // The converters write Windows-1252, whatever a conversion seems to say.
      {"a Word conversion",
       ReaderKind::word_html,
       "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
       "e.",
       "windows-1252",
       {"\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
        "e."},
       {"ï»¿GrÃ¼ÃŸe."}},
      {"a PDF conversion",
       ReaderKind::pdf_html,
       "<meta charset=utf-8><p>Gr\xFC\xDF"
       "e.",
       "windows-1252",
       {"Gr\xFC\xDF"
        "e."},
       {"Grüße."}},
  };
  for (const Case& c : cases) {
    const test::ReadResult read = test::read_bytes(c.kind, c.bytes);
    EXPECT_EQ(read.result, 1) << c.what;
    EXPECT_EQ(read.encoding, c.encoding) << c.what;
    EXPECT_EQ(read.sentences, c.units) << c.what;
    EXPECT_EQ(read.characters, c.characters) << c.what;
  }
}

TEST(DocumentEncoding, ReadsTheUsersEncodingForEveryDocumentButAConversion) {
  const Encoding chosen = *find_encoding("iso-8859-2");
  const std::string bytes =
      "<p>\xA3\xF3"
      "dz.";
  for (const ReaderKind kind : {ReaderKind::html, ReaderKind::text}) {
    const test::ReadResult read = test::read_bytes(kind, bytes, &chosen);
    EXPECT_EQ(read.encoding, "ISO-8859-2");
    EXPECT_EQ(read.characters.back(), kind == ReaderKind::html ? "Łódz." : "<p>Łódz.");
  }
  const test::ReadResult pdf = test::read_bytes(ReaderKind::pdf_html, bytes, &chosen);
  EXPECT_EQ(pdf.encoding, "windows-1252");
  EXPECT_EQ(pdf.characters, Texts{"£ódz."});
}

// References that the entity table lacks are read only in documents not read as
// Windows-1252, and only when a ';' ends them; the table reads as it always did. (No
// blank stands next to a reference here: a decoded character does not end a run of
// blanks, as the table's never did.)
TEST(DocumentEncoding, DecodesHtmlReferencesBeyondTheTableOnlyOutsideWindows1252) {
  struct Reference {
    std::string html;
    std::string in_utf8;    // the sentence of the UTF-8 document, as printed
    std::string in_cp1252;  // of the same bytes in a Windows-1252 document, as printed
  };
  const Reference references[] = {
      {"It&rsquo;s fine.", "It’s fine.", "Its fine."},
      {"It&#8217;s x&#x2014;y&#X2014;z&#x0000041;.", "It’s x—y—zA.", "Its xyz."},
      {"Euro&euro;,&#128;,&#150;.", "Euro€,€,–.", "Euro,,."},
      {"Two&NotEqualTilde;characters.", "Two\u2242\u0338characters.", "Twocharacters."},
      {"Zero&#0;or&#1114112;or&#xD800;.", "Zero\uFFFDor\uFFFDor\uFFFD.", "Zerooror."},
      {"Table&amp;&auml;&#38;&#228;&nbsp;x.", "Table&ä&ä x.", "Table&ä&ä x."},
      {"Case&AMP;&Auml;&AUML;.", "Case&Ä.", "CaseÄ."},
      {"No end &rsquo and more.", "No end and more.", "No end and more."},
      {"Unknown&bogus;name&#x;&#12a;.", "Unknownname.", "Unknownname."},
      {"Tab &#9;ends here.", "Tab ", "Tab "},
  };
  for (const Reference& r : references) {
    const test::ReadResult utf8 = test::read_bytes(ReaderKind::html, "\xEF\xBB\xBF<p>" + r.html);
    ASSERT_FALSE(utf8.characters.empty()) << r.html;
    EXPECT_EQ(utf8.characters[0], r.in_utf8) << r.html;
    const test::ReadResult cp1252 = test::read_bytes(ReaderKind::html, "<p>" + r.html);
    ASSERT_FALSE(cp1252.characters.empty()) << r.html;
    EXPECT_EQ(cp1252.characters[0], r.in_cp1252) << r.html;
  }
}

// A base letter that stands for another letter is no letter of a name: "&łt;" is no
// "&lt;", "<łi>" no "<li>".
TEST(DocumentEncoding, NamesMatchOnlyTheirOwnLetters) {
  const test::ReadResult read =
      test::read_bytes(ReaderKind::html, "\xEF\xBB\xBF<p>a &\xC5\x82t; b<\xC5\x82i>c d.");
  EXPECT_EQ(read.characters, Texts{"a bc d."});
}

// The limits count characters: 99,999 of them, whatever their bytes, and a
// reference of two characters just below the limit stores only what fits. (Each ł
// counts as its base letter l, so the run is a sentence.)
TEST(DocumentEncoding, LimitsCountCharacters) {
  std::string run;
  for (std::size_t i = 0; i < READER_BUFFER_SIZE + 10; ++i) run += "ł";
  const test::ReadResult text = test::read_bytes(ReaderKind::text, run);
  EXPECT_EQ(text.encoding, "UTF-8");
  ASSERT_EQ(text.sentences.size(), 1u);
  EXPECT_EQ(text.sentences[0].size(), READER_BUFFER_SIZE - 1);
  ASSERT_EQ(text.diagnostics.notes.size(), 1u);
  EXPECT_EQ(text.diagnostics.notes[0],
            text.path + ": read only the first 99999 characters: 99999 characters of text " +
                "without a sentence end; the rest is ignored");

  const std::string html =
      "\xEF\xBB\xBF" + std::string(READER_BUFFER_SIZE - 2, 'x') + "&NotEqualTilde;&NotEqualTilde;";
  const test::ReadResult cut = test::read_bytes(ReaderKind::html, html);
  ASSERT_EQ(cut.sentences.size(), 1u);
  EXPECT_EQ(cut.sentences[0].size(), READER_BUFFER_SIZE - 1);
  EXPECT_TRUE(cut.characters[0].ends_with("x\u2242")) << cut.characters[0].substr(99990);
}

TEST(DocumentEncoding, SaysWhenADeclaredEncodingIsIgnored) {
  const test::ReadResult read = test::read_bytes(ReaderKind::html,
                                                 "<meta charset=\"x-nothing\"><p>Gr\xC3\xBC\xC3\x9F"
                                                 "e.");
  EXPECT_EQ(read.encoding, "UTF-8");
  EXPECT_EQ(read.diagnostics.notes,
            Texts{read.path +
                  ": the encoding \"x-nothing\" it declares is not read here; read as " + "UTF-8"});
  const test::ReadResult known = test::read_bytes(ReaderKind::html,
                                                  "<meta charset=\"utf-8\"><p>Gr\xC3\xBC\xC3\x9F"
                                                  "e.");
  EXPECT_TRUE(known.diagnostics.notes.empty());
}

}  // namespace
}  // namespace varneth
