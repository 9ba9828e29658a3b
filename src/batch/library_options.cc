// SPDX-License-Identifier: MIT
#include "batch/library_options.h"

namespace varneth::batch {
namespace {

// The message for a setter's status other than VARNETH_OK; `what` names the option.
std::string refusal(varneth_status status, const std::string& what, const std::string& value) {
  // `what` appears only in the default message: an encoding label or a reference path identifies
  // itself, while a refused number needs its option in front, as in "-p 150: " followed by the
  // library's name for the status.
  switch (status) {
    case VARNETH_ERROR_ENCODING:
      return "unknown encoding " + value;
    case VARNETH_ERROR_NOT_FOUND:
      return value + ": the reference cannot be opened";
    default:
      return what + " " + value + ": " + varneth_status_name(status);
  }
}

}  // namespace

OptionsPtr library_options(const SummarySettings& settings, std::string& error) {
  OptionsPtr options(varneth_options_new());
  // A null result of the constructor is reported as lack of memory; no setter has run yet, so
  // nothing else needs undoing.
  if (!options) {
    error = varneth_status_name(VARNETH_ERROR_MEMORY);
    return nullptr;
  }
  varneth_options* o = options.get();
  // Writes `error` only while it is empty, so the first refusal is the one reported. The caller
  // must therefore pass an empty string: text left in it from before would hide the new reason.
  const auto check = [&](varneth_status status, const std::string& what, const std::string& value) {
    if (status != VARNETH_OK && error.empty()) error = refusal(status, what, value);
    return status == VARNETH_OK;
  };
  // Exactly one of the two lengths reaches the library. A percent above 0 wins; with 0 the
  // sentence count is set instead, whatever its value, so that the library judges it.
  bool ok = settings.percent > 0 ? check(varneth_options_set_percent(o, settings.percent), "-p",
                                         std::to_string(settings.percent))
                                 : check(varneth_options_set_sentences(o, settings.sentences), "-n",
                                         std::to_string(settings.sentences));
  // From here on `ok &&` skips the remaining setters after a refusal.
  ok =
      ok && check(varneth_options_set_document_order(o, settings.document_order ? 1 : 0), "-o", "");
  ok = ok && check(varneth_options_set_min_relevance(o, settings.min_relevance), "-s",
                   std::to_string(settings.min_relevance));
  ok = ok && check(varneth_options_set_min_document_relevance(o, settings.min_document_relevance),
                   "-d", std::to_string(settings.min_document_relevance));
  if (ok && settings.encoding) {
    ok = check(varneth_options_set_encoding(o, settings.encoding->c_str()), "-c",
               *settings.encoding);
  }
  if (ok && settings.reference) {
    ok = check(varneth_options_set_reference(o, settings.reference->c_str()), "-r",
               *settings.reference);
  }
  // On a refusal `options` still owns the half-filled object, and its deleter frees it on return.
  return ok ? std::move(options) : nullptr;
}

}  // namespace varneth::batch
