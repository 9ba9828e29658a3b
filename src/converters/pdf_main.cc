// vrncvpdf.exe DOCUMENT OUTPUT: writes the text of a PDF document as an HTML page for
// the summariser. poppler's C++ library opens the document and gives each page's
// words with their positions and font sizes; pdf_layout turns those into headings and
// paragraphs without the page headers and footers.
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "converters/converter_process.h"
#include "converters/cp1252.h"
#include "converters/pdf_layout.h"

namespace varneth::convert {
namespace {

constexpr const char* PROGRAM = "vrncvpdf.exe";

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

bool convert_pdf(const char* path, HtmlDocument& document, std::string& error) {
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
  std::vector<PageWords> pages;
  for (int i = 0; i < pdf->pages(); ++i) {
    const std::unique_ptr<poppler::page> page(pdf->create_page(i));
    if (page) pages.push_back(page_words(*page));
  }
  document.blocks = layout_blocks(pages);
  if (!has_text(document)) {
    error = std::string(path) + " has no text layer";
    return false;
  }
  return true;
}

}  // namespace
}  // namespace varneth::convert

int main(int argc, char** argv) {
  // poppler may look fonts up through fontconfig, which refreshes a stale font cache in
  // the user's home; nothing may be written outside the output folder.
  setenv("HOME", "/nonexistent", 1);
  setenv("XDG_CACHE_HOME", "/nonexistent", 1);
  poppler::set_debug_error_function(varneth::convert::ignore_message, nullptr);
  return varneth::convert::converter_main(argc, argv, varneth::convert::PROGRAM,
                                          varneth::convert::convert_pdf);
}
