// SPDX-License-Identifier: MIT
// vrncvpdf.exe DOCUMENT OUTPUT: writes the text of a PDF document as an HTML page for
// the summariser. poppler's text output reads each page once and gives its words in
// reading order, column by column, with their boxes and font sizes; pdf_layout turns
// those into headings and paragraphs without the page headers and footers and
// without the contents and index pages.
//
// A few kilobytes of PDF can hold gigabytes of compressed content, or draw one
// content stream a million times. Beyond the limits of every converter program, a
// conversion may map 1 GiB of memory and spend 5 s of CPU time on opening the document
// and on each page, or it fails; it takes the pages' text up to 2,000,000 words or
// 32 MiB, far more than the summariser reads of a document, and leaves out the rest.
#include <ErrorCodes.h>
#include <GfxFont.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <Link.h>
#include <Outline.h>
#include <PDFDoc.h>
#include <Page.h>
#include <TextOutputDev.h>
#include <UTF.h>
#include <goo/GooString.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "converters/converter_process.h"
#include "converters/cp1252.h"
#include "converters/navigation.h"
#include "converters/pdf_layout.h"
#include "converters/text_budget.h"

namespace varneth::convert {
namespace {

constexpr const char* PROGRAM = "vrncvpdf.exe";
constexpr std::size_t ADDRESS_SPACE = std::size_t{1} << 30;
constexpr unsigned STEP_SECONDS = 5;
constexpr std::size_t MAX_WORDS = 2'000'000;
constexpr std::size_t MAX_TEXT_MIB = 32;
constexpr int MAX_OUTLINE_DEPTH = 2;              // contents and indexes are near the top
constexpr std::size_t MAX_OUTLINE_ITEMS = 10000;  // of a hostile document's outline

void ignore_message(ErrorCategory, Goffset, const char*) {}

// A PDF text string (UTF-16 with a byte order mark, or PDFDocEncoding) in Windows-1252.
std::string text_string(const GooString* text) {
  if (text == nullptr) return "";
  Unicode* codes = nullptr;
  const int length = TextStringToUCS4(text->toStr(), &codes);
  std::string out;
  for (int i = 0; i < length; ++i) append_cp1252(out, codes[i]);
  gfree(codes);
  return out;
}

std::string word_text(const ::TextWord& word) {
  std::u32string glyphs;
  for (int i = 0; i < word.getLength(); ++i) glyphs += static_cast<char32_t>(*word.getChar(i));
  return glyphs_to_cp1252(glyphs);
}

// TeX sets the copyright sign as a "c" and a circle drawn over it, which poppler may
// take for a word of its own.
bool is_lone_circle(const ::TextWord& word) {
  return word.getLength() == 1 && *word.getChar(0) == 0x20DD;
}

void enclose_last_letter(std::string& text) {
  if (text.empty()) return;
  if (text.back() == 'c' || text.back() == 'C') text.back() = '\xA9';
  if (text.back() == 'r' || text.back() == 'R') text.back() = '\xAE';
}

// poppler's text output, which also knows the TeX glyph names that poppler does not
// map to characters.
class GlyphTextOutput : public TextOutputDev {
 public:
  GlyphTextOutput() : TextOutputDev(nullptr, false, 0, false, false) {}
  void drawChar(GfxState* state, double x, double y, double dx, double dy, double origin_x,
                double origin_y, CharCode code, int bytes, const Unicode* u, int length) override {
    const Unicode named = tex_glyph(state, code);
    if (named != 0) {
      TextOutputDev::drawChar(state, x, y, dx, dy, origin_x, origin_y, code, bytes, &named, 1);
      return;
    }
    TextOutputDev::drawChar(state, x, y, dx, dy, origin_x, origin_y, code, bytes, u, length);
  }

 private:
  // The character of a glyph of a simple font by its name: the circle that TeX draws
  // over a "c" for the copyright sign.
  static Unicode tex_glyph(const GfxState* state, CharCode code) {
    const std::shared_ptr<GfxFont>& font = state->getFont();
    if (!font || font->isCIDFont() || code > 255) return 0;
    const char* name = static_cast<const Gfx8BitFont*>(font.get())->getCharName(code);
    return name != nullptr && std::strcmp(name, "circlecopyrt") == 0 ? 0x20DD : 0;
  }
};

// A box in the text page's coordinates: points from the top left of the crop box.
struct Box {
  double left, top, right, bottom;
};

// The boxes of the page's links to places in the same document. Links are taken on
// unrotated pages only, where the page's coordinates map directly.
std::vector<Box> internal_links(Page& page) {
  std::vector<Box> boxes;
  if (page.getRotate() % 360 != 0) return boxes;
  const PDFRectangle* crop = page.getCropBox();
  const std::unique_ptr<Links> links = page.getLinks();
  if (!links) return boxes;
  for (const AnnotLink* link : links->getLinks()) {
    const LinkAction* action = link->getAction();
    if (action == nullptr || action->getKind() != actionGoTo) continue;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    link->getRect(&x1, &y1, &x2, &y2);
    boxes.push_back({std::min(x1, x2) - crop->x1, crop->y2 - std::max(y1, y2),
                     std::max(x1, x2) - crop->x1, crop->y2 - std::min(y1, y2)});
  }
  return boxes;
}

bool inside_link(const std::vector<Box>& links, double x, double y) {
  for (const Box& box : links) {
    if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom) return true;
  }
  return false;
}

// Numbers the fonts by name, the same over all pages, from 1.
class FontNumbers {
 public:
  int number(const ::TextWord& word) {
    const TextFontInfo* font = word.getFontInfo(0);
    if (font == last_) return last_number_;
    const GooString* name = font != nullptr ? font->getFontName() : nullptr;
    last_ = font;
    last_number_ = 0;
    if (name != nullptr) {
      last_number_ =
          numbers_.try_emplace(name->toStr(), static_cast<int>(numbers_.size()) + 1).first->second;
    }
    return last_number_;
  }
  // A page's font records go with the page.
  void next_page() { last_ = nullptr; }

 private:
  std::unordered_map<std::string, int> numbers_;
  const TextFontInfo* last_ = nullptr;
  int last_number_ = 0;
};

// The words of the page last shown, flow by flow, block by block, line by line.
void add_words(const TextOutputDev& text, const std::vector<Box>& links, FontNumbers& fonts,
               PageWords& page) {
  fonts.next_page();
  for (const TextFlow* flow = text.getFlows(); flow; flow = flow->getNext()) {
    for (const TextBlock* block = flow->getBlocks(); block; block = block->getNext()) {
      for (const TextLine* line = block->getLines(); line; line = line->getNext()) {
        bool first = true;
        for (const ::TextWord* word = line->getWords(); word; word = word->getNext()) {
          double left = 0, top = 0, right = 0, bottom = 0;
          word->getBBox(&left, &top, &right, &bottom);
          if (is_lone_circle(*word) && !page.words.empty()) {
            enclose_last_letter(page.words.back().text);
            continue;
          }
          const bool linked = inside_link(links, (left + right) / 2, (top + bottom) / 2);
          page.words.push_back({word_text(*word), left, top, right, bottom, word->getFontSize(),
                                word->getSpaceAfter(), first, linked, fonts.number(*word)});
          first = false;
        }
      }
    }
  }
}

// The page (from 1) that a link of the outline goes to; 0 for none.
int destination_page(PDFDoc& pdf, const LinkAction* action) {
  if (action == nullptr || action->getKind() != actionGoTo) return 0;
  const auto* go_to = static_cast<const LinkGoTo*>(action);
  std::unique_ptr<LinkDest> named;
  const LinkDest* destination = go_to->getDest();
  if (destination == nullptr && go_to->getNamedDest() != nullptr) {
    named = pdf.findDest(go_to->getNamedDest());
    destination = named.get();
  }
  if (destination == nullptr || !destination->isOk()) return 0;
  return destination->isPageRef() ? pdf.findPage(destination->getPageRef())
                                  : destination->getPageNum();
}

// Adds the pages that the outline's entries "Contents", "Index" and the like go to.
void add_navigation_pages(PDFDoc& pdf, const std::vector<OutlineItem*>* items, int depth,
                          std::size_t& seen, std::set<int>& pages) {
  if (items == nullptr || depth > MAX_OUTLINE_DEPTH) return;
  for (OutlineItem* item : *items) {
    if (++seen > MAX_OUTLINE_ITEMS) return;
    std::u32string title;
    for (int i = 0; i < item->getTitleLength(); ++i) title += item->getTitle()[i];
    if (is_navigation_heading(glyphs_to_cp1252(title))) {
      pages.insert(destination_page(pdf, item->getAction()));
    }
    if (depth < MAX_OUTLINE_DEPTH && item->hasKids()) {
      item->open();
      add_navigation_pages(pdf, item->getKids(), depth + 1, seen, pages);
    }
  }
}

std::set<int> navigation_pages(PDFDoc& pdf) {
  std::set<int> pages;
  std::size_t seen = 0;
  if (Outline* outline = pdf.getOutline())
    add_navigation_pages(pdf, outline->getItems(), 1, seen, pages);
  return pages;
}

void limit_step_to(const std::string& step) {
  limit_step(STEP_SECONDS, "takes more than " + std::to_string(STEP_SECONDS) + " s of CPU time " +
                               step + ", document not converted");
}

PageWords read_page(PDFDoc& pdf, TextOutputDev& output, FontNumbers& fonts, int number) {
  PageWords words{pdf.getPageCropWidth(number), pdf.getPageCropHeight(number), {}};
  Page* page = pdf.getPage(number);
  if (page == nullptr) return words;
  // The output keeps the page's text until the next page starts.
  pdf.displayPage(&output, number, 72, 72, 0, false, true, false);
  add_words(output, internal_links(*page), fonts, words);
  return words;
}

// The words of the pages, from the first on as far as one conversion takes them.
std::vector<PageWords> read_pages(PDFDoc& pdf) {
  GlyphTextOutput output;
  FontNumbers fonts;
  TextBudget budget{MAX_WORDS, MAX_TEXT_MIB << 20};
  const std::set<int> navigation = navigation_pages(pdf);
  std::vector<PageWords> pages;
  for (int i = 1; output.isOk() && i <= pdf.getNumPages(); ++i) {
    limit_step_to("to read page " + std::to_string(i));
    PageWords& words = pages.emplace_back(read_page(pdf, output, fonts, i));
    words.navigation_page = navigation.count(i) != 0;
    const std::size_t taken = take_words(budget, words);
    if (taken < words.words.size()) {
      words.words.resize(taken);
      print_note("holds more text than one conversion takes (" + std::to_string(MAX_WORDS) +
                 " words, " + std::to_string(MAX_TEXT_MIB) + " MiB), converted up to page " +
                 std::to_string(i));
      break;
    }
  }
  limit_step(0, "");
  return pages;
}

bool convert_pdf(const char* path, HtmlDocument& document, std::string& error) {
  limit_step_to("to open");
  globalParams = std::make_unique<GlobalParams>();
  globalParams->setErrQuiet(true);
  PDFDoc pdf(std::make_unique<GooString>(path));
  if (!pdf.isOk()) {
    error = std::string(path) + (pdf.getErrorCode() == errEncrypted
                                     ? " is encrypted with a password"
                                     : " is not a readable PDF document");
    return false;
  }
  document.title = text_string(pdf.getDocInfoTitle().get());
  document.blocks = layout_blocks(read_pages(pdf));
  if (!has_text(document)) {
    error = std::string(path) + " has no text layer";
    return false;
  }
  return true;
}

}  // namespace
}  // namespace varneth::convert

#if defined(__SANITIZE_ADDRESS__)
// fontconfig, which poppler asks for the fonts that a document does not embed, keeps
// its configuration until the process ends: no leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

int main(int argc, char** argv) {
  // poppler may look fonts up through fontconfig, which refreshes a stale font cache in
  // the user's home; nothing may be written outside the output folder.
  setenv("HOME", "/nonexistent", 1);
  setenv("XDG_CACHE_HOME", "/nonexistent", 1);
  setErrorCallback(varneth::convert::ignore_message);
  return varneth::convert::converter_main(argc, argv, varneth::convert::PROGRAM,
                                          varneth::convert::ADDRESS_SPACE,
                                          varneth::convert::convert_pdf);
}
