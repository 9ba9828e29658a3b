#include "cli/options.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/command_line.h"
#include "cli/platform.h"
#include "cli/registry.h"
#include "common/ascii.h"
#include "common/compare.h"
#include "common/file_access.h"

namespace varneth {
namespace {

constexpr const char* USAGE =
    "Parameter missing\n"
    " Varneth-Summarizer <File>  [-r<reference text file>] [-h<reference html file>]\n"
    "    [(-n<no of sentences> | -p<shrink %>)]\n"
    "    [-s<similarity>] [-d<document similarity>] [-o] [-q] [-t]\n"
    " <File>                    :: file to analyze\n"
    " [-r<reference file>]      :: reference text file\n"
    " [-h<reference file>]      :: reference html file\n"
    " [-n<no of sentences>]     :: max. no of sentences or\n"
    " [-p<shrink %>]            :: compress to n %\n"
    " [-s<similarity>]          :: 0 - 100 (% similarity) default : 50\n"
    " [-d<document similarity>] :: 0 - 100 (% similarity) default : 5\n"
    " [-o]                      :: original order\n"
    " [-q]                      :: quiet\n"
    " [-t]                      :: plain Textfile\n";

constexpr const char* GLANZOR_KEY = "Software\\Varneth\\Glanzor";
constexpr const char* HOVERLY_KEY = "Software\\Varneth\\Hoverly";
// Written with '/', which becomes the platform's separator in the built paths.
constexpr const char* DATA_DIR_SUFFIX = "/Deskmind/";
constexpr const char* TEMP_HTML_SUFFIX = "/tmp/vrncv.html";

// The options in the order in which they are tried.
constexpr const char* OPTIONS[] = {"-r", "-h", "-n", "-s", "-d", "-p", "-o", "-q", "-t", "-v"};

// Copies a path argument into its field, or says why it cannot be used.
bool copy_path(char (&field)[SETTINGS_TEXT_SIZE], const char* path) {
  if (copy_setting(field, path)) return true;
  std::fprintf(stderr, "Error path longer than %d bytes: %.60s...\n", SETTINGS_TEXT_SIZE - 1, path);
  return false;
}

enum class OptionResult { applied, illegal, refused };

OptionResult apply_option(Settings& settings, char* argument) {
  int option = 0;
  while (option < 10 && compare_nocase_n(argument, OPTIONS[option], 2) != 0) ++option;
  char* value = argument + 2;
  switch (option) {
    case 0:
    case 1:
      settings.reference_is_text = option == 0 ? 1 : 0;
      return copy_path(settings.reference_path, strip_quotes(value)) ? OptionResult::applied
                                                                     : OptionResult::refused;
    case 2:
      settings.max_sentences = parse_number(value);
      settings.shrink_percent = 0;
      break;
    case 3:
      settings.min_relevance = parse_number(value);
      break;
    case 4:
      settings.min_doc_relevance = parse_number(value);
      break;
    case 5:
      settings.shrink_percent = parse_number(value);
      settings.max_sentences = 0;
      break;
    case 6:
      settings.original_order = 1;
      break;
    case 7:
      settings.quiet = 1;
      break;
    case 8:
      settings.plain_text = 1;
      break;
    case 9:
      settings.v_flag = 1;
      break;
    default:
      std::fprintf(stderr, "Error illegal argument %s\n", argument);
      return OptionResult::illegal;
  }
  return OptionResult::applied;
}

// The installation path followed by `suffix`, the suffix's separators the platform's.
std::string below_installation(const std::string& path, const char* suffix) {
  std::string result = path + suffix;
  std::replace(result.begin() + static_cast<std::ptrdiff_t>(path.size()), result.end(), '/',
               PATH_SEPARATOR);
  return result;
}

// Finds the data directory and the converters' output file through the registry
// value "Path" of the key that the program's file name selects. False when the
// value is too long to leave room for the paths built from it.
bool look_up_installation(Settings& settings) {
  const std::string program = executable_path();
  const char* name = program.c_str() + program.rfind(PATH_SEPARATOR) + 1;  // npos + 1 is 0
  const char* key = compare_nocase(name, "Varneth-Glanzor.exe") == 0 ? GLANZOR_KEY : HOVERLY_KEY;
  const int found = read_registry_string(HKEY_LOCAL_MACHINE, key, "Path", settings.temp_html_path,
                                         SETTINGS_TEXT_SIZE);
  if (found != 1 && found != REGISTRY_VALUE_TOO_LONG) return true;

  const std::string path = settings.temp_html_path;
  if (found == REGISTRY_VALUE_TOO_LONG ||
      path.size() + std::strlen(TEMP_HTML_SUFFIX) >= SETTINGS_TEXT_SIZE) {
    settings.temp_html_path[0] = '\0';
    std::fprintf(stderr, "Error installation path in %s longer than %d bytes\n",
                 registry_file_path().c_str(),
                 SETTINGS_TEXT_SIZE - 1 - static_cast<int>(std::strlen(TEMP_HTML_SUFFIX)));
    return false;
  }
  copy_setting(settings.data_dir, below_installation(path, DATA_DIR_SUFFIX).c_str());
  copy_setting(settings.temp_html_path, below_installation(path, TEMP_HTML_SUFFIX).c_str());
  return true;
}

}  // namespace

int32_t parse_number(const char* text) {
  while (is_ascii_blank(*text)) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > INT32_MAX) value = int64_t{INT32_MAX} + 1;  // saturate, as atoi does
  }
  if (negative) value = -value;
  return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

int parse_options(Settings& settings, int argc, char** argv) {
  reset_settings(settings);
  if (!copy_path(settings.data_dir, argv[0])) return 0;
  if (argc > 1 && !copy_path(settings.input_path, strip_quotes(argv[1]))) return 0;

  bool illegal = false;
  for (int i = 2; i < argc && !illegal; ++i) {
    const OptionResult result = apply_option(settings, argv[i]);
    if (result == OptionResult::refused) return 0;
    illegal = result == OptionResult::illegal;
  }
  if (!look_up_installation(settings)) return 0;
  if (illegal || argc < 2) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  return 1;
}

}  // namespace varneth
