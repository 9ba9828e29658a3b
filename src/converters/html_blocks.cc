// SPDX-License-Identifier: MIT
#include "converters/html_blocks.h"

#include <algorithm>
#include <array>

namespace varneth::convert {
namespace {

// Turns the parser's start, end and text calls for an HTML document into blocks on a page.
// read_html_blocks() parses with an HtmlBlocks handler, which opens a block for each block element
// outside the skipped ones, counts depth to drop what lies inside those, and gathers the title on
// a page of its own. finish() must follow the parse: it closes open blocks and hands the title
// over. Only then are bullets looked for.
constexpr std::size_t MAX_TITLE = 4096;

// clang-format off
constexpr std::array<std::string_view, 32> BLOCK_ELEMENTS = {
    "address", "article", "aside", "blockquote", "body", "caption", "center", "dd",
    "details", "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer",
    "form", "header", "hr", "legend", "li", "main", "ol", "p",
    "pre", "section", "summary", "table", "td", "th", "tr", "ul"};
constexpr std::array<std::string_view, 10> SKIPPED_ELEMENTS = {
    "head", "script", "style", "nav", "svg", "template", "noscript", "iframe", "object",
    "select"};
// clang-format on

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

int heading_level(std::string_view name) {
  // "h3" gives 3; "hr" gives 0, as 'r' lies above '6'. So 0 stands for "not a heading".
  if (name.size() != 2 || name[0] != 'h' || name[1] < '1' || name[1] > '6') return 0;
  return name[1] - '0';
}

std::string block_tag(std::string_view name) {
  if (const int level = heading_level(name)) return heading_tag(level);
  if (name == "li") return "li";
  if (name == "td" || name == "th") return "td";
  return "p";
}

bool is_block(std::string_view name) {
  return heading_level(name) > 0 || is_one_of(BLOCK_ELEMENTS, name);
}

constexpr std::string_view BULLET = "\xE2\x80\xA2";
constexpr std::string_view NO_BREAK_SPACE = "\xC2\xA0";

void mark_item(PageBlock& block) {
  std::string_view text = block.text;
  if (text.substr(0, BULLET.size()) != BULLET) return;
  text.remove_prefix(BULLET.size());
  std::size_t spaces = 0;
  for (;;) {
    if (text.substr(0, 1) == " ") {
      text.remove_prefix(1);
    } else if (text.substr(0, NO_BREAK_SPACE.size()) == NO_BREAK_SPACE) {
      text.remove_prefix(NO_BREAK_SPACE.size());
    } else {
      break;
    }
    ++spaces;
  }
  // "•  Milk" becomes the list item "Milk"; "•Milk" and a bullet with nothing after it stay as
  // they are.
  if (spaces == 0 || text.empty()) return;
  // std::string(text) copies the rest before the assignment replaces block.text, which `text`
  // still points into.
  block = {"li", std::string(text)};
}

}  // namespace

HtmlBlocks::HtmlBlocks(Utf8Page& page, HtmlBlockOptions options)
    : page_(page), options_(options), blocks_(page) {}

void HtmlBlocks::start(const MarkupName& name, const MarkupAttributes&) {
  // Tested before skipped_ grows: 1 here means a direct child of the outermost skipped element, as
  // <title> is in <head>.
  if (options_.take_title && name.local == "title" && skipped_ == 1) in_title_ = true;
  if (skipped_ > 0 || is_one_of(SKIPPED_ELEMENTS, name.local)) {
    // Once inside, each start counts, whatever its name, so that the matching ends bring the count
    // back to 0 at the outermost element.
    ++skipped_;
    if (in_title_) title_.open("p");
    return;
  }
  if (is_block(name.local)) {
    blocks_.open(block_tag(name.local));
  } else if (name.local == "br") {
    if (options_.line_break_ends_block) {
      blocks_.split();
    } else {
      blocks_.text(" ");
    }
  }
}

void HtmlBlocks::end(const MarkupName& name) {
  if (skipped_ > 0) {
    --skipped_;
    if (in_title_) {
      title_.close();
      in_title_ = false;
    }
    return;
  }
  if (is_block(name.local)) blocks_.close();
}

void HtmlBlocks::text(std::string_view text) {
  if (in_title_) {
    title_.text(text);
  } else if (skipped_ == 0) {
    blocks_.text(text);
  }
}

void HtmlBlocks::finish() {
  blocks_.close_all();
  if (page_.title.empty() && !title_page_.blocks.empty()) {
    page_.title = title_page_.blocks.front().text;
    cut_utf8(page_.title, MAX_TITLE);
  }
}

bool read_html_blocks(std::string_view html, HtmlBlockOptions options, Utf8Page& page,
                      const std::string& name, std::string& error) {
  const std::size_t first = page.blocks.size();
  HtmlBlocks handler(page, options);
  const bool parsed = parse_markup(MarkupKind::html, html, handler, name, error);
  // Runs after a failed parse too: the blocks read up to the failure are closed and stay on the
  // page while false is returned.
  handler.finish();
  if (options.bullets_mark_items) {
    for (std::size_t i = first; i < page.blocks.size(); ++i) mark_item(page.blocks[i]);
  }
  return parsed;
}

}  // namespace varneth::convert
