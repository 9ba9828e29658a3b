// SPDX-License-Identifier: MIT
// The parsed command line, and the reset that gives it its defaults.
#pragma once

#include <cstdint>

namespace varneth {

// Capacity of every text field of Settings: 1023 characters and the terminator.
inline constexpr int SETTINGS_TEXT_SIZE = 1024;

struct Settings {
  char data_dir[SETTINGS_TEXT_SIZE];
  char temp_html_path[SETTINGS_TEXT_SIZE];
  char input_path[SETTINGS_TEXT_SIZE];
  char reference_path[SETTINGS_TEXT_SIZE];
  int32_t max_sentences;
  int32_t shrink_percent;
  int32_t min_relevance;
  int32_t min_doc_relevance;
  int16_t original_order;
  int16_t v_flag;
  int16_t plain_text;
  int16_t reference_is_text;
  int16_t quiet;
  // This build's own: the documents' encoding (-c; empty: each file's first bytes
  // decide it) and a summary in UTF-8 for a document read as Windows-1252 (-u).
  char encoding_label[SETTINGS_TEXT_SIZE];
  int16_t utf8_output;
};

// Makes every text field empty, sets the numbers to 3, 100, 50 and 5 and clears the flags.
void reset_settings(Settings& settings);

// Copies `text` into a settings field. Returns false, leaving the field empty, when the
// text needs more than SETTINGS_TEXT_SIZE bytes with its terminator.
bool copy_setting(char (&field)[SETTINGS_TEXT_SIZE], const char* text);

}  // namespace varneth
