// SPDX-License-Identifier: MIT
// The run of a converter program that writes a UTF-8 page (vrncvdocx.exe, vrncvodt.exe,
// vrncvepub.exe, vrncvmd.exe, vrncvrtf.exe): converter_main's limits, plus one limit
// of CPU time for the whole reading, the check for text, and a note when text was cut.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "converters/utf8_page.h"

namespace varneth::convert {

// The memory a conversion may map, and the CPU time its reading may take: a hostile
// document ends well within 10 s.
inline constexpr std::size_t PAGE_ADDRESS_SPACE = std::size_t{1} << 30;
inline constexpr unsigned PAGE_CPU_SECONDS = 8;

// Reads the document at the path into `page`; false with a one-line `error`.
using PageReader = std::function<bool(const char* path, Utf8Page& page, std::string& error)>;

// converter_main_bytes with `read`: the page rendered in UTF-8, or "DOCUMENT holds no
// text" when no block holds any.
int page_converter_main(int argc, char** argv, const char* program, const PageReader& read);

// The reader of an archive document (.docx, .odt, .epub): opens the ZIP archive at the
// path and gives it to `read`.
class ZipArchive;
PageReader archive_reader(
    std::function<bool(const ZipArchive& archive, Utf8Page& page, std::string& error)> read);

}  // namespace varneth::convert
