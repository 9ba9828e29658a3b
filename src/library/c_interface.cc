// SPDX-License-Identifier: MIT
// The functions of the public header. Each keeps every exception inside: a summary that
// cannot be made, for whatever reason, is a failed summary, and one that cannot even
// be allocated is NULL, which every accessor takes as a summary without memory.
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "common/file_access.h"
#include "encoding/encoding_label.h"
#include "library/engine_open.h"
#include "library/interface_records.h"
#include "library/library_call.h"
#include "library/summary_record.h"
#include "reader/document_reader.h"
#include "varneth/varneth.h"

#ifndef VARNETH_LIBRARY_VERSION
#error "VARNETH_LIBRARY_VERSION must be defined by the build"
#endif

namespace {

using varneth::LibraryDocument;

constexpr const char* OUT_OF_MEMORY = "out of memory";
constexpr int32_t MAX_PERCENT = 100;

// A failed summary that says why; "out of memory" needs no allocation of its own.
varneth_summary* failed(varneth_status status, const char* why) noexcept {
  // The nothrow form returns null instead of throwing, and callers of this noexcept function pass
  // that null on to the host as the summary.
  varneth_summary* summary = new (std::nothrow) varneth_summary();
  if (summary == nullptr) return nullptr;
  summary->status = status;
  try {
    summary->error = why;
  } catch (...) {
    // Copying the reason failed, so the status turns into the one for missing memory, and the
    // error text stays empty rather than the call ending without a record.
    summary->status = VARNETH_ERROR_MEMORY;
  }
  return summary;
}

// Fills a new record from the document and turns every exception into a failed summary, since none
// may cross the C boundary. The job must hold an engine that is not null, which varneth_job_new
// ensures. `cache_reference` is true for jobs of a host and false for one_call, whose engine is
// gone when the call ends.
varneth_summary* make(varneth_job& job, const LibraryDocument& document,
                      const varneth_options* options, bool cache_reference) noexcept {
  std::unique_ptr<varneth_summary> summary(new (std::nothrow) varneth_summary());
  if (summary == nullptr) return nullptr;
  try {
    // Null options mean default ones, built here on each call, so they carry no reference cache
    // from one call to the next.
    const varneth_options defaults;
    varneth::fill_summary(*summary, document, options != nullptr ? *options : defaults,
                          {*job.engine, job, cache_reference});
  } catch (const std::bad_alloc&) {
    // The partly filled record is not handed out: unique_ptr deletes it, and the host gets a
    // separate one that holds only the status and the reason.
    return failed(VARNETH_ERROR_MEMORY, OUT_OF_MEMORY);
  } catch (...) {
    return failed(VARNETH_ERROR_MEMORY, "no summary could be made");
  }
  return summary.release();
}

// The document `make` summarises for a file path or for bytes; nothing without memory.
std::optional<LibraryDocument> file_document(const char* path) noexcept try {
  // Both callers reject a null path before they come here.
  return LibraryDocument{path};
} catch (...) {
  return std::nullopt;
}

// Kept apart from `make` so that running out of memory while the document is set up shows as
// nullopt, which the callers turn into a failed summary.
std::optional<LibraryDocument> buffer_document(const void* data, size_t size,
                                               const char* extension) noexcept try {
  return varneth::memory_document(static_cast<const char*>(data), size, extension);
} catch (...) {
  return std::nullopt;
}

// An engine and a job for one call.
varneth_summary* one_call(const std::optional<LibraryDocument>& document,
                          const varneth_options* options) noexcept {
  if (!document) return failed(VARNETH_ERROR_MEMORY, OUT_OF_MEMORY);
  varneth_engine* engine = varneth_engine_open(nullptr);
  // A null engine needs no test of its own: varneth_job_new returns null for it, and the next
  // statement reports both cases as missing memory.
  varneth_job* job = varneth_job_new(engine);
  varneth_summary* summary = job != nullptr ? make(*job, *document, options, false)
                                            : failed(VARNETH_ERROR_MEMORY, OUT_OF_MEMORY);
  // The job goes first because it points to the engine. Both calls accept the null that a failed
  // allocation left behind.
  varneth_job_free(job);
  varneth_engine_close(engine);
  return summary;
}

// The one bounds check behind the text, relevance and position accessors. The index is unsigned,
// so a negative number passed by a host wraps to a huge one and is refused like any other index
// past the end.
const LibrarySentence* sentence_at(const varneth_summary* s, size_t i) {
  return s != nullptr && i < s->sentences.size() ? &s->sentences[i] : nullptr;
}

}  // namespace

extern "C" {

const char* varneth_status_name(varneth_status status) {
  // Without a default label, compilers that check switches over enums can report a status added
  // later but not named here. A value outside the enum reaches the return after the switch.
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

int varneth_is_document_name(const char* name) {
  if (name == nullptr) return 0;
  try {
    // The library reads more kinds than the program does, so the set of kinds is passed
    // explicitly.
    return varneth::is_document_name(name, varneth::ReadKinds::library) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Null means only that memory ran out or opening threw. An installation that cannot be used still
// gives an engine, with the reason in its status and error, so a host has to check
// varneth_engine_status as well.
varneth_engine* varneth_engine_open(const char* registry_file) {
  std::unique_ptr<varneth_engine> engine(new (std::nothrow) varneth_engine());
  if (engine == nullptr) return nullptr;
  try {
    // If this throws, unique_ptr deletes the half-opened engine on the way out.
    varneth::open_engine(*engine, registry_file);
  } catch (...) {
    return nullptr;
  }
  return engine.release();
}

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
  // A percentage above 0 would take the place of the count, so it is cleared. After percent 20,
  // setting 3 sentences leaves a count of 3 and a percentage of 0.
  o->percent = 0;
  return VARNETH_OK;
}

varneth_status varneth_options_set_percent(varneth_options* o, int32_t percent) {
  if (o == nullptr || percent < 0 || percent > MAX_PERCENT) return VARNETH_ERROR_ARGUMENT;
  // The count is left alone so that 0 can return to it: with a count of 7, setting 20 and then 0
  // gives 7 sentences again.
  o->percent = percent;
  return VARNETH_OK;
}

varneth_status varneth_options_set_document_order(varneth_options* o, int on) {
  if (o == nullptr) return VARNETH_ERROR_ARGUMENT;
  // Any value but 0 counts as on, so 2 works like 1.
  o->document_order = on != 0;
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

// The try block spans the whole body, so an allocation that fails in any step becomes a status.
// The refusals return before anything is assigned, which keeps the former reference in force.
varneth_status varneth_options_set_reference(varneth_options* o, const char* path) try {
  if (o == nullptr) return VARNETH_ERROR_ARGUMENT;
  if (path == nullptr) {
    o->reference.reset();
  } else {
    // Opened only to see whether it can be; the temporary handle is closed at the end of this
    // condition. The file may still vanish before the first summary reads it.
    if (varneth::open_for_reading(path) == nullptr) return VARNETH_ERROR_NOT_FOUND;
    o->reference = LibraryReference{path};
  }
  // What is cached was weighed from the former reference. Kept, it would be used for the new one.
  o->cache.clear();
  return VARNETH_OK;
} catch (...) {
  return VARNETH_ERROR_MEMORY;
}

varneth_status varneth_options_set_reference_buffer(varneth_options* o, const void* data,
                                                    size_t size, const char* extension) try {
  if (o == nullptr || (data == nullptr && size > 0)) return VARNETH_ERROR_ARGUMENT;
  // Built in full before it replaces the old reference, so running out of memory while copying
  // leaves the options as they were. The extension ".pdf" gives the name "<reference>.pdf", and a
  // null one gives "<reference>.txt".
  LibraryReference reference{
      std::string("<reference>") + (extension != nullptr ? extension : ".txt"), true,
      std::string()};
  // Skipped for size 0, where `data` may be null; the bytes then stay an empty string.
  if (size > 0) reference.bytes.assign(static_cast<const char*>(data), size);
  o->reference = std::move(reference);
  o->cache.clear();
  return VARNETH_OK;
} catch (...) {
  return VARNETH_ERROR_MEMORY;
}

varneth_status varneth_options_set_encoding(varneth_options* o, const char* label) try {
  if (o == nullptr) return VARNETH_ERROR_ARGUMENT;
  if (label == nullptr) {
    o->encoding.reset();
  } else {
    // Looked up into a local first, so an unknown label leaves the former encoding in place.
    std::optional<varneth::Encoding> encoding = varneth::find_encoding(label);
    if (!encoding) return VARNETH_ERROR_ENCODING;
    o->encoding = std::move(encoding);
  }
  // The encoding applies to the reference too, so a reference already read under the former one
  // has to be read again.
  o->cache.clear();
  return VARNETH_OK;
} catch (...) {
  return VARNETH_ERROR_MEMORY;
}

varneth_job* varneth_job_new(varneth_engine* e) {
  // The job borrows the engine and never closes it, which is why the engine has to outlive it.
  return e != nullptr ? new (std::nothrow) varneth_job{e, {}} : nullptr;
}

void varneth_job_cancel(varneth_job* j) {
  if (j != nullptr) j->control.cancel();
}

void varneth_job_free(varneth_job* j) { delete j; }

varneth_summary* varneth_job_summarize_file(varneth_job* j, const char* path,
                                            const varneth_options* o) {
  // The job is checked before the path, so a call with both null reports the missing job.
  if (j == nullptr) return failed(VARNETH_ERROR_ARGUMENT, "no job given");
  if (path == nullptr) return failed(VARNETH_ERROR_ARGUMENT, "no document path given");
  const std::optional<LibraryDocument> document = file_document(path);
  // An empty optional can only mean that setting up the document threw; a file that does not exist
  // is found out later, inside `make`.
  return document ? make(*j, *document, o, true) : failed(VARNETH_ERROR_MEMORY, OUT_OF_MEMORY);
}

varneth_summary* varneth_job_summarize_buffer(varneth_job* j, const void* data, size_t size,
                                              const char* extension, const varneth_options* o) {
  if (j == nullptr) return failed(VARNETH_ERROR_ARGUMENT, "no job given");
  const std::optional<LibraryDocument> document = buffer_document(data, size, extension);
  return document ? make(*j, *document, o, true) : failed(VARNETH_ERROR_MEMORY, OUT_OF_MEMORY);
}

varneth_summary* varneth_summarize_file(const char* path, const varneth_options* o) {
  if (path == nullptr) return failed(VARNETH_ERROR_ARGUMENT, "no document path given");
  return one_call(file_document(path), o);
}

varneth_summary* varneth_summarize_buffer(const void* data, size_t size, const char* extension,
                                          const varneth_options* o) {
  return one_call(buffer_document(data, size, extension), o);
}

varneth_status varneth_summary_status(const varneth_summary* s) {
  // A null summary is what the summarising calls return without memory, hence this status, whereas
  // a null engine gives VARNETH_ERROR_ARGUMENT.
  return s != nullptr ? s->status : VARNETH_ERROR_MEMORY;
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
  // The pointer leads into the summary's own string, so it must not be used after
  // varneth_summary_free.
  return sentence != nullptr ? sentence->text.c_str() : nullptr;
}

int32_t varneth_summary_relevance(const varneth_summary* s, size_t i) {
  const LibrarySentence* sentence = sentence_at(s, i);
  // 0 is also a possible relevance, so only comparing `i` with the count tells a real value from
  // an index out of range.
  return sentence != nullptr ? sentence->relevance : 0;
}

int32_t varneth_summary_position(const varneth_summary* s, size_t i) {
  const LibrarySentence* sentence = sentence_at(s, i);
  // 0 is the document's first sentence, so a missing one needs a value that no position has.
  return sentence != nullptr ? sentence->position : -1;
}

const char* varneth_summary_encoding(const varneth_summary* s) {
  return s != nullptr ? s->encoding.c_str() : "";
}

size_t varneth_summary_note_count(const varneth_summary* s) {
  return s != nullptr ? s->notes.size() : 0;
}

const char* varneth_summary_note(const varneth_summary* s, size_t i) {
  // Notes are checked against their own count, as a failed or empty summary can have notes but no
  // sentences.
  return s != nullptr && i < s->notes.size() ? s->notes[i].c_str() : nullptr;
}

void varneth_summary_free(varneth_summary* s) { delete s; }

}  // extern "C"
