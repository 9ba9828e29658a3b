// SPDX-License-Identifier: MIT
#include "converters/pdf_maker.h"

#include <cstdio>

namespace varneth::test {
namespace {

constexpr const char* FONT =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// A PDF string: '(', ')' and '\' escaped.
std::string pdf_string(const std::string& text) {
  std::string out = "(";
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string content_of(const PdfPage& page) {
  std::string ops = "BT\n";
  for (const PdfLine& line : page) {
    ops += "/F1 " + number(line.size) + " Tf 1 0 0 1 " + number(line.x) + " " + number(line.y) +
           " Tm " + pdf_string(line.text) + " Tj\n";
  }
  return ops + "ET\n";
}

std::string stream(const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string page_object(const std::string& contents) {
  return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 "
         "R >> >> /Contents " +
         contents + " >>";
}

// The document of the numbered objects; object 1 is the catalog, 2 the page tree and
// 3 the font.
std::string document_of(const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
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

std::string make_pdf(const std::vector<PdfPage>& pages) {
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "", FONT};
  std::vector<std::size_t> page_numbers;
  for (const PdfPage& page : pages) {
    page_numbers.push_back(objects.size() + 1);
    objects.push_back(page_object(std::to_string(objects.size() + 2) + " 0 R"));
    objects.push_back(stream(content_of(page)));
  }
  objects[1] = page_tree(page_numbers);
  return document_of(objects);
}

std::string make_pdf_repeating(const PdfPage& page, std::size_t count) {
  std::string contents = "[";
  for (std::size_t i = 0; i < count; ++i) contents += "5 0 R ";
  contents += "]";
  return document_of({"<< /Type /Catalog /Pages 2 0 R >>", page_tree({4}), FONT,
                      page_object(contents), stream(content_of(page))});
}

}  // namespace varneth::test
