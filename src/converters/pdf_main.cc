// SPDX-License-Identifier: MIT
// vrncvpdf.exe DOCUMENT OUTPUT: writes the text of a PDF document as an HTML page for
// the summariser. poppler's C++ library opens the document and gives each page's
// words with their positions and font sizes; pdf_layout turns those into headings and
// paragraphs without the page headers and footers.
//
// A few kilobytes of PDF can hold gigabytes of compressed content, or draw one
// content stream a million times. Beyond the limits of every converter program, a
// conversion may map 1 GiB of memory and spend 5 s of CPU time on opening the document
// and on each page, or it fails; it takes the pages' text up to 2,000,000 words or
// 32 MiB, far more than the summariser reads of a document, and leaves out the rest.
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "converters/converter_process.h"
#include "converters/cp1252.h"
#include "converters/pdf_layout.h"
#include "converters/text_budget.h"

namespace varneth::convert {
namespace {

constexpr const char* PROGRAM = "vrncvpdf.exe";
constexpr std::size_t ADDRESS_SPACE = std::size_t{1} << 30;
constexpr unsigned STEP_SECONDS = 5;
constexpr std::size_t MAX_WORDS = 2'000'000;
constexpr std::size_t MAX_TEXT_MIB = 32;

void ignore_message(const std::string&, void*) {}

std::string to_cp1252(const poppler::ustring& text) {
  return utf16_to_cp1252(std::u16string(text.begin(), text.end()));
}

PageWords page_words(const poppler::page& page) {
  const poppler::rectf rect = page.page_rect();
  PageWords words{rect.width(), rect.height(), {}};
  for (const poppler::text_box& box : page.text_list(poppler::page::text_list_include_font)) {
    const poppler::rectf where = box.bbox();
    words.words.push_back({to_cp1252(box.text()), where.left(), where.top(), where.right(),
                           where.bottom(), box.get_font_size(), box.has_space_after()});
  }
  return words;
}

void limit_step_to(const std::string& step) {
  limit_step(STEP_SECONDS, "takes more than " + std::to_string(STEP_SECONDS) + " s of CPU time " +
                               step + ", document not converted");
}

// The words of the pages, from the first on as far as one conversion takes them.
std::vector<PageWords> read_pages(poppler::document& pdf) {
  TextBudget budget{MAX_WORDS, MAX_TEXT_MIB << 20};
  std::vector<PageWords> pages;
  for (int i = 0; i < pdf.pages(); ++i) {
    limit_step_to("to read page " + std::to_string(i + 1));
    const std::unique_ptr<poppler::page> page(pdf.create_page(i));
    if (!page) continue;
    PageWords& words = pages.emplace_back(page_words(*page));
    const std::size_t taken = take_words(budget, words);
    if (taken < words.words.size()) {
      words.words.resize(taken);
      print_note("holds more text than one conversion takes (" + std::to_string(MAX_WORDS) +
                 " words, " + std::to_string(MAX_TEXT_MIB) + " MiB), converted up to page " +
                 std::to_string(i + 1));
      break;
    }
  }
  limit_step(0, "");
  return pages;
}

bool convert_pdf(const char* path, HtmlDocument& document, std::string& error) {
  limit_step_to("to open");
  const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
  if (!pdf) {
    error = std::string(path) + " is not a readable PDF document";
    return false;
  }
  if (pdf->is_locked()) {
    error = std::string(path) + " is encrypted with a password";
    return false;
  }
  document.title = to_cp1252(pdf->get_title());
  document.blocks = layout_blocks(read_pages(*pdf));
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
  poppler::set_debug_error_function(varneth::convert::ignore_message, nullptr);
  return varneth::convert::converter_main(argc, argv, varneth::convert::PROGRAM,
                                          varneth::convert::ADDRESS_SPACE,
                                          varneth::convert::convert_pdf);
}
