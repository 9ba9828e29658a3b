// SPDX-License-Identifier: MIT
// The page that the converters for the newer document kinds write: a title and a list
// of blocks (headings, paragraphs, list items, table cells) in UTF-8, collected while
// a document is read, with its notes after the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varneth::convert {

// A block's tag: "p", "h1" to "h6", "li" or "td"; `text` is UTF-8 on one line.
struct PageBlock {
  std::string tag;
  std::string text;
};

struct Utf8Page {
  std::string title;
  std::vector<PageBlock> blocks;
  std::vector<PageBlock> notes;  // footnotes and endnotes, written after the blocks
  std::size_t text_bytes = 0;    // of all blocks and notes
  bool cut = false;              // text beyond MAX_PAGE_TEXT was left out
};

// The text a page takes; what is beyond is left out. Far more than the summariser reads.
inline constexpr std::size_t MAX_PAGE_TEXT = std::size_t{32} << 20;

// Cuts `text` to at most `size` bytes, never inside a UTF-8 sequence.
void cut_utf8(std::string& text, std::size_t size);

// The tag of a heading of `level` (1 to 6; clamped).
std::string heading_tag(int level);

// Collects the blocks of a page while a document is read: blocks open and close, and
// text goes into the innermost open one. A block opened inside another (a paragraph in
// a text box, a <p> in a <div>) ends the text of the outer block so far, which goes on
// as a block of its own after it; a note opened inside a block leaves it whole. Runs of
// white space become one space, control characters are dropped, and an ill-formed
// UTF-8 sequence becomes U+FFFD.
class BlockCollector {
 public:
  explicit BlockCollector(Utf8Page& page) : page_(page) {}
  // Opens a block; with `note`, it goes to the notes when closed.
  void open(std::string tag, bool note = false);
  // Sets the tag of the innermost open block (a paragraph's style comes after its start).
  void retag(std::string tag);
  void text(std::string_view text);
  // Closes the innermost block; a block with no text but spaces is dropped.
  void close();
  // Ends the text of the innermost block so far as a block; it goes on with the same tag.
  void split();
  // Closes every open block.
  void close_all();
  bool is_open() const { return !open_.empty(); }

 private:
  struct Open {
    PageBlock block;
    bool note;
  };
  void emit(Open& done);
  Utf8Page& page_;
  std::vector<Open> open_;
};

// The HTML page in UTF-8, its charset declared: a <title> when there is one, each block
// as <TAG>text</TAG> on a line of its own, the notes after the blocks.
std::string render_utf8_page(const Utf8Page& page);

// True when some block or note holds text.
bool page_has_text(const Utf8Page& page);

}  // namespace varneth::convert
