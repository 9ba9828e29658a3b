// SPDX-License-Identifier: MIT
#include "converters/odt_reader.h"

#include <cstdlib>

#include "converters/office_title.h"

namespace varneth::convert {
namespace {

constexpr std::string_view TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view SVG = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
constexpr std::string_view TEXT_MIMETYPE = "application/vnd.oasis.opendocument.text";
constexpr std::size_t MAX_MIMETYPE = 256;

int outline_level(const MarkupName& name, const MarkupAttributes& attributes) {
  const std::string value = attribute_value(attributes, name.ns, "outline-level");
  const int level = value.size() == 1 ? std::atoi(value.c_str()) : 0;
  return level >= 1 ? level : 1;
}

class ContentHandler : public MarkupHandler {
 public:
  explicit ContentHandler(Utf8Page& page) : blocks_(page) {}

  void start(const MarkupName& name, const MarkupAttributes& attributes) override {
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
    const std::string_view local = name.local;
    return local == "tracked-changes" || local == "note-citation" || local == "sequence-decls" ||
           local == "variable-decls" || local == "user-field-decls" ||
           local == "table-of-content-source" || local == "alphabetical-index-source";
  }

  void start_text(const MarkupName& name, const MarkupAttributes& attributes) {
    const std::string_view local = name.local;
    if (local == "h") {
      blocks_.open(notes_ > 0   ? "p"
                   : cells_ > 0 ? "td"
                                : heading_tag(outline_level(name, attributes)),
                   notes_ > 0);
    } else if (local == "p") {
      blocks_.open(notes_ > 0 ? "p" : cells_ > 0 ? "td" : items_ > 0 ? "li" : "p", notes_ > 0);
    } else if (local == "list-item" || local == "list-header") {
      ++items_;
    } else if (local == "note-body") {
      ++notes_;
    } else if (local == "s" || local == "tab" || local == "line-break") {
      blocks_.text(" ");
    }
  }

  BlockCollector blocks_;
  int skipped_ = 0;
  int body_ = 0;
  int cells_ = 0;
  int items_ = 0;
  int notes_ = 0;
};

bool check_mimetype(const ZipArchive& archive, std::string& error) {
  if (!archive.has_entry("mimetype")) return true;
  std::string mimetype;
  if (!archive.read_entry("mimetype", MAX_MIMETYPE, mimetype, error)) return false;
  if (mimetype.compare(0, TEXT_MIMETYPE.size(), TEXT_MIMETYPE) == 0) return true;
  cut_utf8(mimetype, 80);
  error = archive.name() + " is not an OpenDocument text (its mimetype is \"" + mimetype + "\")";
  return false;
}

}  // namespace

bool read_odt_content(const PartSource& part, Utf8Page& page, std::string& error) {
  ContentHandler handler(page);
  return parse_part(part, MAX_PART_BYTES, MarkupKind::xml, handler, error);
}

bool read_odt(const ZipArchive& archive, Utf8Page& page, std::string& error) {
  if (!check_mimetype(archive, error)) return false;
  if (!archive.has_entry("content.xml")) {
    error = archive.name() + " is not an OpenDocument text: it has no content.xml";
    return false;
  }
  if (archive.has_entry("meta.xml") &&
      !read_office_title({&archive, "meta.xml", {}}, page.title, error)) {
    return false;
  }
  return read_odt_content({&archive, "content.xml", {}}, page, error);
}

}  // namespace varneth::convert
