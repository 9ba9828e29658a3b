// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "cli/usage.h"
#include "common/ascii.h"
#include "common/file_access.h"
#include "installation/installation_lookup.h"
#include "summary/pipeline.h"

namespace varneth {
namespace {

// Copies a path argument into its field, or says why it cannot be used.
bool copy_path(char (&field)[SETTINGS_TEXT_SIZE], const char* path) {
  if (copy_setting(field, path)) return true;
  std::fprintf(stderr, "Error path longer than %d bytes: %.60s...\n", SETTINGS_TEXT_SIZE - 1,
               printed_form(path).c_str());
  return false;
}

// The program finds its installation from its own file in P/bin.
InstallationOwner program_owner() { return {executable_path(), 1}; }

// Takes the encoding that `label` names for the documents, or says that it is unknown.
bool choose_encoding(Settings& settings, const char* label) {
  if (parse_encoding_label(label) && copy_setting(settings.encoding_label, label)) return true;
  std::fprintf(stderr, "Error unknown encoding %s\n", printed_form(label).c_str());
  return false;
}

enum class OptionResult { applied, illegal, refused };

// The option letter of an argument: its second byte lower-cased when it begins with
// '-', which is what comparing its first two bytes with "-r" ... "-v" ignoring ASCII
// case tests; 0 for an argument that cannot be an option.
char option_letter(const char* argument) {
  return argument[0] == '-' ? ascii_lower(argument[1]) : '\0';
}

// Applies one argument from the second on; the bytes after the first two are the value.
OptionResult apply_option(Settings& settings, char* argument) {
  const char letter = option_letter(argument);
  switch (letter) {
    case 'r':
    case 'h':
      settings.reference_is_text = letter == 'r' ? 1 : 0;
      return copy_path(settings.reference_path, strip_quotes(argument + 2)) ? OptionResult::applied
                                                                            : OptionResult::refused;
    case 'n':
      settings.max_sentences = parse_number(argument + 2);
      settings.shrink_percent = 0;
      break;
    case 's':
      settings.min_relevance = parse_number(argument + 2);
      break;
    case 'd':
      settings.min_doc_relevance = parse_number(argument + 2);
      break;
    case 'p':
      settings.shrink_percent = parse_number(argument + 2);
      settings.max_sentences = 0;
      break;
    case 'o':
      settings.original_order = 1;
      break;
    case 'q':
      settings.quiet = 1;
      break;
    case 't':
      settings.plain_text = 1;
      break;
    case 'v':
      settings.v_flag = 1;
      break;
    case 'c':
      return choose_encoding(settings, argument + 2) ? OptionResult::applied
                                                     : OptionResult::refused;
    case 'u':
      settings.utf8_output = 1;
      break;
    default:
      std::fprintf(stderr, "Error illegal argument %s\n", printed_form(argument).c_str());
      return OptionResult::illegal;
  }
  return OptionResult::applied;
}

}  // namespace

int32_t parse_number(const char* text) {
  while (is_ascii_blank(*text)) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t value = 0;
  for (; is_ascii_digit(*text); ++text) {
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
  std::string refusal;
  const InstallationOwner owner = program_owner();
  const std::optional<InstallationPaths> paths =
      look_up_installation(owner, registry_file_path(owner), settings.data_dir, &refusal);
  if (!paths) {
    std::fprintf(stderr, "Error %s\n", printed_form(refusal).c_str());
    return 0;
  }
  copy_setting(settings.data_dir, paths->data_path.c_str());
  copy_setting(settings.temp_html_path, paths->temp_html_path.c_str());
  if (illegal || argc < 2) {
    print_usage();
    return 0;
  }
  return 1;
}

}  // namespace varneth
