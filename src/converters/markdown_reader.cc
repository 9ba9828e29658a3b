// SPDX-License-Identifier: MIT
#include "converters/markdown_reader.h"

#include <cmark.h>

#include <memory>

namespace varneth::convert {
namespace {

// Parses Markdown into a libcmark tree and turns it into blocks on a page. read_markdown() first
// cuts the input with markdown_start(), then walks the tree and hands each event to MarkdownWalk,
// whose counts of open items and images decide a paragraph's tag and whether text is kept.
struct NodeFree {
  void operator()(cmark_node* node) const { cmark_node_free(node); }
};
struct IterFree {
  void operator()(cmark_iter* iter) const { cmark_iter_free(iter); }
};

std::string_view literal(cmark_node* node) {
  const char* text = cmark_node_get_literal(node);
  return text == nullptr ? std::string_view() : std::string_view(text);
}

class MarkdownWalk {
 public:
  explicit MarkdownWalk(Utf8Page& page) : blocks_(page) {}

  void step(cmark_event_type event, cmark_node* node) {
    const bool enter = event == CMARK_EVENT_ENTER;
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_HEADING:
        block(enter, heading_tag(cmark_node_get_heading_level(node)));
        break;
      case CMARK_NODE_PARAGRAPH:
        block(enter, items_ > 0 ? "li" : "p");
        break;
      case CMARK_NODE_ITEM:
        // A count and not a flag, since lists nest: after an inner item ends, the outer one's next
        // paragraph is still "li".
        items_ += enter ? 1 : -1;
        break;
      case CMARK_NODE_IMAGE:
        images_ += enter ? 1 : -1;
        break;
      case CMARK_NODE_TEXT:
      case CMARK_NODE_CODE:
        // An image's description is made of child nodes, which come between its enter and exit
        // events.
        if (images_ == 0) blocks_.text(literal(node));
        break;
      case CMARK_NODE_SOFTBREAK:
      case CMARK_NODE_LINEBREAK:
        blocks_.text(" ");
        break;
      default:  // code and HTML blocks, inline HTML: left out
        break;
    }
  }

 private:
  void block(bool enter, const std::string& tag) {
    if (enter) {
      blocks_.open(tag);
    } else {
      blocks_.close();
    }
  }

  BlockCollector blocks_;
  int items_ = 0;
  int images_ = 0;
};

}  // namespace

std::string_view markdown_start(std::string_view markdown, bool& cut) {
  cut = markdown.size() > MAX_MARKDOWN_BYTES;
  if (!cut) return markdown;
  const std::string_view start = markdown.substr(0, MAX_MARKDOWN_BYTES);
  // `end` is the first of the two line ends, and end + 1 keeps it: a cut in "one\n\ntwo" leaves
  // "one\n". Text without a line end is cut at the limit itself.
  std::size_t end = start.rfind("\n\n");
  if (end == std::string_view::npos) end = start.rfind('\n');
  return end == std::string_view::npos ? start : start.substr(0, end + 1);
}

void read_markdown(std::string_view markdown, Utf8Page& page) {
  bool cut = false;
  const std::string_view start = markdown_start(markdown, cut);
  page.cut = page.cut || cut;
  std::unique_ptr<cmark_node, NodeFree> document(
      cmark_parse_document(start.data(), start.size(), CMARK_OPT_VALIDATE_UTF8));
  // Declared after `document`, so it is freed first, while the tree it walks still exists.
  std::unique_ptr<cmark_iter, IterFree> iter(cmark_iter_new(document.get()));
  MarkdownWalk walk(page);
  for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
    walk.step(event, cmark_iter_get_node(iter.get()));
  }
}

}  // namespace varneth::convert
