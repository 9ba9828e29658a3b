// SPDX-License-Identifier: MIT
#include "converters/epub_reader.h"

#include <algorithm>
#include <map>

#include "converters/html_blocks.h"
#include "converters/office_title.h"

namespace varneth::convert {
namespace {

// Follows an EPUB from its container to its chapters and reads them into one page. The container
// gives the path of the package document; that document's manifest maps ids to files, and its
// spine puts ids in order. read_epub_package() joins the two into a list of archive entries,
// resolving each href against the package's own folder. read_epub() then reads the entries one
// after another, all drawing on one byte budget.
constexpr std::string_view CONTAINER = "urn:oasis:names:tc:opendocument:xmlns:container";
constexpr std::string_view OPF = "http://www.idpf.org/2007/opf";
constexpr std::string_view PACKAGE_TYPE = "application/oebps-package+xml";
constexpr const char* CONTAINER_ENTRY = "META-INF/container.xml";
// All chapters together: far more than a book holds, and than the summariser reads.
constexpr std::size_t MAX_BOOK_BYTES = std::size_t{256} << 20;

class ContainerHandler : public MarkupHandler {
 public:
  std::string path;

  void start(const MarkupName& name, const MarkupAttributes& attributes) override {
    if (name.ns != CONTAINER || name.local != "rootfile") return;
    // XML gives attributes without a prefix no namespace, hence the empty one here and in
    // PackageHandler.
    const std::string type = attribute_value(attributes, "", "media-type");
    // The first rootfile serves as a fallback until one with the package type replaces it; after
    // that, later ones change nothing. With a PDF listed first and a package second, the package's
    // path is kept.
    if (path.empty() || (!package_found_ && type == PACKAGE_TYPE)) {
      path = attribute_value(attributes, "", "full-path");
      package_found_ = type == PACKAGE_TYPE;
    }
  }
  void end(const MarkupName&) override {}
  void text(std::string_view) override {}

 private:
  bool package_found_ = false;
};

struct ManifestItem {
  std::string href;
  std::string media_type;
  std::string properties;
};

class PackageHandler : public MarkupHandler {
 public:
  std::map<std::string, ManifestItem> manifest;
  std::vector<std::string> spine;  // item ids

  void start(const MarkupName& name, const MarkupAttributes& attributes) override {
    if (name.ns != OPF) return;
    if (name.local == "item") {
      manifest[attribute_value(attributes, "", "id")] = {
          attribute_value(attributes, "", "href"), attribute_value(attributes, "", "media-type"),
          attribute_value(attributes, "", "properties")};
    } else if (name.local == "itemref") {
      spine.push_back(attribute_value(attributes, "", "idref"));
    }
  }
  void end(const MarkupName&) override {}
  void text(std::string_view) override {}
};

// Compares whole tokens, so "cover-image nav" holds "nav" but "navigation" does not.
bool has_token(const std::string& list, std::string_view token) {
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find_first_of(" \t\r\n", start);
    if (end == std::string::npos) end = list.size();
    if (std::string_view(list).substr(start, end - start) == token) return true;
    start = end + 1;
  }
  return false;
}

bool is_chapter(const ManifestItem& item) {
  return (item.media_type == "application/xhtml+xml" || item.media_type == "text/html") &&
         !has_token(item.properties, "nav");
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "%20" becomes 2 * 16 + 0 = 32, a space. A '%' without two hex digits after it is kept as it
    // stands, so "%2" remains "%2".
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
        hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool read_chapter(const ZipArchive& archive, const std::string& entry, std::size_t& budget,
                  Utf8Page& page, std::string& error) {
  std::string html;
  if (!archive.read_entry(entry, std::min(budget, MAX_PART_BYTES), html, error)) return false;
  // The budget is unsigned and would wrap around if the chapter were longer than the limit passed
  // to read_entry.
  budget -= html.size();
  return read_html_blocks(html, {false, false, false}, page, archive.name() + ": " + entry, error);
}

}  // namespace

bool resolve_epub_href(const std::string& base, const std::string& href, std::string& entry) {
  // The fragment is cut before decoding, so that an encoded "%23" stays part of the name. Decoding
  // comes before the checks and the split below, so that "%2e%2e" counts as ".." and a leading
  // "%2F" as an absolute path.
  std::string path = percent_decoded(href.substr(0, href.find('#')));
  if (!path.empty() && path[0] == '/') return false;
  const std::size_t slash = base.rfind('/');
  // With base "OEBPS/content.opf" and href "../text/a.xhtml#p2" the path is
  // "OEBPS/../text/a.xhtml"; the ".." then removes "OEBPS", and the entry is "text/a.xhtml".
  if (slash != std::string::npos) path = base.substr(0, slash + 1) + path;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      // A ".." with no folder left to remove would climb above the archive's root.
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  entry.clear();
  for (const std::string& part : parts) entry += (entry.empty() ? "" : "/") + part;
  return !entry.empty();
}

bool read_epub_container(const PartSource& part, std::string& package_path, std::string& error) {
  ContainerHandler handler;
  if (!parse_part(part, MAX_PART_BYTES, MarkupKind::xml, handler, error)) return false;
  if (handler.path.empty()) {
    error = part_name(part) + " names no package document";
    return false;
  }
  package_path = handler.path;
  return true;
}

bool read_epub_package(const PartSource& part, const std::string& package_path,
                       EpubPackage& package, std::string& error) {
  PackageHandler handler;
  if (!parse_part(part, MAX_PART_BYTES, MarkupKind::xml, handler, error)) return false;
  // Parses the same part a second time, now for the title alone.
  if (!read_office_title(part, package.title, error)) return false;
  for (const std::string& id : handler.spine) {
    const auto found = handler.manifest.find(id);
    // Ids that the manifest does not know and items that are not chapters are passed over without
    // an error, unlike an href that leaves the archive.
    if (found == handler.manifest.end() || !is_chapter(found->second)) continue;
    std::string entry;
    if (!resolve_epub_href(package_path, found->second.href, entry)) {
      error = part_name(part) + " names a chapter outside the archive (" + found->second.href +
              "), document not converted";
      return false;
    }
    package.chapters.push_back(entry);
  }
  return true;
}

bool read_epub(const ZipArchive& archive, Utf8Page& page, std::string& error) {
  if (!archive.has_entry(CONTAINER_ENTRY)) {
    error = archive.name() + " is not an EPUB book: it has no " + CONTAINER_ENTRY;
    return false;
  }
  std::string package_path;
  if (!read_epub_container({&archive, CONTAINER_ENTRY, {}}, package_path, error)) return false;
  EpubPackage package;
  if (!read_epub_package({&archive, package_path, {}}, package_path, package, error)) {
    return false;
  }
  page.title = package.title;
  // Passed by reference, so that what one chapter uses is no longer there for the next.
  std::size_t budget = MAX_BOOK_BYTES;
  for (const std::string& chapter : package.chapters) {
    // A chapter the archive lacks is left out, as readers of books do.
    if (archive.has_entry(chapter) && !read_chapter(archive, chapter, budget, page, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace varneth::convert
