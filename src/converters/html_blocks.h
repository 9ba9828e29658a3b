// SPDX-License-Identifier: MIT
// The blocks of an HTML or XHTML document, as a MarkupHandler: each block element (a
// paragraph, heading, list item, table cell, division and the like) a block; the head,
// scripts, styles, navigation and inline pictures left out.
#pragma once

#include "converters/markup_parser.h"
#include "converters/utf8_page.h"

namespace varneth::convert {

struct HtmlBlockOptions {
  bool line_break_ends_block;  // <br> ends a block (unrtf ends each paragraph so)
  bool take_title;             // the <title> is the page's title unless it has one
  bool bullets_mark_items;     // "•" and spaces before a paragraph make it a list item
};

class HtmlBlocks : public MarkupHandler {
 public:
  HtmlBlocks(Utf8Page& page, HtmlBlockOptions options);
  void start(const MarkupName& name, const MarkupAttributes& attributes) override;
  void end(const MarkupName& name) override;
  void text(std::string_view text) override;
  // Closes the blocks that the document left open.
  void finish();

 private:
  Utf8Page& page_;
  HtmlBlockOptions options_;
  BlockCollector blocks_;
  Utf8Page title_page_;
  BlockCollector title_{title_page_};
  int skipped_ = 0;
  bool in_title_ = false;
};

// Adds the blocks of one HTML document to `page`. With `bullets_mark_items`, a block
// that begins with a bullet and white space (unrtf writes a list item's bullet and tab
// so, as "&bull;&nbsp;&nbsp;...") is a list item without them.
bool read_html_blocks(std::string_view html, HtmlBlockOptions options, Utf8Page& page,
                      const std::string& name, std::string& error);

}  // namespace varneth::convert
