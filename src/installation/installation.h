// SPDX-License-Identifier: MIT
// What a summary needs of its installation, found once and then only read: the data
// directory, the converter programs in it, the temporary folder the converters write
// below, and the German profile.
#pragma once

#include <string>

#include "common/records.h"
#include "reader/converter.h"

namespace varneth {

// The converter programs, in the data directory.
inline constexpr const char* PDF_CONVERTER_PROGRAM = "vrncvpdf.exe";
inline constexpr const char* WORD_CONVERTER_PROGRAM = "vrncvwrd.exe";
// Those of the kinds that only the library reads.
inline constexpr const char* DOCX_CONVERTER_PROGRAM = "vrncvdocx.exe";
inline constexpr const char* ODT_CONVERTER_PROGRAM = "vrncvodt.exe";
inline constexpr const char* EPUB_CONVERTER_PROGRAM = "vrncvepub.exe";
inline constexpr const char* MARKDOWN_CONVERTER_PROGRAM = "vrncvmd.exe";
inline constexpr const char* RTF_CONVERTER_PROGRAM = "vrncvrtf.exe";
inline constexpr const char* DECOMPRESSOR_PROGRAM = "vrncvunz.exe";

struct Installation {
  std::string data_dir;  // ends with a separator, or is empty
  ConverterPrograms converters;
  // The converters' output file below the temporary folder; empty: none, which leaves
  // the converters unstarted.
  std::string temp_html_path;
  BigramProfile german;  // the data directory's profile file, else the built-in one
};

// The converter programs of the data directory `data_dir` (ending with a separator,
// or empty).
ConverterPrograms converter_programs(const std::string& data_dir);

// The installation of the data directory in which `data_path` lies (what follows its
// last separator is ignored) with the converters' output file `temp_html_path`; reads
// the German profile file there.
Installation make_installation(const std::string& data_path, const std::string& temp_html_path);

}  // namespace varneth
