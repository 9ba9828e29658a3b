// SPDX-License-Identifier: MIT
// The converters' common output: a title and a list of headings and paragraphs,
// written as one HTML page in Windows-1252.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varneth::convert {

// One heading (level 1 to 6) or paragraph (level 0); `text` is Windows-1252.
struct HtmlBlock {
  int heading_level;
  std::string text;
};

struct HtmlDocument {
  std::string title;  // empty: the document has none
  std::vector<HtmlBlock> blocks;
};

// Appends `text` to `out` with '&', '<' and '>' written as entities.
void append_escaped(std::string& out, std::string_view text);

// The HTML page: a <title> when there is one, each block as <hN> or <p> on a line of
// its own. Blocks with empty text are left out.
std::string render_html(const HtmlDocument& document);

// True when some block holds a byte other than a space.
bool has_text(const HtmlDocument& document);

}  // namespace varneth::convert
