// SPDX-License-Identifier: MIT
// Fuzz target: the fuzzer's bytes as a ZIP archive in memory, read as a .docx, an .odt
// and an .epub document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converters/docx_reader.h"
#include "converters/epub_reader.h"
#include "converters/odt_reader.h"
#include "converters/zip_archive.h"
#include "fuzz_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth::convert;
  using Reader = bool (*)(const ZipArchive&, Utf8Page&, std::string&);
  for (const Reader read : {Reader{read_docx}, Reader{read_odt}, Reader{read_epub}}) {
    ZipArchive archive;
    std::string error;
    if (!archive.open_memory(data, size, "document", error)) return 0;
    Utf8Page page;
    read(archive, page, error);
    varneth::fuzz::check_page(page);
  }
  return 0;
}
