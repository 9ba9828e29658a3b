// SPDX-License-Identifier: MIT
#include "converters/docx_reader.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "converters/office_title.h"

namespace varneth::convert {
namespace {

// Turns the XML parts of a .docx archive into tagged blocks of a page. StylesHandler first gathers
// the paragraph styles as written, and resolve() flattens their inheritance into the map that
// TextHandler then consults for each paragraph with a style. TextHandler tracks where it stands
// with depth counters and flags, and hands text to a BlockCollector. read_docx() runs the steps in
// the order they need: title, styles, main text, then notes; the first part that fails ends the
// conversion.
constexpr std::string_view W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Strict documents use a namespace of their own for the same elements, so both are accepted.
constexpr std::string_view W_STRICT = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::string_view MC = "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr int MOST_BASED_ON = 16;  // steps along a chain of styles; a loop ends there

bool is_w(const MarkupName& name) { return name.ns == W || name.ns == W_STRICT; }

bool is_w(const MarkupName& name, std::string_view local) {
  return is_w(name) && name.local == local;
}

// Looks the attribute up in the element's own namespace, which makes it work for both variants.
std::string w_value(const MarkupName& name, const MarkupAttributes& attributes) {
  return attribute_value(attributes, name.ns, "val");
}

// The level (1 to 6) of an outline level attribute (0 to 5), else 0.
int outline_heading(const std::string& value) {
  // Takes exactly one digit: "0" gives level 1 and "5" gives 6, while an empty value, "7" or "10"
  // gives 0.
  if (value.size() != 1 || value[0] < '0' || value[0] > '5') return 0;
  return value[0] - '0' + 1;
}

std::string lower(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // the bytes of non-ASCII text can be as plain char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Word names its heading styles "heading 1" to "heading 9" in every language.
int named_heading(const std::string& name) {
  const std::string text = lower(name);
  if (text == "title") return 1;
  if (text.size() == 9 && text.compare(0, 8, "heading ") == 0 && text[8] >= '1' && text[8] <= '9') {
    // Levels stop at 6, as in HTML: "heading 3" gives 3 and "heading 8" gives 6.
    return std::min(text[8] - '0', 6);
  }
  return 0;
}

bool named_list(const std::string& name) { return lower(name).compare(0, 5, "list ") == 0; }

struct RawStyle {
  std::string name;
  std::string based_on;
  int outline = 0;
  bool numbered = false;
};

class StylesHandler : public MarkupHandler {
 public:
  std::map<std::string, RawStyle> styles;

  void start(const MarkupName& name, const MarkupAttributes& attributes) override {
    if (!is_w(name)) return;
    if (name.local == "style") {
      const bool paragraph = attribute_value(attributes, name.ns, "type") == "paragraph";
      // The pointer stays valid while later styles are inserted, since std::map does not move its
      // elements. A style of another type sets it to null, so that its children are ignored.
      current_ = paragraph ? &styles[attribute_value(attributes, name.ns, "styleId")] : nullptr;
    } else if (current_ == nullptr) {
      return;
    } else if (name.local == "name") {
      current_->name = w_value(name, attributes);
    } else if (name.local == "basedOn") {
      current_->based_on = w_value(name, attributes);
    } else if (name.local == "outlineLvl") {
      current_->outline = outline_heading(w_value(name, attributes));
    } else if (name.local == "numPr") {
      current_->numbered = true;
    }
  }
  void end(const MarkupName& name) override {
    if (is_w(name, "style")) current_ = nullptr;
  }
  void text(std::string_view) override {}

 private:
  RawStyle* current_ = nullptr;
};

// Walks from the style to its ancestors. The nearest heading level wins, whereas a list mark
// anywhere on the walk counts. A style "Sub" without a level, based on one named "heading 2",
// still has 0 after the first step and gets 2 in the second.
WordStyle resolve(const std::map<std::string, RawStyle>& raw, const std::string& id) {
  WordStyle style;
  std::string at = id;
  for (int step = 0; step < MOST_BASED_ON && !at.empty(); ++step) {
    const auto found = raw.find(at);
    if (found == raw.end()) break;
    const RawStyle& r = found->second;
    if (style.heading_level == 0) style.heading_level = named_heading(r.name);
    if (style.heading_level == 0) style.heading_level = r.outline;
    style.list_item = style.list_item || r.numbered || named_list(r.name);
    at = r.based_on;
  }
  return style;
}

// The parts of a paragraph that decide its block: its style, outline level, numbering.
struct ParagraphProperties {
  std::optional<WordStyle> style;
  int outline = 0;
  bool numbered = false;
};

class TextHandler : public MarkupHandler {
 public:
  TextHandler(const WordStyles& styles, bool notes, Utf8Page& page)
      : styles_(styles), notes_(notes), blocks_(page) {}

  void start(const MarkupName& name, const MarkupAttributes& attributes) override {
    if (skipped_ > 0 || is_skipped(name, attributes)) {
      // Elements inside a skipped one are counted too, so that the end tags bring the depth back
      // to 0 just as the outermost closes: an rPr with one child goes 1, 2, 1, 0.
      ++skipped_;
      return;
    }
    if (!is_w(name)) return;
    const std::string_view local = name.local;
    if (local == "p") {
      // The block opens before the paragraph's properties are known; outside cells and notes it is
      // retagged when pPr ends.
      blocks_.open(cells_ > 0 ? "td" : "p", notes_);
      properties_ = {};
    } else if (local == "pPr") {
      in_properties_ = true;
    } else if (in_properties_) {
      // Must come before the branches below: a paragraph in a text box lies inside a run, so a tab
      // stop defined in its pPr would otherwise add a space to the text.
      read_property(name, attributes);
    } else if (local == "tc") {
      // A counter and not a flag, because a cell can hold a table with cells of its own.
      ++cells_;
    } else if (local == "r") {
      ++runs_;
    } else if (local == "t") {
      in_text_ = true;
    } else if (runs_ > 0 && (local == "tab" || local == "br" || local == "cr")) {
      blocks_.text(" ");
    } else if (runs_ > 0 && local == "noBreakHyphen") {
      blocks_.text("-");
    }
  }

  void end(const MarkupName& name) override {
    if (skipped_ > 0) {
      --skipped_;
      return;
    }
    if (!is_w(name)) return;
    const std::string_view local = name.local;
    if (local == "p") {
      blocks_.close();
    } else if (local == "pPr") {
      in_properties_ = false;
      // Cells and notes keep the tag they were opened with, whatever their style says.
      if (cells_ == 0 && !notes_) blocks_.retag(paragraph_tag());
    } else if (local == "tc") {
      --cells_;
    } else if (local == "r") {
      --runs_;
    } else if (local == "t") {
      in_text_ = false;
    }
  }

  void text(std::string_view text) override {
    if (skipped_ == 0 && in_text_) blocks_.text(text);
  }

 private:
  // Deleted and moved-away text, the other choice of a compatibility block, field
  // instructions, run properties (with their marks of deleted paragraph ends), and
  // separators between text and notes.
  bool is_skipped(const MarkupName& name, const MarkupAttributes& attributes) const {
    if (name.ns == MC) return name.local == "Fallback";
    if (!is_w(name)) return false;
    const std::string_view local = name.local;
    if (local == "del" || local == "moveFrom" || local == "instrText" || local == "delText" ||
        local == "rPr" || local == "delInstrText") {
      return true;
    }
    if (local == "footnote" || local == "endnote") {
      const std::string type = attribute_value(attributes, name.ns, "type");
      // Ordinary notes have no type or "normal"; a note of type "separator" is skipped with its
      // content.
      return !type.empty() && type != "normal";
    }
    return false;
  }

  void read_property(const MarkupName& name, const MarkupAttributes& attributes) {
    if (name.local == "pStyle") {
      const auto found = styles_.find(w_value(name, attributes));
      if (found != styles_.end()) properties_.style = found->second;
    } else if (name.local == "outlineLvl") {
      properties_.outline = outline_heading(w_value(name, attributes));
    } else if (name.local == "numPr") {
      properties_.numbered = true;
    }
  }

  std::string paragraph_tag() const {
    const WordStyle style = properties_.style.value_or(WordStyle{});
    // The paragraph's own outline level goes before its style's heading level, and a heading goes
    // before a list: a numbered paragraph in the style "heading 2" becomes a level 2 heading, not
    // an "li".
    const int level = properties_.outline > 0 ? properties_.outline : style.heading_level;
    if (level > 0) return heading_tag(level);
    return properties_.numbered || style.list_item ? "li" : "p";
  }

  const WordStyles& styles_;
  bool notes_;
  BlockCollector blocks_;
  int skipped_ = 0;  // depth inside a skipped element
  int cells_ = 0;
  int runs_ = 0;
  bool in_properties_ = false;
  bool in_text_ = false;
  ParagraphProperties properties_;
};

PartSource part_of(const ZipArchive& archive, const char* entry) { return {&archive, entry, {}}; }

}  // namespace

bool read_word_styles(const PartSource& part, WordStyles& styles, std::string& error) {
  StylesHandler handler;
  if (!parse_part(part, MAX_PART_BYTES, MarkupKind::xml, handler, error)) return false;
  // Resolved only after the whole part is parsed, because a style may be based on one that comes
  // later.
  for (const auto& [id, raw] : handler.styles) styles[id] = resolve(handler.styles, id);
  return true;
}

bool read_word_text(const PartSource& part, const WordStyles& styles, bool notes, Utf8Page& page,
                    std::string& error) {
  TextHandler handler(styles, notes, page);
  return parse_part(part, MAX_PART_BYTES, MarkupKind::xml, handler, error);
}

bool read_docx(const ZipArchive& archive, Utf8Page& page, std::string& error) {
  if (!archive.has_entry("word/document.xml")) {
    error = archive.name() + " is not a .docx document: it has no word/document.xml";
    return false;
  }
  if (archive.has_entry("docProps/core.xml") &&
      !read_office_title(part_of(archive, "docProps/core.xml"), page.title, error)) {
    return false;
  }
  // Without a styles part the map stays empty, and the paragraphs' own outline levels and
  // numbering alone decide their tags.
  WordStyles styles;
  if (archive.has_entry("word/styles.xml") &&
      !read_word_styles(part_of(archive, "word/styles.xml"), styles, error)) {
    return false;
  }
  if (!read_word_text(part_of(archive, "word/document.xml"), styles, false, page, error)) {
    return false;
  }
  for (const char* notes : {"word/footnotes.xml", "word/endnotes.xml"}) {
    if (archive.has_entry(notes) &&
        !read_word_text(part_of(archive, notes), styles, true, page, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace varneth::convert
