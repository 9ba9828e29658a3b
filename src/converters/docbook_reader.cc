// SPDX-License-Identifier: MIT
#include "converters/docbook_reader.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "converters/cp1252.h"
#include "converters/doc_navigation.h"
#include "converters/paragraph_join.h"

namespace varneth::convert {
namespace {

// Elements inside a paragraph: they neither start nor end one.
constexpr std::string_view INLINE_ELEMENTS[] = {
    "anchor", "emphasis",  "footnoteref", "link",  "literal", "phrase",
    "quote",  "subscript", "superscript", "ulink", "xref",
};

// Elements whose text is not document text.
constexpr std::string_view METADATA_ELEMENTS[] = {"articleinfo", "bookinfo"};

constexpr std::string_view PICTURE = "[pic]";

// Elements after whose end antiword loses a heading that follows at once.
constexpr std::string_view LIST_AND_TABLE_ELEMENTS[] = {"informaltable", "itemizedlist",
                                                        "orderedlist"};

// Elements whose <title> is the document's title.
constexpr std::string_view DOCUMENT_ELEMENTS[] = {"article", "articleinfo", "book", "bookinfo"};

bool is_one_of(std::string_view name, const auto& names) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Heading level of a title directly inside `parent`; 0 when it is none.
int section_level(std::string_view parent) {
  if (parent == "chapter") return 1;
  if (parent.size() == 5 && parent.substr(0, 4) == "sect" && parent[4] >= '1' && parent[4] <= '5') {
    return parent[4] - '0' + 1;
  }
  return 0;
}

void append_utf8(std::string& out, unsigned long code) {
  if (code == 0 || code > 0x10FFFF) return;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Appends the character of the entity `name` (between '&' and ';'); an unknown one
// is dropped.
void append_entity(std::string& out, std::string_view name) {
  if (name == "amp")
    out += '&';
  else if (name == "lt")
    out += '<';
  else if (name == "gt")
    out += '>';
  else if (name == "quot")
    out += '"';
  else if (name == "apos")
    out += '\'';
  else if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string digits(name.substr(hex ? 2 : 1));
    char* end = nullptr;
    const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (!digits.empty() && *end == '\0') append_utf8(out, code);
  }
}

class DocbookReader {
 public:
  HtmlDocument read(std::string_view xml) {
    std::size_t pos = 0;
    while (pos < xml.size()) {
      if (xml[pos] == '<') {
        pos = read_markup(xml, pos);
      } else {
        pos = read_text(xml, pos);
      }
    }
    flush();
    document_.blocks = leave_out_navigation(blocks_);
    return std::move(document_);
  }

 private:
  struct Context {
    std::string text;  // UTF-8 text of the block being gathered
    std::vector<DocBlock>* out;
  };

  // Reads the text up to the next tag. Entities are looked for in that text alone, so
  // that a long document without them is still read in one pass.
  std::size_t read_text(std::string_view xml, std::size_t pos) {
    const std::size_t end = std::min(xml.find('<', pos), xml.size());
    const std::string_view chunk = xml.substr(pos, end - pos);
    std::string& text = context().text;
    for (std::size_t at = 0; at < chunk.size();) {
      const std::size_t amp = std::min(chunk.find('&', at), chunk.size());
      text.append(chunk.substr(at, amp - at));
      if (amp == chunk.size()) break;
      const std::size_t semicolon = chunk.find(';', amp);
      if (semicolon == std::string_view::npos) break;
      append_entity(text, chunk.substr(amp + 1, semicolon - amp - 1));
      at = semicolon + 1;
    }
    return end;
  }

  // Skips a declaration, comment or processing instruction, or acts on a tag.
  std::size_t read_markup(std::string_view xml, std::size_t pos) {
    if (xml.substr(pos, 4) == "<!--") {
      const std::size_t end = xml.find("-->", pos);
      return end == std::string_view::npos ? xml.size() : end + 3;
    }
    const std::size_t end = xml.find('>', pos);
    if (end == std::string_view::npos) return xml.size();
    const std::string_view tag = xml.substr(pos + 1, end - pos - 1);
    if (!tag.empty() && tag[0] != '?' && tag[0] != '!') on_tag(tag);
    return end + 1;
  }

  void on_tag(std::string_view tag) {
    const bool closing = tag[0] == '/';
    const bool empty = !closing && tag.back() == '/';
    std::string_view name = tag.substr(closing ? 1 : 0);
    name = name.substr(0, name.find_first_of(" \t\r\n/"));
    if (is_one_of(name, INLINE_ELEMENTS) || (name == "footnote" && empty)) return;
    // A footnote goes on in a context of its own, so the paragraph around it stays whole.
    if (name != "footnote" || closing) flush();
    if (closing) {
      close_element(name);
    } else if (!empty) {
      open_.emplace_back(name);
      if (name == "footnote") contexts_.push_back({"", &footnotes_});
    }
  }

  void close_element(std::string_view name) {
    const auto open = std::find(open_.rbegin(), open_.rend(), name);
    if (open == open_.rend()) return;
    if (is_one_of(name, LIST_AND_TABLE_ELEMENTS)) after_list_or_table_ = true;
    open_.erase(std::next(open).base(), open_.end());
    const auto footnotes =
        static_cast<std::size_t>(std::count(open_.begin(), open_.end(), "footnote"));
    while (contexts_.size() > 1 + footnotes) contexts_.pop_back();
  }

  Context& context() { return contexts_.back(); }

  bool in_metadata() const {
    return std::any_of(open_.begin(), open_.end(),
                       [](const std::string& name) { return is_one_of(name, METADATA_ELEMENTS); });
  }

  bool is_open(std::string_view name) const {
    return std::find(open_.begin(), open_.end(), name) != open_.end();
  }

  DocPlace place() const {
    if (contexts_.size() > 1) return DocPlace::footnote;
    if (is_open("entry")) return DocPlace::table_cell;
    return is_open("listitem") ? DocPlace::list_item : DocPlace::body;
  }

  // Ends the block gathered so far, as the title, a heading or a paragraph. A table
  // cell holds its paragraphs on lines of their own; each is a block.
  void flush() {
    const bool is_title = !open_.empty() && open_.back() == "title";
    const std::string parent = open_.size() >= 2 ? open_[open_.size() - 2] : "";
    if (is_title && is_one_of(parent, DOCUMENT_ELEMENTS)) {
      // antiword takes the properties for Latin-1 even when they are UTF-8
      std::string text = join_lines({utf8_to_cp1252(undo_double_utf8(context().text))});
      if (document_.title.empty()) document_.title = std::move(text);
    } else if (!in_metadata()) {
      const int level = is_title ? section_level(parent) : 0;
      if (place() == DocPlace::table_cell) {
        for (const std::string& line : lines_of(context().text)) add_block(level, line);
      } else {
        add_block(level, context().text);
      }
    }
    context().text.clear();
    if (contexts_.size() == 1) move_footnotes();
  }

  void add_block(int level, std::string_view utf8) {
    std::string text = join_lines({utf8_to_cp1252(without_pictures(utf8))});
    if (text.empty()) return;
    context().out->push_back({{level, std::move(text)}, place(), after_list_or_table_});
    after_list_or_table_ = false;
  }

  // antiword writes "[pic]" where a picture was; it is no text of the document.
  static std::string without_pictures(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
      const std::size_t picture = std::min(text.find(PICTURE, pos), text.size());
      out.append(text.substr(pos, picture - pos));
      pos = picture + PICTURE.size();
    }
    return out;
  }

  static std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      lines.emplace_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  // Footnotes wait until the paragraph that holds them has been stored.
  void move_footnotes() {
    std::move(footnotes_.begin(), footnotes_.end(), std::back_inserter(blocks_));
    footnotes_.clear();
  }

  HtmlDocument document_;
  std::vector<DocBlock> blocks_;
  std::vector<DocBlock> footnotes_;
  std::vector<std::string> open_;
  std::vector<Context> contexts_{{"", &blocks_}};
  bool after_list_or_table_ = false;
};

}  // namespace

HtmlDocument read_docbook(std::string_view xml) { return DocbookReader().read(xml); }

}  // namespace varneth::convert
