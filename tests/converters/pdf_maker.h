// SPDX-License-Identifier: MIT
// Small PDF documents made by the tests: A4 pages of text lines in Helvetica (or
// Courier where asked), with links to the first page where asked and an outline, and a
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
  std::string text;  // Windows-1252; in `glyphs`, the bytes 1 to 4 are GLYPH_NAMES
  bool glyphs = false;
  bool linked = false;  // a link to the first page over the line
  bool mono = false;    // in Courier, as code is set; not with `glyphs`
};

// The glyphs of the bytes 1, 2, 3 and 4 in a line of `glyphs`, as a TeX font names
// them: the ligatures fi and fl, the circle that makes a "c" the copyright sign, and
// the en dash.
inline constexpr const char* GLYPH_NAMES = "/fi /fl /circlecopyrt /endash";

using PdfPage = std::vector<PdfLine>;

// An entry of the document's outline: its title and the page it goes to, from 0.
struct PdfOutlineEntry {
  std::string title;
  std::size_t page;
};

// The bytes of a PDF document of the pages, with an outline of the entries if any.
std::string make_pdf(const std::vector<PdfPage>& pages,
                     const std::vector<PdfOutlineEntry>& outline = {});

// The bytes of a PDF document of one page whose content is the same stream, drawing
// `page`, named `count` times over.
std::string make_pdf_repeating(const PdfPage& page, std::size_t count);

}  // namespace varneth::test
