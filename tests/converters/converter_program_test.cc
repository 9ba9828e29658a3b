// SPDX-License-Identifier: MIT
// vrncvpdf.exe and vrncvwrd.exe run on the fixtures: the HTML they write, and how they
// fail on documents they cannot read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "converters/installation.h"
#include "converters/pdf_maker.h"

namespace varneth {
namespace {

using test::converter_fixture;
using test::folder_entries;
using test::read_file;
using test::run_program;
using test::RunResult;
using test::TempDir;

// Runs the two converter programs and checks exit status, printed text and the files left in a
// fresh temporary folder. Tests of successful conversions read the HTML back, and blocks_of cuts
// it into tagged blocks to compare with expected lists. A failed conversion is expected to end
// with status 1 and one line on standard error, wrong usage with status 2. Two parameterized
// suites feed in costly PDFs and hand-made page layouts; the tests after them cover option-like
// paths, signals and symbolic links.
const std::string PDF = VARNETH_PDF_CONVERTER;
const std::string DOC = VARNETH_DOC_CONVERTER;

// The converters' messages begin with the bare file name, while the build passes a path, so
// expected messages are built with this.
std::string name_of(const std::string& program) {
  return std::filesystem::path(program).filename().string();
}

// The program's path is given twice because the list is the whole argument vector, whose first
// element is the program itself.
RunResult convert(const std::string& program, const std::string& document,
                  const std::string& output, const std::string& cwd = "") {
  return run_program(program, {program, document, output}, {{}, cwd, 120});
}

// "p: text" or "hN: text" for each block of the page, in order.
std::vector<std::string> blocks_of(const std::string& html) {
  // Stays empty if the page has no <body>. The scan relies on flat blocks whose tags carry no
  // attributes, because all the text between '<' and '>' is taken as the name and looked up again
  // as the closing tag.
  std::vector<std::string> blocks;
  for (std::size_t pos = html.find("<body>"); pos != std::string::npos;) {
    pos = html.find('<', pos + 1);
    // A closing tag where a block should start is the end of the body.
    if (pos == std::string::npos || html.compare(pos, 2, "</") == 0) break;
    const std::size_t name_end = html.find('>', pos);
    const std::string name = html.substr(pos + 1, name_end - pos - 1);
    const std::size_t end = html.find("</" + name + ">", name_end);
    blocks.push_back(name + ": " + html.substr(name_end + 1, end - name_end - 1));
    // Lands on the '>' of the closing tag: for "</p>" that is end + 3. The next search starts one
    // further on, behind the whole block.
    pos = end + name.size() + 2;
  }
  return blocks;
}

// Windows-1252 text: no control bytes but the line ends, none of the five undefined
// bytes, and no UTF-8 form of the umlauts and ß.
bool is_cp1252_text(const std::string& html) {
  for (const char c : html) {
    // Where char is signed, a byte such as 0xE4 would be negative, and the test for control bytes
    // would reject every umlaut.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
        byte == 0x90 || byte == 0x9D) {
      return false;
    }
  }
  return html.find("\xC3\xBC") == std::string::npos && html.find("\xC3\xA4") == std::string::npos &&
         html.find("\xC3\x9F") == std::string::npos;
}

// The strings in present and absent are looked for in the raw page, not in its blocks, so they may
// include tags and must be spelled with entities such as &amp; and in Windows-1252 bytes. The
// headings carry the prefix that blocks_of adds, while paragraphs is only a count.
struct Expected {
  std::string title;
  std::vector<std::string> headings;
  std::size_t paragraphs;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

// "fer-" among the absent strings is the counterpart of "ferries" among the present ones: together
// they show that the word was joined and that no half of it was left behind. The bytes \x93, \x94
// and \x96 are the curly quotes and the en dash of Windows-1252.
const Expected ENGLISH = {
    "Lighthouses of the Northern Coast",
    {"h1: Lighthouses of the Northern Coast", "h2: Lamps, lenses and clockwork",
     "h2: Life at the station", "h2: Automation and the end of an era"},
    11,
    {"<p>For more than two centuries the lighthouses", "Harwood &amp; Sons",
     "range of &gt; 20 nautical miles", "range of &lt; 5 miles",
     "cargo ships and ferries through",  // "fer-" at a line end
     "handwriting. The keepers called the lens \x93the eye\x94 \x96 and they polished it every "
     "single morning.</p>"},  // over a page break
    {"Coastal History Review", "Page 1", "Page 3", "fer-"},
};

// The literal with \xFC is split before "ber" because a hex escape takes in all hex digits that
// follow, and 'b' and 'e' are such digits. In "M\xFChlen" no split is needed, as 'h' is not one.
// "Jahr-" and "Bockwindm\xFCh-" would be the remains of words divided at a line end.
const Expected GERMAN = {
    "Die Windm\xFChlen am Niederrhein",
    {"h1: Die Windm\xFChlen am Niederrhein", "h2: Turmwindm\xFChlen und Holl\xE4nder",
     "h2: Der Niedergang im Industriezeitalter", "h2: M\xFChlen als Denkm\xE4ler"},
    10,
    {"<p>Am Niederrhein pr\xE4gten Windm\xFChlen \xFC"
     "ber viele Jahrhunderte das Bild",
     "einfach \x84Holl\xE4nder\x93, und viele", "die M\xFChlsteine regelm\xE4\xDFig sch\xE4rfen",
     "waren Bockwindm\xFChlen."},
    {"Heimatkundliche", "Seite 1 von 3", "Seite 2", "Jahr-", "Bockwindm\xFCh-"},
};

TEST(ConverterProgram, ConvertsEnglishAndGermanPdfAndWordDocuments) {
  struct Case {
    std::string program;
    std::string fixture;
    // A reference is enough, as both objects live at namespace scope for the whole run.
    const Expected& expected;
  };
  const Case cases[] = {{PDF, "english.pdf", ENGLISH},
                        {DOC, "english.doc", ENGLISH},
                        {PDF, "german.pdf", GERMAN},
                        {DOC, "german.doc", GERMAN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    TempDir dir;
    const std::string output = dir.path() + "/vrncv.html";
    const RunResult result = convert(c.program, converter_fixture(c.fixture), output);
    EXPECT_EQ(result.status, 0);
    // One comparison covers both streams: the joined text is empty only if each of them is.
    EXPECT_EQ(result.out + result.err, "");
    // Also shows that no temporary file stays beside the output.
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"vrncv.html"});

    const std::string html = read_file(output);
    EXPECT_TRUE(is_cp1252_text(html));
    EXPECT_NE(html.find("<title>" + c.expected.title + "</title>"), std::string::npos);
    std::vector<std::string> headings;
    std::size_t paragraphs = 0;
    for (const std::string& block : blocks_of(html)) {
      // Each block starts with its tag name, so the first letter tells headings of any level from
      // paragraphs.
      if (block[0] == 'h') headings.push_back(block);
      paragraphs += block[0] == 'p';
    }
    EXPECT_EQ(headings, c.expected.headings);
    EXPECT_EQ(paragraphs, c.expected.paragraphs);
    for (const std::string& text : c.expected.present)
      EXPECT_NE(html.find(text), std::string::npos) << text;
    for (const std::string& text : c.expected.absent)
      EXPECT_EQ(html.find(text), std::string::npos) << text;
  }
}

TEST(ConverterProgram, PdfAndWordFormsOfOneDocumentGiveTheSameText) {
  for (const std::string name : {"english", "german"}) {
    TempDir dir;
    convert(PDF, converter_fixture(name + ".pdf"), dir.path() + "/pdf.html");
    convert(DOC, converter_fixture(name + ".doc"), dir.path() + "/doc.html");
    const std::vector<std::string> from_pdf = blocks_of(read_file(dir.path() + "/pdf.html"));
    // The exit statuses are not looked at here, so without this check two failed conversions would
    // give two equal, empty lists and pass.
    EXPECT_FALSE(from_pdf.empty());
    EXPECT_EQ(from_pdf, blocks_of(read_file(dir.path() + "/doc.html"))) << name;
  }
}

// museum.doc: a contents page, an alphabetical index, a bulleted and a numbered list
// and a table, made from the text of museum.html.
TEST(ConverterProgram, LeavesOutContentsAndIndexAndKeepsItemsAndCellsAsBlocks) {
  TempDir dir;
  const std::string output = dir.path() + "/vrncv.html";
  const RunResult result = convert(DOC, converter_fixture("museum.doc"), output);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out + result.err, "");
  const std::vector<std::string> blocks = blocks_of(read_file(output));
  // Gives the position of the first equal block, or the number of blocks if there is none. The
  // loop below uses that second case to check for absence.
  const auto at = [&](const std::string& block) {
    return std::find(blocks.begin(), blocks.end(), block) - blocks.begin();
  };
  // Whole blocks are compared, so "p: Contents" has to be missing although the heading "h3:
  // Contents" is expected further down.
  for (const std::string block : {"p: Contents", "p: The collection 1", "p: Opening hours 2",
                                  "p: Index", "p: customs, 1, 2", "p: pilots, 1"}) {
    EXPECT_EQ(at(block), std::ssize(blocks)) << block;
  }
  // The blocks of one run must follow each other without a gap; between two runs other blocks may
  // stand. Some runs therefore hold a heading with its neighbour: "h3: Contents" is followed by
  // the ledger's text, and "h2: Opening hours" comes right after the last numbered step. The
  // table's cells are listed row by row, each as a paragraph of its own.
  const std::vector<std::vector<std::string>> runs = {
      {"h1: The Old Harbour Museum"},
      {"h2: The collection"},
      {"p: a brass compass from the pilot boat that served the harbour for sixty years",
       "p: the painted figurehead of a wrecked grain ship",
       "p: a model of the harbour as it looked before the great storm"},
      {"h3: The ledgers of the customs house"},
      {"h3: Contents", "p: Ship, cargo and duty for every year from 1921 to 1939"},
      {"h2: A visit in four steps"},
      {"p: Start in the hall with the harbour model",
       "p: Climb to the tower room and look out over the water",
       "p: Visit the rooms of the customs officers on the first floor",
       "p: End with the film about the great storm in the cellar", "h2: Opening hours"},
      {"p: Season", "p: Hours", "p: April to October",
       "p: ten in the morning to six in the evening", "p: last admission at half past five",
       "p: November to March", "p: eleven in the morning to four in the afternoon"},
  };
  // Starts below zero so that the first run may begin at block 0.
  std::ptrdiff_t previous = -1;
  for (const std::vector<std::string>& run : runs) {
    const auto start = std::search(blocks.begin(), blocks.end(), run.begin(), run.end());
    // Has to stop the test, because the position computed next would otherwise be that of the end
    // and mean nothing.
    ASSERT_NE(start, blocks.end()) << run[0];
    // std::search returns the first match, so the runs have to begin at strictly rising positions,
    // which proves their order in the page.
    EXPECT_GT(start - blocks.begin(), previous) << run[0];
    previous = start - blocks.begin();
  }
  EXPECT_EQ(blocks.back(),
            "p: Groups of more than ten people are asked to book a guide in advance. School "
            "classes visit free of charge.");

  // From here the installed program reads the Word document and the HTML page with the same text.
  // Equal output for several options shows that the conversion adds nothing to the text and loses
  // nothing that would change the result.
  const auto installation = test::install_build();
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;
  for (const std::string option : {"-n8", "-n40", "-n3"}) {
    const RunResult from_doc =
        test::run_installed(*installation, {converter_fixture("museum.doc"), option});
    const RunResult from_html =
        test::run_installed(*installation, {converter_fixture("museum.html"), option});
    EXPECT_EQ(from_doc.status, 0);
    EXPECT_EQ(from_doc.out, from_html.out) << option;
    // The notes name each its own document.
    std::string doc_err = from_doc.err;
    // The loop ends because the replacement "museum.html" does not contain "museum.doc", whose
    // length is the 10 below.
    for (std::size_t at; (at = doc_err.find("museum.doc")) != std::string::npos;) {
      doc_err.replace(at, 10, "museum.html");
    }
    EXPECT_EQ(doc_err, from_html.err) << option;
  }
}

// The expected error is compared as a whole, so any further line, such as a warning from a
// library, makes the test fail. The cases include a folder named like a PDF and each converter
// given the other's kind of document.
TEST(ConverterProgram, FailsWithOneLineAndNoOutputOnDocumentsItCannotRead) {
  TempDir documents;
  std::filesystem::create_directory(documents.path() + "/folder.pdf");
  struct Case {
    std::string program;
    std::string document;
    // The end of the message, after the program's name and the document's path as it was given.
    std::string reason;
  };
  const Case cases[] = {
      {PDF, converter_fixture("encrypted.pdf"), "is encrypted with a password"},
      {PDF, converter_fixture("corrupt.pdf"), "is not a readable PDF document"},
      {PDF, converter_fixture("image-only.pdf"), "has no text layer"},
      {PDF, converter_fixture("english.doc"), "is not a readable PDF document"},
      {PDF, documents.path() + "/missing.pdf", "is not a readable PDF document"},
      {PDF, documents.path() + "/folder.pdf", "is not a readable PDF document"},
      {DOC, converter_fixture("corrupt.doc"), "is not a readable Word 97-2003 document"},
      {DOC, converter_fixture("text.doc"), "is not a readable Word 97-2003 document"},
      {DOC, converter_fixture("english.pdf"), "is not a readable Word 97-2003 document"},
      {DOC, documents.path() + "/missing.doc", "is not a readable Word 97-2003 document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    TempDir dir;
    const RunResult result = convert(c.program, c.document, dir.path() + "/vrncv.html");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, name_of(c.program) + ": " + c.document + " " + c.reason + "\n");
    // A failed conversion must not leave an empty or partly written page behind.
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{});
  }
}

// A few kilobytes of PDF that would take gigabytes of memory or minutes of CPU time.
struct Bomb {
  std::string name;
  std::string fixture;  // empty: the generated one
  // Marks the cases that rely on a limit to the address space. They are skipped under
  // AddressSanitizer, which itself reserves a vast range of addresses.
  bool needs_memory_limit;
  // More than one is listed where the same document may end in different ways, as with memory that
  // runs out in different places.
  std::vector<std::string> reasons;  // any one of them
};

// GoogleTest finds this by its name and the argument's type; without it, a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const Bomb& bomb, std::ostream* out) { *out << bomb.name; }

class PdfBomb : public testing::TestWithParam<Bomb> {};

TEST_P(PdfBomb, EndsWithOneLineAndNoOutput) {
#if defined(__SANITIZE_ADDRESS__)
  // The macro is defined by the compiler when AddressSanitizer is on, so other builds run all the
  // cases.
  if (GetParam().needs_memory_limit)
    GTEST_SKIP() << "no address-space limit under AddressSanitizer";
#endif
  TempDir dir;
  // One page that draws the same short text a million times (6 MB).
  const std::string document =
      GetParam().fixture.empty()
          ? dir.write("repeated.pdf", test::make_pdf_repeating({{11, 72, 700, "Hello"}}, 1000000))
          : converter_fixture(GetParam().fixture);
  // Kept apart from dir, which may hold the generated PDF: this folder has to be empty at the end.
  TempDir output;
  const RunResult result = convert(PDF, document, output.path() + "/vrncv.html");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // Every allowed message is built in full, and the output has to equal one of them exactly.
  std::vector<std::string> lines;
  for (const std::string& reason : GetParam().reasons) {
    lines.push_back("vrncvpdf.exe: " + document + " " + reason + "\n");
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), result.err), lines.end()) << result.err;
  EXPECT_EQ(folder_entries(output.path()), std::vector<std::string>{});
}

// The text names page 1, so a document added with this reason has to be costly on its first page.
const std::string TOO_LONG =
    "takes more than 5 s of CPU time to read page 1, document not converted";
const std::string TOO_LARGE = "needs more memory than allowed, document not converted";
// where poppler gets no memory for a C-style allocation, it aborts
const std::string ABORTED = "broke the converter, document not converted";

// The flag is set for the two cases that expect to run out of memory; the other two end by CPU
// time. An empty fixture selects the PDF that the test generates itself. The lambda turns the
// bomb's name into the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ConverterProgram, PdfBomb,
    testing::Values(Bomb{"GigabyteOfOperators", "bomb-operators.pdf", false, {TOO_LONG}},
                    Bomb{"OneStreamAMillionTimes", "", false, {TOO_LONG}},
                    Bomb{"ArrayOf200MillionEntries", "bomb-array.pdf", true, {TOO_LARGE}},
                    Bomb{"GigabyteOfPath", "bomb-path.pdf", true, {TOO_LARGE, ABORTED}}),
    [](const testing::TestParamInfo<Bomb>& info) { return info.param.name; });

// Guards against a rule for running headers that goes too far. If recurring lines were dropped
// merely because they repeat at the same height, these four equal pages would lose their text.
TEST(ConverterProgram, KeepsTheLinesOfAFormPrintedOnEveryPage) {
  // Every line recurs at its height on every page, as a running header would.
  const test::PdfPage form = {
      {16, 72, 780, "Application for a Fishing Licence"},
      {11, 72, 700, "The applicant names the boat, its home harbour and the waters it fishes."},
      {9, 72, 60, "Return this form to the harbour master before the season opens."}};
  TempDir dir;
  const std::string pdf = dir.write("form.pdf", test::make_pdf({form, form, form, form}));
  const RunResult result = convert(PDF, pdf, dir.path() + "/vrncv.html");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out + result.err, "");
  const std::vector<std::string> blocks = blocks_of(read_file(dir.path() + "/vrncv.html"));
  // The larger first line becomes a heading. The other two join into one paragraph, although they
  // differ in size and stand far apart on the page.
  const std::vector<std::string> one_form = {"h1: " + form[0].text,
                                             "p: " + form[1].text + " " + form[2].text};
  // Each page has to give its own copy, so four pages of two blocks make eight blocks in all.
  std::vector<std::string> four_forms;
  for (int copy = 0; copy < 4; ++copy)
    four_forms.insert(four_forms.end(), one_form.begin(), one_form.end());
  EXPECT_EQ(blocks, four_forms);

  const auto installation = test::install_build();
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;
  const RunResult summary = test::run_installed(*installation, {pdf, "-n1", "-q"});
  EXPECT_EQ(summary.status, 0);
  // The sentence stands in the document four times but is expected once in the summary.
  EXPECT_EQ(summary.out, "Varneth Summary:\n\n" + form[1].text + "\n");
}

// One layout of a book page and the blocks the converter makes of it.
struct Layout {
  // Becomes the name of the test, so it may hold only letters and digits.
  std::string name;
  std::vector<test::PdfPage> pages;
  std::vector<std::string> blocks;
  // The default lets most layouts leave the outline out of their initializer.
  std::vector<test::PdfOutlineEntry> outline = {};
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class PdfLayoutRule : public testing::TestWithParam<Layout> {};

// Besides the text, the comparison fixes the order of the blocks, their tags and where one ends
// and the next begins. The status is asserted first because a failed run leaves no page to
// compare.
TEST_P(PdfLayoutRule, GivesTheTextAsThePageShowsIt) {
  TempDir dir;
  const std::string pdf =
      dir.write("book.pdf", test::make_pdf(GetParam().pages, GetParam().outline));
  const RunResult result = convert(PDF, pdf, dir.path() + "/vrncv.html");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(blocks_of(read_file(dir.path() + "/vrncv.html")), GetParam().blocks);
}

// A chapter's first page, after the pages that point at it.
const test::PdfPage CHAPTER = {
    {16, 72, 780, "1 Towers and lamps"},
    {11, 72, 740, "The first towers burned coal in open iron baskets on the rocks."}};
// Shared by the layouts in which a contents page, list of figures or index has to vanish: only the
// chapter's blocks remain, without even the heading of the page left out. It has to be defined
// before LAYOUTS, which copies it and CHAPTER while the file's globals are initialized in order.
const std::vector<std::string> CHAPTER_BLOCKS = {
    "h1: 1 Towers and lamps", "p: The first towers burned coal in open iron baskets on the rocks."};

// A row of a contents page: the title, and its page number far to the right.
std::vector<test::PdfLine> contents_row(double y, const std::string& title, const std::string& page,
                                        bool linked = false) {
  // Two separate lines at the same height, at x 72 and 500, so that the converter meets a wide gap
  // where other contents pages have leader dots.
  return {{11, 72, y, title, false, linked}, {11, 500, y, page, false, linked}};
}

// Joins the parts into one page in the order given, which allows a single heading line to be
// combined with the pairs from contents_row.
test::PdfPage rows(std::vector<std::vector<test::PdfLine>> parts) {
  test::PdfPage page;
  for (const auto& part : parts) page.insert(page.end(), part.begin(), part.end());
  return page;
}

const Layout LAYOUTS[] = {
    {"ContentsWithLeaders",
     {{{16, 72, 780, "Contents"},
       {11, 72, 740, "1 Towers and lamps . . . . . . . . . . . . . . . . . . . . . . 2"},
       {11, 72, 724, "1.1 The first towers . . . . . . . . . . . . . . . . . . . . . 2"},
       {11, 72, 708, "1.2 Lenses and clockwork . . . . . . . . . . . . . . . . . 3"},
       {11, 72, 692, "2 The keepers . . . . . . . . . . . . . . . . . . . . . . . . . . 4"}},
      CHAPTER},
     CHAPTER_BLOCKS},
    {"ContentsWithGapsAndLinks",
     {rows({{{16, 72, 780, "Table of Contents"}},
            contents_row(740, "1 Towers and lamps", "2", true),
            contents_row(724, "1.1 The first towers", "2", true),
            contents_row(708, "1.2 Lenses and clockwork", "3"),
            contents_row(692, "2 The keepers", "4")}),
      CHAPTER},
     CHAPTER_BLOCKS},
    {"ListOfFiguresWithGaps",
     {rows({{{16, 72, 780, "List of Figures"}},
            contents_row(740, "1.1 A tower of 1850", "3"),
            contents_row(724, "1.2 The lens of Fresnel", "5"),
            contents_row(708, "2.1 A keeper at work", "9")}),
      CHAPTER},
     CHAPTER_BLOCKS},
    // Two lines are too few to tell a contents page by, unless the outline names it.
    {"ContentsNamedByTheOutline",
     {rows({{{16, 72, 780, "Inhalt"}},
            contents_row(740, "1 Towers and lamps", "2"),
            contents_row(724, "2 The keepers", "4")}),
      CHAPTER},
     CHAPTER_BLOCKS,
     {{"Inhalt", 0}, {"1 Towers and lamps", 1}}},
    {"TwoContentsLinesWithoutOutline",
     {rows({{{16, 72, 780, "Inhalt"}},
            contents_row(740, "1 Towers and lamps", "2"),
            contents_row(724, "2 The keepers", "4")}),
      CHAPTER},
     // poppler reads the titles and the page numbers as two columns
     {"h1: Inhalt", "p: 1 Towers and lamps 2 The keepers", "p: 2 4", "h1: 1 Towers and lamps",
      "p: The first towers burned coal in open iron baskets on the rocks."}},
    {"Index",
     {CHAPTER,
      {{16, 72, 780, "Index"},
       {11, 72, 740, "beacon, 2, 7"},
       {11, 72, 724, "ferry, 12"},
       {11, 72, 708, "fog bell, 3-5"},
       {11, 72, 692, "harbour, 2, 9, 11"},
       {11, 72, 676, "lens, 4"},
       {11, 72, 660, "tower, 1, 2"}}},
     CHAPTER_BLOCKS},
    {"KeepsBodyLinesEndingInANumberAndContentsInRunningText",
     {{{16, 72, 780, "Contents"},
       {11, 72, 740, "The chest of the keeper held a log, a lamp, a bible"},
       {11, 72, 727, "and the charts of the year 1850"},
       {11, 72, 700, "Height of the tower"},
       {11, 400, 700, "42"}}},
     {"h1: Contents",
      "p: The chest of the keeper held a log, a lamp, a bible and the charts of the year 1850",
      "p: Height of the tower", "p: 42"}},
    {"TwoColumns",
     {{{11, 50, 780, "The keepers of the northern coast"},
       {11, 50, 766, "lived with their families in small"},
       {11, 50, 752, "houses at the foot of the towers,"},
       {11, 310, 780, "where they kept the lamps burning"},
       {11, 310, 766, "from dusk to dawn in every kind"},
       {11, 310, 752, "of weather."}}},
     {"p: The keepers of the northern coast lived with their families in small houses at the "
      "foot of the towers, where they kept the lamps burning from dusk to dawn in every kind "
      "of weather."}},
    {"HyphensAtLineEnds",
     {{{11, 72, 780, "The keepers climbed up every eve-"},
       {11, 72, 766, "ning to read the notes marked OP-"},
       {11, 72, 752, "TIONAL and to learn the Shell-"},
       {11, 72, 738, "Befehle of the station."}}},
     {"p: The keepers climbed up every evening to read the notes marked OPTIONAL and to "
      "learn the Shell-Befehle of the station."}},
    {"SectionNumberAndTitle",
     {{{14, 72, 780, "1.5"},
       {14, 100, 780, "Welche Werkzeuge"},
       {11, 72, 750, "Die Werkzeuge der W\xE4rter lagen im Turm."}}},
     {"h1: 1.5 Welche Werkzeuge", "p: Die Werkzeuge der W\xE4rter lagen im Turm."}},
    // Terms in a font of their own, each with its description after a wide gap; a term
    // that starts a line of running text after an ordinary space stays in it.
    {"DefinitionListOfTermsInTheirOwnFont",
     {{{11, 72, 780, "The station keeps these files:"},
       {11, 72, 760, "log/lamp", false, false, true},
       {11, 132, 760, "The hours that the lamp burned each night."},
       {11, 72, 746, "log/weather", false, false, true},
       {11, 152, 746, "The wind and the sea state, noted by the keeper at every"},
       {11, 72, 732, "change of the watch."},
       {11, 72, 712, "log/visits", false, false, true},
       {11, 145, 712, "Ships that called."},
       {11, 72, 692, "log/lamp", false, false, true},
       {11, 128.06, 692, "is read by the inspector every year."}}},
     {"p: The station keeps these files:", "p: log/lamp",
      "p: The hours that the lamp burned each night.", "p: log/weather",
      "p: The wind and the sea state, noted by the keeper at every change of the watch.",
      "p: log/visits", "p: Ships that called.",
      "p: log/lamp is read by the inspector every year."}},
    {"LigaturesAndSymbolsOfTeXFonts",
     {{{11, 72, 780,
        "The \x01re of the \x02"
        "ashing lamp \x04 c\x03 1850.",
        true}}},
     {"p: The fire of the flashing lamp \x96 \xA9 1850."}},
};

INSTANTIATE_TEST_SUITE_P(ConverterProgram, PdfLayoutRule, testing::ValuesIn(LAYOUTS),
                         [](const testing::TestParamInfo<Layout>& info) {
                           // GoogleTest needs unique names of letters and digits here, or the
                           // suite cannot be registered.
                           return info.param.name;
                         });

// The converter writes \xFC for the umlaut in this heading. The tool's output must hold \xC3\xBC
// instead, which shows that it recodes the page. For the corrupt file it has to hand on the
// converter's status and message and print nothing of its own.
TEST(ConverterProgram, ShowConversionPrintsThePageInUtf8AndPassesFailuresOn) {
  const std::string tool = std::string(VARNETH_SOURCE_DIR) + "/tools/show-conversion";
  const RunResult shown =
      run_program(tool, {tool, "--converter", PDF, converter_fixture("german.pdf")});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("<h1>Die Windm\xC3\xBChlen am Niederrhein</h1>"), std::string::npos);
  const RunResult failed =
      run_program(tool, {tool, "--converter", PDF, converter_fixture("corrupt.pdf")});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "vrncvpdf.exe: " + converter_fixture("corrupt.pdf") +
                            " is not a readable PDF document\n");
}

TEST(ConverterProgram, TakesArgumentsThatLookLikeOptionsAsPaths) {
  for (const auto& [program, fixture, name] :
       {std::tuple{PDF, "english.pdf", "-x.pdf"}, std::tuple{DOC, "english.doc", "-x.doc"}}) {
    TempDir dir;
    std::filesystem::copy_file(converter_fixture(fixture), dir.path() + "/" + name);
    // The names are relative to the folder passed as the working directory. With an absolute path
    // the arguments would begin with a slash, and the leading dash would not be tested.
    const RunResult result = convert(program, name, "--output.html", dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"--output.html", name}));
    // Shows that "--output.html" holds the converted document and was not merely created.
    EXPECT_NE(read_file(dir.path() + "/--output.html").find("<h1>Lighthouses"), std::string::npos);
  }
}

// The lists include the program itself, so they stand for none, one and three arguments where two
// are needed. Status 2 keeps wrong usage apart from a document that cannot be converted, which
// gives 1.
TEST(ConverterProgram, RefusesAWrongNumberOfArguments) {
  for (const std::string& program : {PDF, DOC}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{program}, {program, "a.pdf"}, {program, "a", "b", "c"}}) {
      const RunResult result = run_program(program, args);
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.err, "usage: " + name_of(program) + " DOCUMENT OUTPUT\n");
    }
  }
}

TEST(ConverterProgram, EndsWithOneLineWhenStoppedByALimitOrAFault) {
  // An output path that is a named pipe nobody reads keeps the converter waiting once
  // it has read the document; the signal stands for the limit or the fault that would
  // end it.
  const char* script =
      "cp \"$3\" \"$2\" && mkfifo out.html && "
      "{ \"$0\" \"$2\" out.html & pid=$!; sleep 1; kill -$1 $pid; wait $pid; }";
  struct Case {
    std::string program;
    // The signal's name without "SIG", as it follows the dash of the shell's kill command.
    std::string signal;
    std::string reason;
  };
  const Case cases[] = {
      {PDF, "XCPU", "reached the time limit, document not converted"},
      {PDF, "ALRM", "reached the time limit, document not converted"},
      {PDF, "SEGV", "broke the converter, document not converted"},
      {PDF, "XFSZ", "gave too large an output, document not converted"},
      {DOC, "XCPU", "reached the time limit, document not converted"},
      {DOC, "ABRT", "broke the converter, document not converted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    TempDir dir;
    // A short relative name, since the script copies the fixture into the working directory. The
    // message has to repeat the name exactly as the converter was given it.
    const std::string document = c.program == PDF ? "waiting.pdf" : "waiting.doc";
    const std::string fixture = converter_fixture(c.program == PDF ? "english.pdf" : "english.doc");
    // After the script, "sh -c" assigns the arguments from $0 on: the program, the signal, the
    // document's name and the fixture. Opening the pipe for writing blocks as long as nobody
    // reads, and the pause of one second lets the converter get that far before the signal.
    const RunResult result =
        run_program("/bin/sh", {"sh", "-c", script, c.program, c.signal, document, fixture},
                    {{}, dir.path(), 60});
    // The script ends with wait, so this is the converter's own status. If the signal had killed
    // it outright, the shell would report a value above 128.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, name_of(c.program) + ": " + document + " " + c.reason + "\n");
    // Here out.html is the pipe the script made, so it is expected to remain beside the copied
    // document.
    EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"out.html", document}));
  }
}

TEST(ConverterProgram, NeverWritesThroughASymbolicLinkAtTheOutputPath) {
  for (const auto& [program, fixture] :
       {std::pair{PDF, "english.pdf"}, std::pair{DOC, "english.doc"}}) {
    TempDir dir;
    // The link at the output path points to this file. Following the link would replace its text
    // with the page.
    const std::string victim = dir.write("victim.txt", "keep me");
    std::filesystem::create_symlink(victim, dir.path() + "/vrncv.html");
    const RunResult result =
        convert(program, converter_fixture(fixture), dir.path() + "/vrncv.html");
    EXPECT_EQ(result.status, 1);
    // Only the number of lines is fixed here, not their wording; the text is shown if the count is
    // wrong.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(read_file(victim), "keep me");
  }
}

}  // namespace
}  // namespace varneth
