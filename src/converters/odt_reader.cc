// SPDX-License-Identifier: MIT
#include "converters/odt_reader.h"

#include <cstdlib>
#include <utility>

#include "converters/office_title.h"

namespace varneth::convert {
namespace {

// Turns the parts of an OpenDocument archive into the title and blocks of a page. read_odt checks
// the kind of document, takes the title, gathers paragraph styles from styles.xml and moves them
// into the reading of content.xml, which adds the styles declared ahead of its body.
// ContentHandler then follows the parser's start, text and end events and picks a block's tag as
// the block opens, so the styles have to be known before the body begins.
constexpr std::string_view TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view SVG = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
constexpr std::string_view STYLE = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr int MOST_PARENTS = 16;  // steps along a chain of styles; a loop ends there
constexpr std::string_view TEXT_MIMETYPE = "application/vnd.oasis.opendocument.text";
constexpr std::size_t MAX_MIMETYPE = 256;

int outline_level(const MarkupName& name, const MarkupAttributes& attributes) {
  // "3" gives 3; a missing value, "0" or a letter falls back to 1, so a heading element always
  // keeps a heading level.
  const std::string value = attribute_value(attributes, name.ns, "outline-level");
  const int level = value.size() == 1 ? std::atoi(value.c_str()) : 0;
  return level >= 1 ? level : 1;
}

// 0 stands for "no level", which lets record_style go on to its next source.
int small_number(const std::string& value) {
  return value.size() == 1 && value[0] >= '1' && value[0] <= '9' ? value[0] - '0' : 0;
}

// "Heading 2" (or its internal name "Heading_20_2") is a heading of level 2.
int named_heading(const std::string& name) {
  for (const std::string_view prefix : {"Heading_20_", "Heading "}) {
    // Exactly one character may follow the prefix: "Heading 2" gives 2, "Heading 12" gives 0.
    if (name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0) {
      return small_number(name.substr(prefix.size()));
    }
  }
  return name == "Title" ? 1 : 0;
}

// Records the paragraph styles of a part as they pass.
void record_style(const MarkupName& name, const MarkupAttributes& attributes, OdtStyles& styles) {
  if (name.ns != STYLE || name.local != "style" ||
      attribute_value(attributes, STYLE, "family") != "paragraph") {
    return;
  }
  const std::string style_name = attribute_value(attributes, STYLE, "name");
  // A name already in the map is overwritten, parent and level both, so a style in content.xml
  // replaces its namesake from styles.xml.
  OdtStyle& style = styles[style_name];
  style.parent = attribute_value(attributes, STYLE, "parent-style-name");
  style.heading_level = small_number(attribute_value(attributes, STYLE, "default-outline-level"));
  if (style.heading_level == 0) style.heading_level = named_heading(style_name);
  if (style.heading_level == 0) {
    style.heading_level = named_heading(attribute_value(attributes, STYLE, "display-name"));
  }
}

// Climbs from a style to its parents until one has a level: "P1" without a level, derived from
// "Heading_20_2", gives 2. A name that was not recorded is judged by its spelling alone. An empty
// name, or a chain still without a level after MOST_PARENTS steps, gives 0, plain text.
int heading_level(const OdtStyles& styles, std::string name) {
  for (int step = 0; step < MOST_PARENTS && !name.empty(); ++step) {
    const auto found = styles.find(name);
    if (found == styles.end()) return named_heading(name);
    if (found->second.heading_level > 0) return found->second.heading_level;
    name = found->second.parent;
  }
  return 0;
}

class StylesHandler : public MarkupHandler {
 public:
  explicit StylesHandler(OdtStyles& styles) : styles_(styles) {}
  void start(const MarkupName& name, const MarkupAttributes& attributes) override {
    record_style(name, attributes, styles_);
  }
  void end(const MarkupName&) override {}
  void text(std::string_view) override {}

 private:
  OdtStyles& styles_;
};

class ContentHandler : public MarkupHandler {
 public:
  ContentHandler(OdtStyles styles, Utf8Page& page) : styles_(std::move(styles)), blocks_(page) {}

  void start(const MarkupName& name, const MarkupAttributes& attributes) override {
    if (body_ == 0) record_style(name, attributes, styles_);
    // Counts the depth within a left-out element: an annotation holding one paragraph takes the
    // count through 1, 2, 1, 0. end() returns early in the same way, so nothing inside touches the
    // other counters or the blocks.
    if (skipped_ > 0 || is_skipped(name)) {
      ++skipped_;
      return;
    }
    if (name.ns == OFFICE && name.local == "body") ++body_;
    if (body_ == 0) return;
    if (name.ns == TABLE && (name.local == "table-cell" || name.local == "covered-table-cell")) {
      ++cells_;
    } else if (name.ns == TEXT) {
      start_text(name, attributes);
    }
  }

  void end(const MarkupName& name) override {
    if (skipped_ > 0) {
      --skipped_;
      return;
    }
    if (name.ns == OFFICE && name.local == "body") --body_;
    if (name.ns == TABLE && (name.local == "table-cell" || name.local == "covered-table-cell")) {
      --cells_;
    } else if (name.ns == TEXT) {
      const std::string_view local = name.local;
      if (local == "p" || local == "h") blocks_.close();
      if (local == "list-item") --items_;
      if (local == "note-body") --notes_;
    }
  }

  void text(std::string_view text) override {
    if (skipped_ == 0 && body_ > 0) blocks_.text(text);
  }

 private:
  static bool is_skipped(const MarkupName& name) {
    if (name.ns == OFFICE) return name.local == "annotation" || name.local == "annotation-end";
    if (name.ns == SVG) return name.local == "title" || name.local == "desc";
    if (name.ns != TEXT) return false;
    // The two index sources describe how an index is generated; its visible entries stand
    // elsewhere and are kept.
    const std::string_view local = name.local;
    return local == "tracked-changes" || local == "note-citation" || local == "sequence-decls" ||
           local == "variable-decls" || local == "user-field-decls" ||
           local == "table-of-content-source" || local == "alphabetical-index-source";
  }

  void start_text(const MarkupName& name, const MarkupAttributes& attributes) {
    const std::string_view local = name.local;
    if (local == "h") {
      // The outline level counts only outside notes and cells: a level 2 heading in a table cell
      // becomes "td".
      blocks_.open(notes_ > 0   ? "p"
                   : cells_ > 0 ? "td"
                                : heading_tag(outline_level(name, attributes)),
                   notes_ > 0);
    } else if (local == "p") {
      blocks_.open(paragraph_tag(attribute_value(attributes, TEXT, "style-name")), notes_ > 0);
    } else if (local == "list-item" || local == "list-header") {
      ++items_;
    } else if (local == "note-body") {
      ++notes_;
    } else if (local == "s" || local == "tab" || local == "line-break") {
      // These elements carry no characters, so without the space the words around them would run
      // together.
      blocks_.text(" ");
    }
  }

  // The order of the tests is the precedence: note, cell, heading, list item. A list paragraph
  // whose style derives from a heading thus becomes a heading, not "li".
  std::string paragraph_tag(const std::string& style) const {
    if (notes_ > 0) return "p";
    if (cells_ > 0) return "td";
    if (const int level = heading_level(styles_, style)) return heading_tag(level);
    return items_ > 0 ? "li" : "p";
  }

  OdtStyles styles_;
  BlockCollector blocks_;
  int skipped_ = 0;
  int body_ = 0;
  // A count and not a flag, as a cell may hold a table: closing the inner cell must leave the
  // outer one open.
  int cells_ = 0;
  int items_ = 0;
  int notes_ = 0;
};

bool check_mimetype(const ZipArchive& archive, std::string& error) {
  // The entry is optional here; without it, read_odt still insists on content.xml.
  if (!archive.has_entry("mimetype")) return true;
  std::string mimetype;
  if (!archive.read_entry("mimetype", MAX_MIMETYPE, mimetype, error)) return false;
  // Only the start has to match, so a trailing newline or a longer type such as "...text-template"
  // passes too.
  if (mimetype.compare(0, TEXT_MIMETYPE.size(), TEXT_MIMETYPE) == 0) return true;
  cut_utf8(mimetype, 80);
  error = archive.name() + " is not an OpenDocument text (its mimetype is \"" + mimetype + "\")";
  return false;
}

}  // namespace

bool read_odt_styles(const PartSource& part, OdtStyles& styles, std::string& error) {
  StylesHandler handler(styles);
  return parse_part(part, MAX_PART_BYTES, MarkupKind::xml, handler, error);
}

bool read_odt_content(const PartSource& part, OdtStyles styles, Utf8Page& page,
                      std::string& error) {
  ContentHandler handler(std::move(styles), page);
  return parse_part(part, MAX_PART_BYTES, MarkupKind::xml, handler, error);
}

bool read_odt(const ZipArchive& archive, Utf8Page& page, std::string& error) {
  if (!check_mimetype(archive, error)) return false;
  if (!archive.has_entry("content.xml")) {
    error = archive.name() + " is not an OpenDocument text: it has no content.xml";
    return false;
  }
  // meta.xml and styles.xml may be absent, but one that is present and cannot be read fails the
  // whole document.
  if (archive.has_entry("meta.xml") &&
      !read_office_title({&archive, "meta.xml", {}}, page.title, error)) {
    return false;
  }
  OdtStyles styles;
  if (archive.has_entry("styles.xml") &&
      !read_odt_styles({&archive, "styles.xml", {}}, styles, error)) {
    return false;
  }
  return read_odt_content({&archive, "content.xml", {}}, std::move(styles), page, error);
}

}  // namespace varneth::convert
