// SPDX-License-Identifier: MIT
#include "converters/utf8_page.h"

#include <algorithm>

#include "converters/html_document.h"
#include "encoding/utf8.h"

namespace varneth::convert {
namespace {

// Collects a document's text into HTML blocks and writes them out as one page. BlockCollector
// keeps a stack of open blocks: text is normalised as it is added to the top one, and closing or
// splitting copies that block to the page's blocks or notes. A block still open is not on the page
// yet, so the stack has to be closed before the page is rendered.
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Drops a UTF-8 sequence that the end of `text` cuts short.
void drop_partial_tail(std::string& text) {
  std::size_t start = text.size();
  while (start > 0 && text.size() - start < 4 &&
         (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
    --start;
  }
  if (start == 0) return;
  const auto lead = static_cast<unsigned char>(text[start - 1]);
  // The lead byte gives the full length: E2 82 AC cut to E2 82 needs 3 bytes and has 2, so both
  // go.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (text.size() - (start - 1) < length) text.resize(start - 1);
}

void append_blocks(std::string& out, const std::vector<PageBlock>& blocks) {
  for (const PageBlock& block : blocks) {
    out.append("<").append(block.tag).append(">");
    append_escaped(out, block.text);
    out.append("</").append(block.tag).append(">\n");
  }
}

}  // namespace

void cut_utf8(std::string& text, std::size_t size) {
  if (text.size() <= size) return;
  text.resize(size);
  drop_partial_tail(text);
}

std::string heading_tag(int level) {
  return std::string{'h', static_cast<char>('0' + std::clamp(level, 1, 6))};
}

void BlockCollector::open(std::string tag, bool note) {
  // The outer text goes out first, which keeps blocks in reading order; an outer note is not
  // split.
  if (!note && !open_.empty() && !open_.back().note) split();
  open_.push_back({{std::move(tag), {}}, note});
}

void BlockCollector::retag(std::string tag) {
  if (!open_.empty()) open_.back().block.tag = std::move(tag);
}

void BlockCollector::text(std::string_view text) {
  if (open_.empty()) return;
  std::string& out = open_.back().block.text;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = utf8_sequence_at(text, at);
    const std::string_view unit = length > 0 ? text.substr(at, length) : REPLACEMENT;
    at += length > 0 ? length : 1;
    if (unit.size() == 1 && is_space(unit[0])) {
      // The empty case also keeps a piece that follows a split from starting with a space.
      if (out.empty() || out.back() == ' ') continue;
    } else if (unit.size() == 1 && static_cast<unsigned char>(unit[0]) < 0x20) {
      continue;  // a control character is no text
    }
    // Tested for a whole unit at a time, so the limit cannot cut a UTF-8 sequence.
    if (page_.text_bytes + unit.size() > MAX_PAGE_TEXT) {
      page_.cut = true;
      return;
    }
    out.append(is_space(unit[0]) ? " " : unit);
    page_.text_bytes += unit.size();
  }
}

void BlockCollector::emit(Open& done) {
  std::string& text = done.block.text;
  // Runs were collapsed on entry, so there is at most one space to drop.
  if (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty()) return;
  (done.note ? page_.notes : page_.blocks).push_back(done.block);
  // The tag stays, so after a split the same block can take more text.
  text.clear();
}

void BlockCollector::close() {
  if (open_.empty()) return;
  emit(open_.back());
  open_.pop_back();
}

void BlockCollector::split() {
  if (!open_.empty()) emit(open_.back());
}

void BlockCollector::close_all() {
  while (!open_.empty()) close();
}

std::string render_utf8_page(const Utf8Page& page) {
  std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n";
  if (!page.title.empty()) {
    out += "<title>";
    append_escaped(out, page.title);
    out += "</title>\n";
  }
  out += "</head>\n<body>\n";
  append_blocks(out, page.blocks);
  append_blocks(out, page.notes);
  out += "</body>\n</html>\n";
  return out;
}

bool page_has_text(const Utf8Page& page) { return !page.blocks.empty() || !page.notes.empty(); }

}  // namespace varneth::convert
