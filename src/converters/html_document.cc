// SPDX-License-Identifier: MIT
#include "converters/html_document.h"

#include <algorithm>

namespace varneth::convert {
namespace {

// Writes a document's title and blocks as one HTML page, and tells whether there is text to write.
// Both go by is_blank(), so has_text() is true exactly when render_html() writes at least one
// block. Only spaces count as blank; a tab is text.
bool is_blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void append_block(std::string& out, const HtmlBlock& block) {
  // Keeps '0' + level a single digit: level 9 is written as <h6>, -1 as <p>.
  const int level = std::clamp(block.heading_level, 0, 6);
  const char heading[] = {'h', static_cast<char>('0' + level), '\0'};
  const char* tag = level == 0 ? "p" : heading;
  out.append("<").append(tag).append(">");
  append_escaped(out, block.text);
  out.append("</").append(tag).append(">\n");
}

}  // namespace

void append_escaped(std::string& out, std::string_view text) {
  // Each byte is looked at once, so an entity just written is not escaped again. Quotes pass
  // unchanged: the result fits element content, not attribute values.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
}

std::string render_html(const HtmlDocument& document) {
  std::string out =
      "<!DOCTYPE html>\n<html>\n<head>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n";
  if (!is_blank(document.title)) {
    out += "<title>";
    append_escaped(out, document.title);
    out += "</title>\n";
  }
  out += "</head>\n<body>\n";
  for (const HtmlBlock& block : document.blocks) {
    if (!is_blank(block.text)) append_block(out, block);
  }
  out += "</body>\n</html>\n";
  return out;
}

bool has_text(const HtmlDocument& document) {
  return std::any_of(document.blocks.begin(), document.blocks.end(),
                     [](const HtmlBlock& block) { return !is_blank(block.text); });
}

}  // namespace varneth::convert
