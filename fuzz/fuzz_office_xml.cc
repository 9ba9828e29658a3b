// SPDX-License-Identifier: MIT
// Fuzz target: the fuzzer's bytes as each XML part that the converters of .docx, .odt
// and .epub documents read: Word's styles, text and notes, OpenDocument content, an
// EPUB container and package document, the title of a document's properties.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converters/docx_reader.h"
#include "converters/epub_reader.h"
#include "converters/odt_reader.h"
#include "converters/office_title.h"
#include "fuzz_page.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth::convert;
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::string error;
  WordStyles styles;
  read_word_styles({nullptr, "word/styles.xml", xml}, styles, error);
  for (const bool notes : {false, true}) {
    Utf8Page page;
    read_word_text({nullptr, "word/document.xml", xml}, styles, notes, page, error);
    varneth::fuzz::check_page(page);
  }
  OdtStyles odt_styles;
  read_odt_styles({nullptr, "styles.xml", xml}, odt_styles, error);
  Utf8Page odt;
  read_odt_content({nullptr, "content.xml", xml}, odt_styles, odt, error);
  varneth::fuzz::check_page(odt);
  std::string package_path;
  read_epub_container({nullptr, "META-INF/container.xml", xml}, package_path, error);
  EpubPackage package;
  if (read_epub_package({nullptr, "OPS/content.opf", xml}, "OPS/content.opf", package, error)) {
    for (const std::string& chapter : package.chapters) {
      varneth::fuzz::check(!is_escaping_entry_name(chapter), "a chapter is outside the archive");
    }
  }
  std::string title;
  read_office_title({nullptr, "meta.xml", xml}, title, error);
  varneth::fuzz::check(title.size() <= 4096, "the title is too long");
  varneth::fuzz::check(error.find('\n') == std::string::npos, "a message has a line break");
  return 0;
}
