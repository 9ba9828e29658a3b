// SPDX-License-Identifier: MIT
// Small PDF documents made by the tests: A4 pages of text lines in Helvetica, and a
// page that draws one content stream over and over.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace varneth::test {

// One line of text; `x` and `y` in points from the page's bottom left corner.
struct PdfLine {
  double size;
  double x;
  double y;
  std::string text;  // Windows-1252
};

using PdfPage = std::vector<PdfLine>;

// The bytes of a PDF document of the pages.
std::string make_pdf(const std::vector<PdfPage>& pages);

// The bytes of a PDF document of one page whose content is the same stream, drawing
// `page`, named `count` times over.
std::string make_pdf_repeating(const PdfPage& page, std::size_t count);

}  // namespace varneth::test
