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

// What a conversion reads of a Markdown document: libcmark keeps the whole document
// tree in memory, some 130 bytes for each byte of Markdown made of tiny blocks.
// 4 MiB is a book of 600,000 words, far more than the summariser reads.
inline constexpr std::size_t MAX_MARKDOWN_BYTES = std::size_t{4} << 20;

// `markdown` cut to MAX_MARKDOWN_BYTES at its last blank line (or line end) before
// them, with `cut` set; the whole when shorter.
std::string_view markdown_start(std::string_view markdown, bool& cut);

// Adds the blocks of the start of `markdown` to `page` (its `cut` set when there is
// more); ill-formed UTF-8 becomes U+FFFD.
void read_markdown(std::string_view markdown, Utf8Page& page);

}  // namespace varneth::convert
