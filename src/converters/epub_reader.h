// SPDX-License-Identifier: MIT
// The text of an EPUB book (.epub): META-INF/container.xml names the package document,
// whose spine lists the chapters in reading order; each chapter that is XHTML or HTML
// is read as HTML (html_blocks), all into one page. The navigation document and the
// NCX table of contents are left out, and so is whatever the spine does not list, and
// a chapter that the archive lacks.
#pragma once

#include <string>
#include <vector>

#include "converters/archive_markup.h"
#include "converters/utf8_page.h"
#include "converters/zip_archive.h"

namespace varneth::convert {

// The chapters in reading order, as names of the archive's entries, and the book's title.
struct EpubPackage {
  std::string title;
  std::vector<std::string> chapters;
};

// The package document's path in the archive, from container.xml.
bool read_epub_container(const PartSource& part, std::string& package_path, std::string& error);

// The title and the chapters of the package document at `package_path`; a chapter
// outside the archive is refused.
bool read_epub_package(const PartSource& part, const std::string& package_path,
                       EpubPackage& package, std::string& error);

// The entry name of `href` (a URL path, percent-encoded, perhaps with a fragment)
// relative to the folder of `base`; false when it climbs out of the archive.
bool resolve_epub_href(const std::string& base, const std::string& href, std::string& entry);

// Reads the whole book into `page`.
bool read_epub(const ZipArchive& archive, Utf8Page& page, std::string& error);

}  // namespace varneth::convert
