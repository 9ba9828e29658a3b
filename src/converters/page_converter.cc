// SPDX-License-Identifier: MIT
#include "converters/page_converter.h"

#include "converters/converter_process.h"
#include "converters/zip_archive.h"

namespace varneth::convert {

// Runs a converter program around a reader: the reader fills a page under the CPU limit, and the
// page is rendered only if it holds text; otherwise the run fails with an error. archive_reader
// adapts a reader of ZIP archives to the path-based form expected here.
int page_converter_main(int argc, char** argv, const char* program, const PageReader& read) {
  return converter_main_bytes(
      argc, argv, program, PAGE_ADDRESS_SPACE,
      [&read](const char* path, std::string& output, std::string& error) {
        limit_step(PAGE_CPU_SECONDS, "takes more than " + std::to_string(PAGE_CPU_SECONDS) +
                                         " s of CPU time to read, document not converted");
        Utf8Page page;
        if (!read(path, page, error)) return false;
        limit_step(0, "");
        if (!page_has_text(page)) {
          error = std::string(path) + " holds no text";
          return false;
        }
        if (page.cut) {
          print_note("holds more text than a conversion takes: the rest is left out");
        }
        output = render_utf8_page(page);
        return true;
      });
}

PageReader archive_reader(
    std::function<bool(const ZipArchive& archive, Utf8Page& page, std::string& error)> read) {
  // The returned function outlives this call, so it owns `read`. Each run opens its own archive,
  // and `read` is called only once that has succeeded.
  return [read = std::move(read)](const char* path, Utf8Page& page, std::string& error) {
    ZipArchive archive;
    return archive.open_file(path, error) && read(archive, page, error);
  };
}

}  // namespace varneth::convert
