// SPDX-License-Identifier: MIT
// A document's result as `varneth` prints it: as one JSON Lines object, or as text
// for standard output with its diagnostics for standard error.
#pragma once

#include <string>

#include "varneth/varneth.h"

namespace varneth::batch {

// What one document gives: standard output's part, standard error's part, and whether
// it was summarised.
struct Rendered {
  std::string out;
  std::string err;
  bool ok = false;
};

// The JSON object of the summary of `path` (NULL: a failed one), with a final line
// feed: path, ok, language, encoding, sentences (text, relevance, position), notes and
// error; language, encoding and error are null where they do not apply. Text that is
// not valid UTF-8 (a file name) has U+FFFD in its place; for a path that is not, its
// bytes follow in hexadecimal as "path_hex", right after "path".
Rendered render_json(const std::string& path, const varneth_summary* summary);

// The same for a failure of our own (a folder that could not be read).
Rendered render_json_failure(const std::string& path, const std::string& error);

// The sentences of the summary in UTF-8, each after its line "RELEVANCE %" unless not
// `relevance_lines` (-q), with an empty line between them; its notes and its error on
// standard error, each on one line of its own after "varneth: " (batch/printable_text.h).
Rendered render_text(const varneth_summary* summary, bool relevance_lines = true);

// The same for a failure of our own.
Rendered render_text_failure(const std::string& error);

}  // namespace varneth::batch
