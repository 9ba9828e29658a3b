// SPDX-License-Identifier: MIT
// The functions of the public header. Each keeps every exception inside: a summary that
// cannot be made, for whatever reason, is a failed summary, and one that cannot even
// be allocated is NULL, which every accessor takes as a failed summary.
#include <exception>
#include <memory>
#include <new>

#include "library/library_call.h"
#include "library/summary_record.h"
#include "varneth/varneth.h"

#ifndef VARNETH_LIBRARY_VERSION
#error "VARNETH_LIBRARY_VERSION must be defined by the build"
#endif

namespace {

constexpr const char* OUT_OF_MEMORY = "out of memory";

// A failed summary that says why; "out of memory" needs no allocation of its own.
void fail(varneth_summary& summary, const char* why) noexcept {
  summary = varneth_summary{};
  try {
    summary.error = why;
  } catch (...) {
    summary.error = OUT_OF_MEMORY;
  }
}

varneth_summary* make(const varneth::LibraryDocument& document, const varneth_options* options) {
  std::unique_ptr<varneth_summary> summary(new (std::nothrow) varneth_summary());
  if (summary == nullptr) return nullptr;
  varneth_options chosen;
  varneth_options_init(&chosen);
  if (options != nullptr) chosen = *options;
  try {
    varneth::fill_summary(*summary, document, chosen);
  } catch (const std::bad_alloc&) {
    fail(*summary, OUT_OF_MEMORY);
  } catch (const std::exception& error) {
    fail(*summary, error.what());
  } catch (...) {
    fail(*summary, "no summary could be made");
  }
  return summary.release();
}

const LibrarySentence* sentence_at(const varneth_summary* s, size_t i) {
  return s != nullptr && i < s->sentences.size() ? &s->sentences[i] : nullptr;
}

}  // namespace

extern "C" {

void varneth_options_init(varneth_options* options) {
  if (options == nullptr) return;
  *options = varneth_options{};
  options->sentences = 5;
  options->min_relevance = 50;
  options->min_document_relevance = 5;
}

varneth_summary* varneth_summarize_file(const char* path, const varneth_options* options) {
  try {
    if (path != nullptr) return make({path}, options);
    std::unique_ptr<varneth_summary> summary(new varneth_summary());
    fail(*summary, "no document path given");
    return summary.release();
  } catch (...) {
    return nullptr;  // no memory for the document's path
  }
}

varneth_summary* varneth_summarize_buffer(const char* data, size_t size, const char* extension,
                                          const varneth_options* options) {
  try {
    return make(varneth::memory_document(data, size, extension), options);
  } catch (...) {
    return nullptr;
  }
}

int varneth_summary_ok(const varneth_summary* s) { return s != nullptr && s->ok ? 1 : 0; }

const char* varneth_summary_error(const varneth_summary* s) {
  return s != nullptr ? s->error.c_str() : OUT_OF_MEMORY;
}

const char* varneth_summary_language(const varneth_summary* s) {
  return s != nullptr ? s->language.c_str() : "";
}

size_t varneth_summary_count(const varneth_summary* s) {
  return s != nullptr ? s->sentences.size() : 0;
}

const char* varneth_summary_text(const varneth_summary* s, size_t i) {
  const LibrarySentence* sentence = sentence_at(s, i);
  return sentence != nullptr ? sentence->text.c_str() : nullptr;
}

int32_t varneth_summary_relevance(const varneth_summary* s, size_t i) {
  const LibrarySentence* sentence = sentence_at(s, i);
  return sentence != nullptr ? sentence->relevance : 0;
}

int32_t varneth_summary_position(const varneth_summary* s, size_t i) {
  const LibrarySentence* sentence = sentence_at(s, i);
  return sentence != nullptr ? sentence->position : -1;
}

const char* varneth_summary_encoding(const varneth_summary* s) {
  return s != nullptr ? s->encoding.c_str() : "";
}

size_t varneth_summary_note_count(const varneth_summary* s) {
  return s != nullptr ? s->notes.size() : 0;
}

const char* varneth_summary_note(const varneth_summary* s, size_t i) {
  return s != nullptr && i < s->notes.size() ? s->notes[i].c_str() : nullptr;
}

void varneth_summary_free(varneth_summary* s) { delete s; }

const char* varneth_version(void) { return VARNETH_LIBRARY_VERSION; }

}  // extern "C"
