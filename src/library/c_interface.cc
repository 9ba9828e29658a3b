// SPDX-License-Identifier: MIT
// The functions of the public header. Each keeps every exception inside: a summary that
// cannot be made, for whatever reason, is a failed summary, and one that cannot even
// be allocated is NULL, which every accessor takes as a failed summary.
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "encoding/encoding_label.h"
#include "library/library_call.h"
#include "library/summary_record.h"
#include "varneth/varneth.h"

#ifndef VARNETH_LIBRARY_VERSION
#error "VARNETH_LIBRARY_VERSION must be defined by the build"
#endif

struct varneth_engine {
  varneth_status status = VARNETH_OK;
  std::string error;
};

struct varneth_job {
  varneth_engine* engine;
};

struct varneth_options {
  int32_t sentences = 5;
  int32_t percent = 0;
  int32_t document_order = 0;
  int32_t min_relevance = 50;
  int32_t min_document_relevance = 5;
  std::optional<std::string> reference;
  std::optional<std::string> encoding;
};

namespace {

constexpr const char* OUT_OF_MEMORY = "out of memory";

void fail(varneth_summary& summary, const char* why) noexcept {
  summary = varneth_summary{};
  try {
    summary.error = why;
  } catch (...) {
    summary.error = OUT_OF_MEMORY;
  }
}

varneth::LegacyOptions legacy(const varneth_options* options) {
  const varneth_options defaults_value{};
  const varneth_options& o = options != nullptr ? *options : defaults_value;
  return {o.sentences,
          o.percent,
          o.document_order,
          o.min_relevance,
          o.min_document_relevance,
          o.reference ? o.reference->c_str() : nullptr,
          o.encoding ? o.encoding->c_str() : nullptr};
}

varneth_summary* make(const varneth::LibraryDocument& document, const varneth_options* options) {
  std::unique_ptr<varneth_summary> summary(new (std::nothrow) varneth_summary());
  if (summary == nullptr) return nullptr;
  try {
    varneth::fill_summary(*summary, document, legacy(options));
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

const char* varneth_status_name(varneth_status status) {
  switch (status) {
    case VARNETH_OK:
      return "ok";
    case VARNETH_ERROR_NOT_FOUND:
      return "not found";
    case VARNETH_ERROR_NOT_READ:
      return "not read";
    case VARNETH_ERROR_NO_SENTENCES:
      return "no sentences";
    case VARNETH_ERROR_CONVERTER:
      return "converter failed";
    case VARNETH_ERROR_ENCODING:
      return "unknown encoding";
    case VARNETH_ERROR_INSTALLATION:
      return "installation unusable";
    case VARNETH_ERROR_CANCELLED:
      return "cancelled";
    case VARNETH_ERROR_ARGUMENT:
      return "bad argument";
    case VARNETH_ERROR_MEMORY:
      return "out of memory";
  }
  return "unknown status";
}

const char* varneth_version(void) { return VARNETH_LIBRARY_VERSION; }

int32_t varneth_version_number(void) { return VARNETH_VERSION_NUMBER; }

int varneth_is_document_name(const char* name) { return name != nullptr ? 1 : 0; }

varneth_engine* varneth_engine_open(const char*) { return new (std::nothrow) varneth_engine(); }

varneth_status varneth_engine_status(const varneth_engine* e) {
  return e != nullptr ? e->status : VARNETH_ERROR_ARGUMENT;
}

const char* varneth_engine_error(const varneth_engine* e) {
  return e != nullptr ? e->error.c_str() : "no engine given";
}

void varneth_engine_close(varneth_engine* e) { delete e; }

varneth_options* varneth_options_new(void) { return new (std::nothrow) varneth_options(); }

void varneth_options_free(varneth_options* o) { delete o; }

varneth_status varneth_options_set_sentences(varneth_options* o, int32_t count) {
  if (o == nullptr || count < 1) return VARNETH_ERROR_ARGUMENT;
  o->sentences = count;
  o->percent = 0;
  return VARNETH_OK;
}

varneth_status varneth_options_set_percent(varneth_options* o, int32_t percent) {
  if (o == nullptr || percent < 0 || percent > 100) return VARNETH_ERROR_ARGUMENT;
  o->percent = percent;
  return VARNETH_OK;
}

varneth_status varneth_options_set_document_order(varneth_options* o, int on) {
  if (o == nullptr) return VARNETH_ERROR_ARGUMENT;
  o->document_order = on != 0 ? 1 : 0;
  return VARNETH_OK;
}

varneth_status varneth_options_set_min_relevance(varneth_options* o, int32_t percent) {
  if (o == nullptr) return VARNETH_ERROR_ARGUMENT;
  o->min_relevance = percent;
  return VARNETH_OK;
}

varneth_status varneth_options_set_min_document_relevance(varneth_options* o, int32_t percent) {
  if (o == nullptr) return VARNETH_ERROR_ARGUMENT;
  o->min_document_relevance = percent;
  return VARNETH_OK;
}

varneth_status varneth_options_set_reference(varneth_options* o, const char* path) try {
  if (o == nullptr) return VARNETH_ERROR_ARGUMENT;
  if (path == nullptr) {
    o->reference.reset();
  } else {
    o->reference = path;
  }
  return VARNETH_OK;
} catch (...) {
  return VARNETH_ERROR_MEMORY;
}

varneth_status varneth_options_set_reference_buffer(varneth_options* o, const void*, size_t,
                                                    const char*) {
  return o == nullptr ? VARNETH_ERROR_ARGUMENT : VARNETH_ERROR_ARGUMENT;
}

varneth_status varneth_options_set_encoding(varneth_options* o, const char* label) try {
  if (o == nullptr) return VARNETH_ERROR_ARGUMENT;
  if (label == nullptr) {
    o->encoding.reset();
  } else {
    if (!varneth::find_encoding(label)) return VARNETH_ERROR_ENCODING;
    o->encoding = label;
  }
  return VARNETH_OK;
} catch (...) {
  return VARNETH_ERROR_MEMORY;
}

varneth_job* varneth_job_new(varneth_engine* e) {
  return e != nullptr ? new (std::nothrow) varneth_job{e} : nullptr;
}

void varneth_job_cancel(varneth_job*) {}

void varneth_job_free(varneth_job* j) { delete j; }

varneth_summary* varneth_job_summarize_file(varneth_job*, const char* path,
                                            const varneth_options* o) {
  return varneth_summarize_file(path, o);
}

varneth_summary* varneth_job_summarize_buffer(varneth_job*, const void* data, size_t size,
                                              const char* extension, const varneth_options* o) {
  return varneth_summarize_buffer(data, size, extension, o);
}

varneth_summary* varneth_summarize_file(const char* path, const varneth_options* options) {
  try {
    if (path != nullptr) return make({path}, options);
    std::unique_ptr<varneth_summary> summary(new varneth_summary());
    fail(*summary, "no document path given");
    return summary.release();
  } catch (...) {
    return nullptr;
  }
}

varneth_summary* varneth_summarize_buffer(const void* data, size_t size, const char* extension,
                                          const varneth_options* options) {
  try {
    return make(varneth::memory_document(static_cast<const char*>(data), size, extension), options);
  } catch (...) {
    return nullptr;
  }
}

varneth_status varneth_summary_status(const varneth_summary* s) {
  if (s == nullptr) return VARNETH_ERROR_MEMORY;
  return s->ok ? VARNETH_OK : VARNETH_ERROR_NOT_FOUND;
}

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

}  // extern "C"
