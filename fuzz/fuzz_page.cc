// SPDX-License-Identifier: MIT
#include "fuzz_page.h"

#include <string>

#include "fuzz_support.h"

namespace varneth::fuzz {
namespace {

bool is_known_tag(const std::string& tag) {
  // The size test comes first, so tag[1] exists when it is read; "h1" to "h6" pass, while "h",
  // "h7" and "h10" fail.
  return tag == "p" || tag == "li" || tag == "td" ||
         (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6');
}

void check_block(const convert::PageBlock& block, std::size_t& total) {
  check(is_known_tag(block.tag), "a block has an unknown tag");
  check(!block.text.empty(), "a block is empty");
  // Relies on the check above: front() and back() are undefined on an empty string, and check()
  // does not return after a failure.
  check(block.text.front() != ' ' && block.text.back() != ' ', "a block has an outer space");
  check(block.text.find("  ") == std::string::npos, "a block has a run of spaces");
  check(block.text.find_first_of("\t\n\r") == std::string::npos, "a block has a line break");
  check(utf8_characters(block.text).has_value(), "a block is no valid UTF-8");
  // Adds bytes, not characters, and runs on over blocks and notes alike, so the limit covers both
  // together; the title is not counted.
  total += block.text.size();
}

}  // namespace

void check_page(const convert::Utf8Page& page) {
  std::size_t total = 0;
  for (const convert::PageBlock& block : page.blocks) check_block(block, total);
  for (const convert::PageBlock& note : page.notes) check_block(note, total);
  check(total <= convert::MAX_PAGE_TEXT, "the page holds more text than allowed");
  check(utf8_characters(page.title).has_value(), "the title is no valid UTF-8");
  const std::string html = convert::render_utf8_page(page);
  check(utf8_characters(html).has_value(), "the page is no valid UTF-8");
}

}  // namespace varneth::fuzz
