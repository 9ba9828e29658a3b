// SPDX-License-Identifier: MIT
#include "batch/summary_render.h"

#include <nlohmann/json.hpp>

#include "batch/printable_text.h"

namespace varneth::batch {
namespace {

using Json = nlohmann::ordered_json;

const std::string PREFIX = "varneth: ";

Json null_if_empty(const char* text) { return *text == '\0' ? Json() : Json(text); }

std::string dump_line(const Json& object) {
  // An indent of -1 puts the whole object on one line, as JSON Lines needs. The `replace` handler
  // writes U+FFFD for invalid UTF-8, where the default one would throw.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

Json json_notes(const varneth_summary* summary) {
  // Made an array explicitly: a default Json is null, and a summary without notes would print null
  // instead of [].
  Json notes = Json::array();
  for (std::size_t i = 0; i < varneth_summary_note_count(summary); ++i) {
    notes.push_back(varneth_summary_note(summary, i));
  }
  return notes;
}

Json json_sentences(const varneth_summary* summary) {
  Json sentences = Json::array();
  for (std::size_t i = 0; i < varneth_summary_count(summary); ++i) {
    Json sentence;
    sentence["text"] = varneth_summary_text(summary, i);
    sentence["relevance"] = varneth_summary_relevance(summary, i);
    sentence["position"] = varneth_summary_position(summary, i);
    sentences.push_back(std::move(sentence));
  }
  return sentences;
}

// A path that is no valid UTF-8 (a file name in another encoding) has U+FFFD in "path"
// and its bytes, for a host that must open it again, in "path_hex".
Json json_object(const std::string& path, bool ok) {
  // Sets every key up front, so successes and failures have the same shape. ordered_json keeps the
  // order of insertion, and a later assignment replaces the value in its place, so the callers can
  // fill in the fields in any order.
  Json object;
  object["path"] = valid_utf8(path);
  // Added only when "path" had to be altered, so its presence tells a reader that "path" is not
  // the exact name.
  if (!is_valid_utf8(path)) object["path_hex"] = hex_bytes(path);
  object["ok"] = ok;
  object["language"] = nullptr;
  object["encoding"] = nullptr;
  object["sentences"] = Json::array();
  object["notes"] = Json::array();
  object["error"] = nullptr;
  return object;
}

std::string diagnostic(std::string_view text) { return PREFIX + one_line(text) + "\n"; }

}  // namespace

Rendered render_json(const std::string& path, const varneth_summary* summary) {
  const bool ok = varneth_summary_status(summary) == VARNETH_OK;
  Json object = json_object(path, ok);
  object["language"] = null_if_empty(varneth_summary_language(summary));
  object["encoding"] = null_if_empty(varneth_summary_encoding(summary));
  object["sentences"] = json_sentences(summary);
  object["notes"] = json_notes(summary);
  // On success "error" keeps the null that json_object() gave it.
  if (!ok) object["error"] = varneth_summary_error(summary);
  // Standard error's part stays empty, since notes and error are already in the object.
  return {dump_line(object), "", ok};
}

Rendered render_json_failure(const std::string& path, const std::string& error) {
  Json object = json_object(path, false);
  // Only the error is filled in: language and encoding stay null, and sentences and notes stay
  // empty arrays.
  object["error"] = error;
  return {dump_line(object), "", false};
}

Rendered render_text(const varneth_summary* summary, bool relevance_lines) {
  Rendered rendered;
  rendered.ok = varneth_summary_status(summary) == VARNETH_OK;
  for (std::size_t i = 0; i < varneth_summary_count(summary); ++i) {
    // The empty line goes before each sentence but the first, so none trails at the end: without
    // relevance lines, "A." and "B." print as "A.", an empty line and "B.".
    if (i > 0) rendered.out += "\n";
    if (relevance_lines) {
      rendered.out += std::to_string(varneth_summary_relevance(summary, i)) + " %\n";
    }
    rendered.out += varneth_summary_text(summary, i);
    rendered.out += "\n";
  }
  // Notes are written for a successful summary too, so text in `err` does not mean failure; `ok`
  // alone tells that. Each note passes through diagnostic(), which keeps it on one line, while the
  // sentences above go out as the library gives them.
  for (std::size_t i = 0; i < varneth_summary_note_count(summary); ++i) {
    rendered.err += diagnostic(varneth_summary_note(summary, i));
  }
  // The error comes last, after the notes.
  if (!rendered.ok) rendered.err += diagnostic(varneth_summary_error(summary));
  return rendered;
}

// Standard output's part is empty, so a failure leaves no gap among the printed summaries.
Rendered render_text_failure(const std::string& error) { return {"", diagnostic(error), false}; }

}  // namespace varneth::batch
