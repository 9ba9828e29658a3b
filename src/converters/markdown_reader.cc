// SPDX-License-Identifier: MIT
#include "converters/markdown_reader.h"

#include <cmark.h>

#include <memory>

namespace varneth::convert {
namespace {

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
        items_ += enter ? 1 : -1;
        break;
      case CMARK_NODE_IMAGE:
        images_ += enter ? 1 : -1;
        break;
      case CMARK_NODE_TEXT:
      case CMARK_NODE_CODE:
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

bool read_markdown(std::string_view markdown, Utf8Page& page, std::string& error) {
  if (markdown.size() > MAX_MARKDOWN_BYTES) {
    error = "holds more than " + std::to_string(MAX_MARKDOWN_BYTES >> 20) +
            " MiB of Markdown, document not converted";
    return false;
  }
  std::unique_ptr<cmark_node, NodeFree> document(
      cmark_parse_document(markdown.data(), markdown.size(), CMARK_OPT_VALIDATE_UTF8));
  if (!document) {
    error = "cannot be parsed as Markdown";
    return false;
  }
  std::unique_ptr<cmark_iter, IterFree> iter(cmark_iter_new(document.get()));
  MarkdownWalk walk(page);
  for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
    walk.step(event, cmark_iter_get_node(iter.get()));
  }
  return true;
}

}  // namespace varneth::convert
