// SPDX-License-Identifier: MIT
// pdf_text_list [--font] DOCUMENT: poppler's own word extraction, for the PDF
// benchmark to measure the converter against: text_list of every page through
// poppler's C++ library, with the font sizes when --font is given (as the converter
// asks for them), nothing else. Prints the number of words.
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

void ignore_message(const std::string&, void*) {}

}  // namespace

int main(int argc, char** argv) {
  const bool font = argc == 3 && std::strcmp(argv[1], "--font") == 0;
  if (argc != 2 && !font) {
    std::fprintf(stderr, "usage: pdf_text_list [--font] DOCUMENT\n");
    return 2;
  }
  poppler::set_debug_error_function(ignore_message, nullptr);
  const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(argv[argc - 1]));
  if (!pdf) return 1;
  const int flags = font ? poppler::page::text_list_include_font : 0;
  std::size_t words = 0;
  for (int i = 0; i < pdf->pages(); ++i) {
    const std::unique_ptr<poppler::page> page(pdf->create_page(i));
    if (page) words += page->text_list(flags).size();
  }
  std::printf("%zu words\n", words);
  return 0;
}
