// SPDX-License-Identifier: MIT
#include "common/settings.h"

#include <cstring>

namespace varneth {

// Gives the settings a known starting state and fills their fixed-size text fields, refusing a
// text that does not fit rather than cutting it short.
void reset_settings(Settings& settings) {
  settings.data_dir[0] = '\0';
  settings.temp_html_path[0] = '\0';
  settings.input_path[0] = '\0';
  settings.reference_path[0] = '\0';
  settings.encoding_label[0] = '\0';
  settings.max_sentences = 3;
  settings.shrink_percent = 100;
  settings.min_relevance = 50;
  settings.min_doc_relevance = 5;
  settings.original_order = 0;
  settings.v_flag = 0;
  settings.plain_text = 0;
  settings.reference_is_text = 0;
  settings.quiet = 0;
  settings.utf8_output = 0;
}

bool copy_setting(char (&field)[SETTINGS_TEXT_SIZE], const char* text) {
  const std::size_t length = std::strlen(text);
  // The terminator needs a byte too: 1023 characters fit, 1024 are refused, and the field then
  // loses what it held before.
  if (length >= SETTINGS_TEXT_SIZE) {
    field[0] = '\0';
    return false;
  }
  std::memcpy(field, text, length + 1);
  return true;
}

}  // namespace varneth
