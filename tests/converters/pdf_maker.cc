// SPDX-License-Identifier: MIT
#include "converters/pdf_maker.h"

#include <cstdio>

namespace varneth::test {
namespace {

// With WinAnsiEncoding the bytes of a line's text are read as Windows-1252, so callers pass that
// encoding and not UTF-8.
constexpr const char* FONT =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
// Given directly in each page's resources, so that the objects keep their numbers.
constexpr const char* MONO_FONT =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>";

// A PDF string: '(', ')' and '\' escaped.
std::string pdf_string(const std::string& text) {
  // Turns "a(b)" into "(a\(b\))". Other bytes pass unchanged, among them the control bytes that
  // glyph_font maps to glyphs.
  std::string out = "(";
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

std::string number(double value) {
  char text[32];
  // Fixed notation, because PDF numbers have no exponent form; 12.8 becomes "12.80".
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The font of the lines with `glyphs`: Helvetica with the GLYPH_NAMES in place of
// the control bytes 1 to 4.
std::string glyph_font() {
  // The number 1 in /Differences is the code of the first name after it, and the following names
  // take the next codes in turn. The order of GLYPH_NAMES thus decides which byte shows which
  // glyph.
  return std::string(
             "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type "
             "/Encoding /BaseEncoding /WinAnsiEncoding /Differences [1 ") +
         GLYPH_NAMES + "] >> >>";
}

std::string content_of(const PdfPage& page) {
  std::string ops = "BT\n";
  for (const PdfLine& line : page) {
    // `glyphs` takes precedence when a line also has `mono` set. The names must match the font
    // resources in page_object.
    const char* font = line.glyphs ? "/F2 " : line.mono ? "/F3 " : "/F1 ";
    // Tm sets the position absolutely, so a line's place does not depend on the lines before it.
    // `y` is the baseline, counted up from the bottom of the page.
    ops += std::string(font) + number(line.size) + " Tf 1 0 0 1 " + number(line.x) + " " +
           number(line.y) + " Tm " + pdf_string(line.text) + " Tj\n";
  }
  return ops + "ET\n";
}

// A link over the line, as wide as Helvetica's widest letters would make it, to the
// first page (object 5).
std::string link_annotation(const PdfLine& line) {
  // Five characters of size 10 at x 50 and y 700 give the rectangle 50 697 80 710: 0.6 of the size
  // per character, and 0.3 of it below the baseline for descenders.
  const double right = line.x + 0.6 * line.size * static_cast<double>(line.text.size());
  return "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" + number(line.x) + " " +
         number(line.y - 0.3 * line.size) + " " + number(right) + " " + number(line.y + line.size) +
         "] /Dest [5 0 R /XYZ 0 842 0] >>";
}

std::string annotations_of(const PdfPage& page) {
  std::string annots;
  for (const PdfLine& line : page) {
    if (line.linked) annots += link_annotation(line) + " ";
  }
  // The leading space is needed because page_object appends this directly to the contents entry.
  return annots.empty() ? "" : " /Annots [" + annots + "]";
}

std::string stream(const std::string& data) {
  // /Length counts only `data`; the line break before "endstream" is not part of it.
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string page_object(const std::string& contents, const std::string& annotations = "") {
  return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 "
         "R /F2 4 0 R /F3 " +
         std::string(MONO_FONT) + " >> >> /Contents " + contents + annotations + " >>";
}

// The document of the numbered objects; object 1 is the catalog, 2 the page tree, 3
// and 4 the fonts, 5 the first page.
std::string document_of(const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The cross-reference table needs the byte position of each object's "N 0 obj", so it is taken
    // before the object is appended. The first one is 9, the length of the header line.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  // The count is one more than the objects, for entry 0, the head of the list of free objects.
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    // Each entry must be exactly 20 bytes, as readers find entries by multiplying; the space
    // before the line break makes up the length.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  return out + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

std::string page_tree(const std::vector<std::size_t>& pages) {
  std::string kids;
  for (const std::size_t page : pages) kids += std::to_string(page) + " 0 R ";
  return "<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [" + kids + "] >>";
}

}  // namespace

// The outline's objects, numbered from `first`: its root, then one item per entry.
std::vector<std::string> outline_objects(const std::vector<PdfOutlineEntry>& entries,
                                         std::size_t first, const std::vector<std::size_t>& pages) {
  // The root is object `first` and item i is `first` + 1 + i. With `first` 9 and three entries the
  // items are 10 to 12, and the middle one has /Prev 10 and /Next 12. `entries` must not be empty,
  // or /First and /Last would name no item.
  const auto ref = [](std::size_t number) { return std::to_string(number) + " 0 R"; };
  std::vector<std::string> objects = {"<< /Type /Outlines /First " + ref(first + 1) + " /Last " +
                                      ref(first + entries.size()) + " /Count " +
                                      std::to_string(entries.size()) + " >>"};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // An entry's `page` is an index from 0 into `pages`; at() throws when it is out of range.
    std::string item = "<< /Title " + pdf_string(entries[i].title) + " /Parent " + ref(first) +
                       " /Dest [" + ref(pages.at(entries[i].page)) + " /XYZ 0 842 0]";
    if (i > 0) item += " /Prev " + ref(first + i);
    if (i + 1 < entries.size()) item += " /Next " + ref(first + i + 2);
    objects.push_back(item + " >>");
  }
  return objects;
}

std::string make_pdf(const std::vector<PdfPage>& pages,
                     const std::vector<PdfOutlineEntry>& outline) {
  // The page tree's place stays empty until the page numbers are known, yet must be taken now so
  // that the fonts become objects 3 and 4.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "", FONT, glyph_font()};
  std::vector<std::size_t> page_numbers;
  for (const PdfPage& page : pages) {
    // An object's number is its index plus 1. Each page is directly followed by its contents, so
    // the first page is 5 with contents 6 and the second is 7 with contents 8.
    page_numbers.push_back(objects.size() + 1);
    objects.push_back(
        page_object(std::to_string(objects.size() + 2) + " 0 R", annotations_of(page)));
    objects.push_back(stream(content_of(page)));
  }
  objects[1] = page_tree(page_numbers);
  if (!outline.empty()) {
    // The outline comes after the last page, so adding one leaves the page numbers as they are;
    // with two pages its root is object 9.
    const std::size_t root = objects.size() + 1;
    objects[0] = "<< /Type /Catalog /Pages 2 0 R /Outlines " + std::to_string(root) + " 0 R >>";
    for (std::string& item : outline_objects(outline, root, page_numbers)) {
      objects.push_back(std::move(item));
    }
  }
  return document_of(objects);
}

std::string make_pdf_repeating(const PdfPage& page, std::size_t count) {
  std::string contents = "[";
  // The page names the same stream, object 6, `count` times, so its text is drawn that often while
  // the file grows by only six bytes each time. Links of the lines are not written here.
  for (std::size_t i = 0; i < count; ++i) contents += "6 0 R ";
  contents += "]";
  return document_of({"<< /Type /Catalog /Pages 2 0 R >>", page_tree({5}), FONT, glyph_font(),
                      page_object(contents), stream(content_of(page))});
}

}  // namespace varneth::test
