// SPDX-License-Identifier: MIT
// The text of a Markdown document: CommonMark parsed by libcmark, its headings,
// paragraphs and list items as blocks. Code blocks (fenced and indented) are left
// out, as are pictures and raw HTML, which is neither passed on nor shown as text:
// tags, comments and entities written in a Markdown file are markup for a renderer,
// and passed on they could open a <title>, a <script> or a comment that takes the
// rest of the page, or declare another charset. Inline code keeps its text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "converters/utf8_page.h"

namespace varneth::convert {

// Larger Markdown is refused: libcmark keeps the whole document tree in memory.
inline constexpr std::size_t MAX_MARKDOWN_BYTES = std::size_t{16} << 20;

// Adds the blocks of `markdown` to `page`; ill-formed UTF-8 becomes U+FFFD.
bool read_markdown(std::string_view markdown, Utf8Page& page, std::string& error);

}  // namespace varneth::convert
