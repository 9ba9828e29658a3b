// SPDX-License-Identifier: MIT
// The parsing cores of the converters of the newer kinds, in memory: which parts of a
// .docx, .odt, .epub, Markdown or HTML document become which blocks, the markup
// parser's refusals, and the decompression of each compression.
#include <gtest/gtest.h>

#include "converters/archive_maker.h"
#include "converters/decompression.h"
#include "converters/docx_reader.h"
#include "converters/epub_reader.h"
#include "converters/html_blocks.h"
#include "converters/markdown_reader.h"
#include "converters/odt_reader.h"

namespace varneth::convert {
namespace {

// "tag: text" for each block, then "note: text" for each note.
std::vector<std::string> blocks_of(const Utf8Page& page) {
  std::vector<std::string> out;
  for (const PageBlock& block : page.blocks) out.push_back(block.tag + ": " + block.text);
  // Notes come after all blocks here, wherever they stood in the text, so an expected list ends
  // with its notes even when a note sits in the middle of a paragraph.
  for (const PageBlock& note : page.notes) out.push_back("note: " + note.text);
  return out;
}

using Blocks = std::vector<std::string>;

// Opening a block inside an open one ends the outer text so far as a block of its own, and after
// the inner close the rest goes on under the outer tag. Passing true to open makes a note instead:
// it goes to page.notes and the outer block stays in one piece. White space is collapsed across
// calls of text and dropped at a block's ends, so "  Before   the\tbox " becomes "Before the box".
TEST(BlockCollector, SplitsAnOuterBlockAroundAnInnerOneButNotAroundANote) {
  Utf8Page page;
  BlockCollector blocks(page);
  blocks.open("p");
  blocks.text("  Before   the\tbox ");
  blocks.open("p");
  blocks.text("In the box.");
  blocks.close();
  blocks.text(" after the box");
  blocks.open("p", true);
  blocks.text("A note.");
  blocks.close();
  blocks.text(" and after the note.");
  blocks.close();
  EXPECT_EQ(blocks_of(page), (Blocks{"p: Before the box", "p: In the box.",
                                     "p: after the box and after the note.", "note: A note."}));
}

TEST(BlockCollector, ReplacesIllFormedUtf8AndDropsControlCharacters) {
  Utf8Page page;
  BlockCollector blocks(page);
  blocks.open("p");
  // Each byte that belongs to no well-formed character becomes one U+FFFD: one for FF, three for
  // ED A0 80, which would encode a surrogate, and two for E2 82, a three-byte character that lacks
  // its last byte. The four-byte F0 9F 98 80 is well-formed and stays; the control character 01
  // vanishes without a replacement. The literal is split after \x01 because a hex escape takes in
  // every hex digit that follows, here the "c".
  blocks.text(
      "a\xFF b\x01"
      "c\xED\xA0\x80 \xF0\x9F\x98\x80 \xE2\x82");
  blocks.close();
  EXPECT_EQ(blocks_of(page), Blocks{"p: a\xEF\xBF\xBD bc\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD "
                                    "\xF0\x9F\x98\x80 \xEF\xBF\xBD\xEF\xBF\xBD"});
}

TEST(BlockCollector, CutsTheTextAtItsBoundNeverInsideACharacter) {
  Utf8Page page;
  BlockCollector blocks(page);
  blocks.open("p");
  // This leaves room for one byte, but the next character takes two (C3 BC). It is left out whole,
  // so the text ends one byte short of the bound, and nothing after it is taken either.
  blocks.text(std::string(MAX_PAGE_TEXT - 1, 'a'));
  blocks.text("\xC3\xBC and more");
  blocks.close();
  ASSERT_EQ(page.blocks.size(), 1u);
  EXPECT_EQ(page.blocks[0].text, std::string(MAX_PAGE_TEXT - 1, 'a'));
  EXPECT_TRUE(page.cut);
}

// Each test document has to declare the namespaces of the prefixes its elements use; these go into
// the root's start tag.
const std::string W = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
const std::string MC = "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";

// Wraps body in a minimal word/document part, reads it and returns its blocks. Without styles the
// style part is not read at all and resolved stays as constructed. The checks are EXPECT and not
// ASSERT because an ASSERT returns without a value, which a function with a result does not allow;
// after a failure the caller therefore still gets a list to compare.
Blocks word_blocks(const std::string& body, const std::string& styles = "") {
  WordStyles resolved;
  std::string error;
  if (!styles.empty()) {
    EXPECT_TRUE(read_word_styles(
        {nullptr, "styles.xml", "<w:styles " + W + ">" + styles + "</w:styles>"}, resolved, error))
        << error;
  }
  Utf8Page page;
  const std::string xml =
      "<w:document " + W + " " + MC + "><w:body>" + body + "</w:body></w:document>";
  // The false sends the paragraphs to page.blocks; the footnote test below passes true and finds
  // them in page.notes.
  EXPECT_TRUE(read_word_text({nullptr, "document.xml", xml}, resolved, false, page, error))
      << error;
  return blocks_of(page);
}

// The text goes into the XML as it is, so it must hold no "&" or "<" that is not meant as markup.
std::string run(const std::string& text) { return "<w:r><w:t>" + text + "</w:t></w:r>"; }

TEST(DocxReader, MakesBlocksOfParagraphsByStyleOutlineAndNumbering) {
  // The styles cover each way a paragraph gets its kind from one. Kop is a heading through its
  // name "heading 2", not its id; Mine has no level of its own and takes it from Kop; Loop is
  // based on itself, so following the chain has to end by itself; Bullets carries the numbering
  // that makes its paragraphs list items.
  const std::string styles =
      "<w:style w:type=\"paragraph\" w:styleId=\"Kop\"><w:name w:val=\"heading 2\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Mine\"><w:name w:val=\"Mine\"/>"
      "<w:basedOn w:val=\"Kop\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Loop\"><w:basedOn w:val=\"Loop\"/></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Bullets\"><w:name w:val=\"Bullets\"/>"
      "<w:pPr><w:numPr><w:numId w:val=\"3\"/></w:numPr></w:pPr></w:style>";
  struct Case {
    std::string body;
    Blocks expected;
  };
  // Outline levels count from 0, so outlineLvl 2 gives h3. A w:tab within w:tabs only defines a
  // tab stop and gives no text, while one in a run separates words: "Item tabbed". Being in a
  // table cell outweighs a heading style. Deleted text and the source of a move are left out, the
  // target of a move and insertions stay. Of a field only the result is text, not its instruction.
  // A text box splits its paragraph, and only mc:Choice is read: mc:Fallback repeats the same
  // content and would give "Boxed again" as well.
  const Case cases[] = {
      {"<w:p><w:pPr><w:pStyle w:val=\"Mine\"/></w:pPr>" + run("Inherited") + "</w:p>",
       {"h2: Inherited"}},
      {"<w:p><w:pPr><w:outlineLvl w:val=\"2\"/></w:pPr>" + run("Outline") + "</w:p>",
       {"h3: Outline"}},
      {"<w:p><w:pPr><w:pStyle w:val=\"Loop\"/></w:pPr>" + run("Loop") + "</w:p>", {"p: Loop"}},
      {"<w:p><w:pPr><w:pStyle w:val=\"Bullets\"/></w:pPr>" + run("Styled item") + "</w:p>",
       {"li: Styled item"}},
      {"<w:p><w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr><w:tabs><w:tab w:pos=\"1\"/>"
       "</w:tabs></w:pPr>" +
           run("Item") + "<w:r><w:tab/></w:r>" + run("tabbed") + "</w:p>",
       {"li: Item tabbed"}},
      {"<w:tbl><w:tr><w:tc><w:p><w:pPr><w:pStyle w:val=\"Kop\"/></w:pPr>" + run("Cell") +
           "</w:p></w:tc></w:tr></w:tbl>",
       {"td: Cell"}},
      {"<w:p>" + run("Kept") + "<w:del><w:r><w:delText>gone</w:delText></w:r></w:del>" +
           "<w:moveFrom>" + run("moved away") + "</w:moveFrom><w:moveTo>" + run(" moved here") +
           "</w:moveTo><w:ins>" + run(" inserted") + "</w:ins></w:p>",
       {"p: Kept moved here inserted"}},
      {"<w:p><w:r><w:instrText>PAGEREF x</w:instrText></w:r><w:fldSimple w:instr=\"DATE\">" +
           run("Result") + "</w:fldSimple></w:p>",
       {"p: Result"}},
      {"<w:p>" + run("Before") +
           "<w:r><mc:AlternateContent><mc:Choice><w:drawing><w:txbxContent>"
           "<w:p>" +
           run("Boxed") +
           "</w:p></w:txbxContent></w:drawing></mc:Choice><mc:Fallback>"
           "<w:p>" +
           run("Boxed again") + "</w:p></mc:Fallback></mc:AlternateContent></w:r>" + run("after") +
           "</w:p>",
       {"p: Before", "p: Boxed", "p: after"}},
  };
  for (const Case& c : cases) EXPECT_EQ(word_blocks(c.body, styles), c.expected) << c.body;
}

// Word stores the line above the footnotes as a footnote with a type, here "separator"; its "----"
// must not turn up as a note. The footnoteRef mark gives no text, and the space after it goes as
// leading white space, so the note starts with its first word.
TEST(DocxReader, ReadsTheNotesButNotTheirSeparators) {
  const std::string xml = "<w:footnotes " + W +
                          "><w:footnote w:type=\"separator\" w:id=\"-1\"><w:p>" + run("----") +
                          "</w:p></w:footnote><w:footnote w:id=\"2\"><w:p><w:r><w:footnoteRef/>"
                          "</w:r>" +
                          run(" The note.") + "</w:p></w:footnote></w:footnotes>";
  Utf8Page page;
  std::string error;
  ASSERT_TRUE(read_word_text({nullptr, "footnotes.xml", xml}, {}, true, page, error)) << error;
  EXPECT_EQ(blocks_of(page), Blocks{"note: The note."});
}

// The declarations both ODF parts below put on their root elements; the four prefixes are those
// the test markup uses.
const std::string ODF =
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"";

TEST(OdtReader, MakesBlocksOfHeadingsItemsCellsAndNotes) {
  struct Case {
    std::string text;
    Blocks expected;
  };
  // A heading without outline-level is an h1. P1 gets h3 through its parent Mine, which has
  // default-outline-level 3. The parent of P2 is defined nowhere, so its level comes from the name
  // alone: Heading_20_2 is "Heading 2" with the space encoded. P3 is its own parent and ends as a
  // plain paragraph. text:s, text:tab and text:line-break each separate words by one space, even
  // with text:c 3. Paragraphs of a list header are items too, and a heading in a cell is a td. The
  // note's citation and the annotation are left out, and the note does not split its paragraph.
  const Case cases[] = {
      {"<text:h text:outline-level=\"2\">Two</text:h><text:h>One</text:h>", {"h2: Two", "h1: One"}},
      {"<text:p text:style-name=\"P1\">Styled</text:p><text:p text:style-name=\"P2\">Named</text:p>"
       "<text:p text:style-name=\"P3\">Loop</text:p><text:p text:style-name=\"Body\">Body</text:p>",
       {"h3: Styled", "h2: Named", "p: Loop", "p: Body"}},
      {"<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d</text:p>", {"p: a b c d"}},
      {"<text:list><text:list-header><text:p>Head</text:p></text:list-header><text:list-item>"
       "<text:p>Item</text:p><text:list><text:list-item><text:p>Inner</text:p></text:list-item>"
       "</text:list></text:list-item></text:list>",
       {"li: Head", "li: Item", "li: Inner"}},
      {"<table:table><table:table-row><table:table-cell><text:h>In a cell</text:h>"
       "</table:table-cell></table:table-row></table:table>",
       {"td: In a cell"}},
      {"<text:p>Whole<text:note><text:note-citation>7</text:note-citation><text:note-body>"
       "<text:p>Noted.</text:p></text:note-body></text:note> paragraph.<office:annotation>"
       "<text:p>A comment.</text:p></office:annotation></text:p>",
       {"p: Whole paragraph.", "note: Noted."}},
  };
  for (const Case& c : cases) {
    Utf8Page page;
    std::string error;
    // The paragraph "Style text" stands outside office:text and must not become a block; no case
    // expects it. P1 to P3 are automatic styles of the content itself, with parents that can lie
    // in the other part.
    const std::string xml =
        "<office:document-content " + ODF +
        "><office:automatic-styles><text:p>Style text</text:p>"
        "<style:style style:name=\"P1\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Mine\"/><style:style style:name=\"P2\" "
        "style:family=\"paragraph\" style:parent-style-name=\"Heading_20_2\"/>"
        "<style:style style:name=\"P3\" style:family=\"paragraph\" "
        "style:parent-style-name=\"P3\"/></office:automatic-styles><office:body><office:text>" +
        c.text + "</office:text></office:body></office:document-content>";
    OdtStyles styles;
    const std::string common =
        "<office:document-styles " + ODF +
        "><office:styles><style:style style:name=\"Mine\" style:family=\"paragraph\" "
        "style:default-outline-level=\"3\"/><style:style style:name=\"Body\" "
        "style:family=\"paragraph\"/></office:styles></office:document-styles>";
    // The common styles have to be read first: read_odt_content gets them in styles, and without
    // them P1 would find no level for its parent Mine.
    ASSERT_TRUE(read_odt_styles({nullptr, "styles.xml", common}, styles, error)) << error;
    ASSERT_TRUE(read_odt_content({nullptr, "content.xml", xml}, styles, page, error)) << error;
    EXPECT_EQ(blocks_of(page), c.expected) << c.text;
  }
}

// An href is relative to the folder of the file that holds it, so "../d.xhtml" in a/b/c.opf leads
// from a/b to a/d.xhtml. The fragment after "#" is dropped and %20 becomes a space, since the
// result has to equal an entry's name in the archive. A path that climbs above the archive's root
// is refused: from a/c.opf one ".." is possible, two are not. An absolute path is refused as well.
// The incomplete escape "%2" is kept as it stands.
TEST(EpubReader, ResolvesChapterPathsInsideTheArchiveOnly) {
  struct Case {
    std::string base;
    std::string href;
    bool inside;
    std::string entry;
  };
  const Case cases[] = {
      {"OEBPS/content.opf", "text/ch%201.xhtml#start", true, "OEBPS/text/ch 1.xhtml"},
      {"a/b/c.opf", "../d.xhtml", true, "a/d.xhtml"},
      {"c.opf", "./x/./y.xhtml", true, "x/y.xhtml"},
      {"c.opf", "../x", false, ""},
      {"a/c.opf", "../../x", false, ""},
      {"a/c.opf", "/etc/passwd", false, ""},
      {"c.opf", "%2", true, "%2"},
  };
  for (const Case& c : cases) {
    std::string entry;
    EXPECT_EQ(resolve_epub_href(c.base, c.href, entry), c.inside) << c.href;
    // After a refusal nothing is asked of entry, so a caller has to look at the result first.
    if (c.inside) {
      EXPECT_EQ(entry, c.entry);
    }
  }
}

// The order of the chapters is the spine's, not the manifest's: b comes before a. Left out are n,
// since "nav" is one of the words in its properties, an idref without a manifest item, and the
// picture. The chapter with linear="no" is kept. Each href is resolved against the package file's
// folder, so b.html becomes OPS/b.html, and the title's white space is collapsed.
TEST(EpubReader, TakesTheSpineInOrderWithoutNavigation) {
  const std::string opf =
      "<package xmlns=\"http://www.idpf.org/2007/opf\"><metadata "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title> A  Book </dc:title></metadata>"
      "<manifest><item id=\"n\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" "
      "properties=\"scripted nav\"/><item id=\"t\" href=\"toc.ncx\" "
      "media-type=\"application/x-dtbncx+xml\"/><item id=\"a\" href=\"a.xhtml\" "
      "media-type=\"application/xhtml+xml\"/><item id=\"b\" href=\"b.html\" "
      "media-type=\"text/html\"/><item id=\"i\" href=\"i.png\" media-type=\"image/png\"/>"
      "</manifest><spine toc=\"t\"><itemref idref=\"n\"/><itemref idref=\"b\"/><itemref "
      "idref=\"missing\"/><itemref idref=\"i\"/><itemref idref=\"a\" linear=\"no\"/></spine>"
      "</package>";
  EpubPackage package;
  std::string error;
  ASSERT_TRUE(read_epub_package({nullptr, "OPS/book.opf", opf}, "OPS/book.opf", package, error))
      << error;
  EXPECT_EQ(package.title, "A Book");
  EXPECT_EQ(package.chapters, (std::vector<std::string>{"OPS/b.html", "OPS/a.xhtml"}));
}

TEST(HtmlBlocks, KeepsTheOrderOfTextAroundNestedBlocksAndSkipsWhatIsNoText) {
  struct Case {
    std::string html;
    HtmlBlockOptions options;
    std::string title;
    Blocks expected;
  };
  // The first option makes a <br> end the block; without it a <br> is only a space. The second is
  // set just in the case that expects the nav's "Menu" to be missing. The third turns a line that
  // starts with a bullet and a no-break space into a list item without them. "•Not one." lacks
  // that space and a bullet with nothing after it has no text, so both stay paragraphs as they
  // are. No-break spaces are not collapsed as others are. The last <br> leaves no empty block, and
  // a picture's alt text is not text.
  const Case cases[] = {
      {"<div>Before<p>Inside</p>after</div>",
       {false, false, false},
       "",
       {"p: Before", "p: Inside", "p: after"}},
      {"<head><title>T</title><style>p{}</style></head><body><script>x()</script><nav>Menu</nav>"
       "<h3>Head</h3><ul><li>One<li>Two</ul><table><tr><th>A<td>B</table></body>",
       {false, true, false},
       "T",
       {"h3: Head", "li: One", "li: Two", "td: A", "td: B"}},
      {"<body>Line one<br>line two<br></body>",
       {false, false, false},
       "",
       {"p: Line one line two"}},
      {"<body>Line one<br>line two<br></body>",
       {true, false, false},
       "",
       {"p: Line one", "p: line two"}},
      {"<body>&bull;&nbsp;&nbsp; An item.<br>&bull;Not one.<br>&bull;&nbsp;<br>&bull; Kept as it "
       "is."
       "</body>",
       {true, false, false},
       "",
       {"p: \xE2\x80\xA2\xC2\xA0\xC2\xA0 An item.", "p: \xE2\x80\xA2Not one.",
        "p: \xE2\x80\xA2\xC2\xA0", "p: \xE2\x80\xA2 Kept as it is."}},
      {"<body>&bull;&nbsp;&nbsp; An item.<br>&bull;Not one.<br>&bull;&nbsp;<br></body>",
       {true, false, true},
       "",
       {"li: An item.", "p: \xE2\x80\xA2Not one.", "p: \xE2\x80\xA2\xC2\xA0"}},
      {"<p>K&auml;se &amp; &#x2014; <b>bold</b><img alt=\"picture\"></p>",
       {false, false, false},
       "",
       {"p: K\xC3\xA4se & \xE2\x80\x94 bold"}},
  };
  for (const Case& c : cases) {
    Utf8Page page;
    std::string error;
    ASSERT_TRUE(read_html_blocks(c.html, c.options, page, "chapter", error)) << error;
    EXPECT_EQ(blocks_of(page), c.expected) << c.html;
    // Each case states its title, so a document without a <title> is checked to leave page.title
    // empty.
    EXPECT_EQ(page.title, c.title);
  }
}

TEST(MarkdownReader, KeepsProseAndInlineCodeAndLeavesOutCodeBlocksHtmlAndPictures) {
  struct Case {
    std::string markdown;
    Blocks expected;
  };
  // Only prose is kept. Tags within a paragraph go but the text between them stays, while an HTML
  // block goes with its content, as do fenced and indented code. Inline code loses just its
  // backticks. A further paragraph of a list item becomes an li of its own, and the lines of a
  // quotation are joined into one paragraph. A byte that is not UTF-8 becomes U+FFFD.
  const Case cases[] = {
      {"Setext\n===\n\n### ATX ###\n", {"h1: Setext", "h3: ATX"}},
      {"Call `run()` now.\n", {"p: Call run() now."}},
      {"Text <span>with</span> tags.\n\n<div>\nblock\n</div>\n", {"p: Text with tags."}},
      {"![a picture](p.png) Caption.\n", {"p: Caption."}},
      {"~~~\nfenced\n~~~\n\n    indented\n\nProse.\n", {"p: Prose."}},
      {"1. First\n\n   More of it.\n2. Second\n", {"li: First", "li: More of it.", "li: Second"}},
      {"> Quoted\n> line.\n", {"p: Quoted line."}},
      {"Bad \xFF byte.\n", {"p: Bad \xEF\xBF\xBD byte."}},
  };
  for (const Case& c : cases) {
    Utf8Page page;
    read_markdown(c.markdown, page);
    EXPECT_EQ(blocks_of(page), c.expected) << c.markdown;
    EXPECT_FALSE(page.cut);
  }
}

TEST(MarkdownReader, TakesTheStartOfALongDocumentUpToABlankLine) {
  const std::string paragraph = "A short paragraph.\n\n";
  std::string markdown;
  while (markdown.size() < MAX_MARKDOWN_BYTES - 10) markdown += paragraph;
  // At this point the text is at least MAX_MARKDOWN_BYTES - 10 long, so the 55 bytes added next
  // are sure to pass the bound, and the last blank line before it is the one that ends here.
  const std::size_t whole = markdown.size();
  markdown += "This paragraph goes on past the bound and is left out.\n";
  bool cut = false;
  // The cut falls between the two line ends of the blank line: the first is kept, the second is
  // not, hence whole - 1.
  EXPECT_EQ(markdown_start(markdown, cut).size(), whole - 1);
  EXPECT_TRUE(cut);
  // Here every line is blank, so the last pair of line ends within the bound decides, and again
  // the second of them is dropped. A single long line has no blank line to cut at and is cut at
  // the bound itself.
  const std::string lines(MAX_MARKDOWN_BYTES + 5, '\n');
  EXPECT_EQ(markdown_start(lines, cut).size(), MAX_MARKDOWN_BYTES - 1);
  const std::string one_line(MAX_MARKDOWN_BYTES + 5, 'a');
  EXPECT_EQ(markdown_start(one_line, cut).size(), MAX_MARKDOWN_BYTES);
  // cut is still true from the calls before; a text that fits has to set it back to false.
  EXPECT_EQ(markdown_start(paragraph, cut), paragraph);
  EXPECT_FALSE(cut);
}

// Does nothing with what the parser reports: the test looks only at the parser's result and its
// error.
class CountingHandler : public MarkupHandler {
 public:
  void start(const MarkupName&, const MarkupAttributes&) override {}
  void end(const MarkupName&) override {}
  void text(std::string_view) override {}
};

TEST(MarkupParser, RefusesDeepNestingDeclarationsAndIllFormedXml) {
  // Builds elements nested to the given depth: nested(2) is <a><a></a></a>.
  const auto nested = [](int depth, const std::string& name = "a") {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "<" + name + ">";
      close += "</" + name + ">";
    }
    return open + close;
  };
  struct Case {
    MarkupKind kind;
    std::string text;
    std::string error;  // empty: parsed
  };
  // The bound itself still parses and one element more is refused. For HTML the parser adds <html>
  // and <body>, which count too, so MAX_MARKUP_DEPTH - 2 divs reach it exactly. A document type
  // declaration is refused even in an otherwise well-formed document. "doc" is the name given to
  // parse_markup below, and the words after the line number come from the XML library.
  const Case cases[] = {
      {MarkupKind::xml, nested(MAX_MARKUP_DEPTH), ""},
      {MarkupKind::xml, nested(MAX_MARKUP_DEPTH + 1),
       "doc nests elements more than 200 deep, document not converted"},
      {MarkupKind::html, nested(MAX_MARKUP_DEPTH - 2, "div"), ""},  // with <html> and <body>
      {MarkupKind::html, nested(MAX_MARKUP_DEPTH + 1, "div"),
       "doc nests elements more than 200 deep, document not converted"},
      {MarkupKind::xml, "<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a/>",
       "doc has a document type declaration, document not converted"},
      {MarkupKind::xml, "<a>\n<b></a>",
       "doc is not well-formed XML (line 2: Opening and ending tag mismatch: b line 2 and a)"},
      {MarkupKind::xml, "<a>&undeclared;</a>",
       "doc is not well-formed XML (line 1: Entity 'undeclared' not defined)"},
      {MarkupKind::xml, "", "doc is empty"},
  };
  for (const Case& c : cases) {
    CountingHandler handler;
    std::string error;
    // The result and the error have to agree: true goes with an error left empty, false with the
    // exact message.
    EXPECT_EQ(parse_markup(c.kind, c.text, handler, "doc", error), c.error.empty());
    EXPECT_EQ(error, c.error);
  }
}

bool decompress_bytes(Compression compression, const std::string& bytes, std::size_t max,
                      Decompressed& out, std::string& error) {
  std::size_t at = 0;
  // Hands out at most 1000 bytes a call, whatever the buffer's size, so that headers and blocks of
  // the compressed data get split between reads. A result of 0 means the end. The lambda refers to
  // at and bytes, so it is good only within this function.
  const ByteSource source = [&](char* buffer, std::size_t size) -> long {
    const std::size_t n = std::min({size, bytes.size() - at, std::size_t{1000}});
    std::copy(bytes.data() + at, bytes.data() + at + n, buffer);
    at += n;
    return static_cast<long>(n);
  };
  return decompress(compression, source, max, out, error);
}

TEST(Decompression, ReadsConcatenatedStreamsCutsAtTheBoundAndFindsTruncation) {
  // The sentence has 32 bytes and the numbers add 38890, so long_text has 358890 bytes. Twice that
  // is 717780, which fits the bound of 1 << 20 used below; a longer text would be cut and fail the
  // first comparison.
  const std::string text = "Salt was carried over the pass. ";
  std::string long_text;
  for (int i = 0; i < 10000; ++i) long_text += text + std::to_string(i);
  const std::pair<test::Packer, Compression> packers[] = {{test::Packer::gzip, Compression::gzip},
                                                          {test::Packer::bzip2, Compression::bzip2},
                                                          {test::Packer::xz, Compression::xz},
                                                          {test::Packer::zstd, Compression::zstd}};
  for (const auto& [packer, compression] : packers) {
    SCOPED_TRACE(compression_name(compression));
    // The text is packed twice, one stream after the other, as when two compressed files are
    // joined. A reader that stopped at the end of the first stream would return only half.
    const std::string twice = test::compress(packer, long_text, 2);
    EXPECT_EQ(compression_of(twice), compression);
    Decompressed out;
    std::string error;
    ASSERT_TRUE(decompress_bytes(compression, twice, 1 << 20, out, error)) << error;
    EXPECT_EQ(out.bytes, long_text + long_text);
    EXPECT_FALSE(out.cut);

    Decompressed cut;
    // Reaching the bound is no error: the call succeeds, gives exactly the first 1000 bytes and
    // reports the rest through cut.
    ASSERT_TRUE(decompress_bytes(compression, twice, 1000, cut, error)) << error;
    EXPECT_EQ(cut.bytes, long_text.substr(0, 1000));
    EXPECT_TRUE(cut.cut);

    // No input at all, an end in the first half, and an end one byte before the last, which only
    // shows after nearly everything has been unpacked. All three must fail rather than pass as
    // short texts.
    for (const std::size_t size : {std::size_t{0}, twice.size() / 4, twice.size() - 1}) {
      Decompressed truncated;
      error.clear();
      EXPECT_FALSE(decompress_bytes(compression, twice.substr(0, size), 1 << 20, truncated, error));
      // Only the first 12 characters are compared, the length of "is truncated", as more may
      // follow them.
      EXPECT_EQ(error.substr(0, 12), "is truncated") << size << " " << error;
    }
  }
  EXPECT_EQ(compression_of("{\\rtf1"), Compression::none);
}

}  // namespace
}  // namespace varneth::convert
