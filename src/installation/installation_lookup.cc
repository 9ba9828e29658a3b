// SPDX-License-Identifier: MIT
#include "installation/installation_lookup.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "common/compare.h"
#include "common/file_access.h"
#include "installation/platform_paths.h"
#include "installation/registry.h"
#include "reader/document_reader.h"

namespace varneth {
namespace {

constexpr const char* GLANZOR_KEY = "Software\\Varneth\\Glanzor";
constexpr const char* HOVERLY_KEY = "Software\\Varneth\\Hoverly";
// Written with '/', which becomes the platform's separator in the built paths.
constexpr const char* DATA_DIR_SUFFIX = "/Deskmind/";
constexpr const char* TEMP_HTML_NAME = "/vrncv.html";

// `path` followed by `suffix`, the suffix's separators the platform's.
std::string with_suffix(const std::string& path, const char* suffix) {
  std::string result = path + suffix;
  std::replace(result.begin() + static_cast<std::ptrdiff_t>(path.size()), result.end(), '/',
               PATH_SEPARATOR);
  return result;
}

// The bytes that the longest path built from the installation path adds to it: the
// data directory and a converter program in it.
std::size_t longest_installation_suffix() {
  return std::strlen(DATA_DIR_SUFFIX) +
         std::max(std::strlen(PDF_CONVERTER_PROGRAM), std::strlen(WORD_CONVERTER_PROGRAM));
}

// The converters' output file, below the temporary folder with or without an
// installation: an installation is never written at run time. Empty without a
// temporary folder, which leaves the converters unstarted.
std::string temp_html_path() {
  const std::string folder = temp_folder(SETTINGS_TEXT_SIZE - 1 - std::strlen(TEMP_HTML_NAME));
  return folder.empty() ? "" : with_suffix(folder, TEMP_HTML_NAME);
}

}  // namespace

bool look_up_installation(Settings& settings, const InstallationOwner& owner,
                          std::string* refusal) {
  const std::string& own_path = owner.path;
  const char* name = own_path.c_str() + own_path.rfind(PATH_SEPARATOR) + 1;  // npos + 1 is 0
  const char* key = compare_nocase(name, "Varneth-Glanzor.exe") == 0 ? GLANZOR_KEY : HOVERLY_KEY;
  const std::string registry_file = registry_file_path(owner);
  const int found = read_registry_string(registry_file, HKEY_LOCAL_MACHINE, key, "Path",
                                         settings.temp_html_path, SETTINGS_TEXT_SIZE);
  const std::string path = settings.temp_html_path;
  copy_setting(settings.temp_html_path, temp_html_path().c_str());
  if (found != 1 && found != REGISTRY_VALUE_TOO_LONG) return true;

  const std::size_t longest = SETTINGS_TEXT_SIZE - 1 - longest_installation_suffix();
  if (found == REGISTRY_VALUE_TOO_LONG || path.size() > longest) {
    *refusal = "installation path in " + registry_file + " longer than " + std::to_string(longest) +
               " bytes";
    return false;
  }
  copy_setting(settings.data_dir, with_suffix(path, DATA_DIR_SUFFIX).c_str());
  return true;
}

}  // namespace varneth
