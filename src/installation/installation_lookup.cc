// SPDX-License-Identifier: MIT
#include "installation/installation_lookup.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "common/compare.h"
#include "common/file_access.h"
#include "installation/installation.h"
#include "installation/platform_paths.h"
#include "installation/registry.h"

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
  const std::string folder = temp_folder(MAX_INSTALLATION_PATH - std::strlen(TEMP_HTML_NAME));
  return folder.empty() ? "" : with_suffix(folder, TEMP_HTML_NAME);
}

}  // namespace

std::optional<InstallationPaths> look_up_installation(const InstallationOwner& owner,
                                                      const std::string& registry_file,
                                                      const std::string& fallback,
                                                      std::string* refusal) {
  const std::string& own_path = owner.path;
  const char* name = own_path.c_str() + own_path.rfind(PATH_SEPARATOR) + 1;  // npos + 1 is 0
  const char* key = compare_nocase(name, "Varneth-Glanzor.exe") == 0 ? GLANZOR_KEY : HOVERLY_KEY;
  char value[MAX_INSTALLATION_PATH + 1];
  const int found =
      read_registry_string(registry_file, HKEY_LOCAL_MACHINE, key, "Path", value, sizeof value);
  InstallationPaths paths{fallback, temp_html_path()};
  if (found != 1 && found != REGISTRY_VALUE_TOO_LONG) return paths;

  const std::string path = value;
  const std::size_t longest = MAX_INSTALLATION_PATH - longest_installation_suffix();
  if (found == REGISTRY_VALUE_TOO_LONG || path.size() > longest) {
    *refusal = "installation path in " + registry_file + " longer than " + std::to_string(longest) +
               " bytes";
    return std::nullopt;
  }
  paths.data_path = with_suffix(path, DATA_DIR_SUFFIX);
  return paths;
}

}  // namespace varneth
