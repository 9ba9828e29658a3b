// SPDX-License-Identifier: MIT
#include "installation/installation.h"

#include "stats/language_profile.h"

namespace varneth {
namespace {

// Builds an Installation from two paths: the data path is cut to its directory, the converter and
// profile paths are that directory with a file name appended, and the temporary path is stored as
// given.
constexpr const char* GERMAN_PROFILE_FILE = "varneth.de";

// The path up to its last '\' or '/', which stays; no separator gives "".
std::string directory_of(const std::string& path) {
  const std::size_t last = path.find_last_of("\\/");
  // Keeping the separator lets callers append a name directly: "C:\data\x" gives "C:\data\", and a
  // bare "x" gives "".
  return last == std::string::npos ? "" : path.substr(0, last + 1);
}

}  // namespace

ConverterPrograms converter_programs(const std::string& data_dir) {
  return {.pdf = data_dir + PDF_CONVERTER_PROGRAM,
          .word = data_dir + WORD_CONVERTER_PROGRAM,
          .docx = data_dir + DOCX_CONVERTER_PROGRAM,
          .odt = data_dir + ODT_CONVERTER_PROGRAM,
          .epub = data_dir + EPUB_CONVERTER_PROGRAM,
          .markdown = data_dir + MARKDOWN_CONVERTER_PROGRAM,
          .rtf = data_dir + RTF_CONVERTER_PROGRAM,
          .decompressor = data_dir + DECOMPRESSOR_PROGRAM};
}

Installation make_installation(const std::string& data_path, const std::string& temp_html_path) {
  Installation installation;
  // Set first, because the converter paths and the profile path below are built from it.
  installation.data_dir = directory_of(data_path);
  installation.converters = converter_programs(installation.data_dir);
  installation.temp_html_path = temp_html_path;
  if (read_profile_file((installation.data_dir + GERMAN_PROFILE_FILE).c_str(),
                        installation.german) == 0) {
    // A result of 0 selects the built-in profile, which overwrites the whole field.
    installation.german = GERMAN_PROFILE;
  }
  return installation;
}

}  // namespace varneth
