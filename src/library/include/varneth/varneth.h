// SPDX-License-Identifier: MIT
/* libvarneth: the Varneth summariser as a library. Given a document (HTML, XML, plain
 * text, PDF or Word 97-2003) and optionally a reference document, it finds the
 * sentences most typical of it, each with a relevance percentage: exactly those that
 * the program Varneth-Summarizer prints with the same options and -q -u. Every text
 * the library hands out is UTF-8, whatever the document's encoding.
 *
 * Every function may be called from many threads at once; a summary, once made, is
 * only read, so it may be read from any thread until it is freed. The library keeps
 * no state between calls, installs no signal handler and prints nothing: what a
 * converter of a PDF or Word document prints becomes notes of the summary. It finds
 * its installation (the converter programs for PDF and Word documents, an optional
 * German profile file) through the registry file as the program does: the file named
 * by $VARNETH_REGISTRY, else etc/varneth/registry.reg below the prefix the library is
 * installed in, else the system's; without one, the data directory is the library's
 * own folder. */
#ifndef VARNETH_VARNETH_H
#define VARNETH_VARNETH_H

#include <stddef.h>
#include <stdint.h>

#include "varneth/varneth_version.h"

#if defined(__GNUC__)
#define VARNETH_API __attribute__((visibility("default")))
#else
#define VARNETH_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct varneth_options {
  int32_t sentences;              /* at most this many; used when percent is 0 */
  int32_t percent;                /* this percentage of the sentences instead, when above 0 */
  int32_t document_order;         /* 1: in document order */
  int32_t min_relevance;          /* -s */
  int32_t min_document_relevance; /* -d */
  const char* reference_path;     /* NULL: none */
  const char* encoding;           /* NULL: decided by the document (-c) */
} varneth_options;

/* Fills `options` with the defaults: 5 sentences, 50, 5, rank order. That is at most 5
 * sentences and no percentage, a lowest sentence relevance of 50 and a lowest
 * document relevance of 5 (in percent), best first, no reference, the encoding
 * decided by the document. The fields mean what
 * the program's options mean: `sentences` is -n, `percent` -p (used when above 0),
 * `document_order` -o (any value but 0 asks for it), `min_relevance` -s,
 * `min_document_relevance` -d, `reference_path` -r, `encoding` -c: the label of the
 * document's and the reference's encoding ("utf-8", "latin1", "iso-8859-2", a name the
 * system's iconv knows); NULL lets their first bytes decide it. A label that names no
 * encoding, "" among them, fails the summary with the error "unknown encoding LABEL". */
VARNETH_API void varneth_options_init(varneth_options* options);

/* A summary: the sentences chosen, or why there are none. Opaque; made by
 * varneth_summarize_file or varneth_summarize_buffer, released by varneth_summary_free. */
typedef struct varneth_summary varneth_summary;

/* Summarises the document at `path`, whose file name extension, in any case of
 * letters, says what it is (.htm, .html, .xml, .txt, .pdf, .doc). `options` NULL means
 * the defaults of varneth_options_init; the library copies what it needs, so neither
 * the options nor their texts need outlive the call. Returns a summary that the caller
 * owns and releases with varneth_summary_free, whether or not it is ok; NULL only when
 * there is no memory even for that (every accessor takes NULL as a failed summary). */
VARNETH_API varneth_summary* varneth_summarize_file(const char* path,
                                                    const varneth_options* options);

/* Summarises the `size` bytes at `data` as the document a file with the name extension
 * `extension` (with its dot: ".pdf"; NULL means ".txt") would be: HTML, XML and text
 * are read from the memory itself, and PDF and Word documents reach their converter
 * without a file in the file system where the system allows it (else through a private
 * folder that is removed at once). `data` may be NULL when `size` is 0. The bytes
 * belong to the caller and are only read during the call. Notes and errors name the
 * document "<buffer>" followed by the extension. Otherwise as varneth_summarize_file. */
VARNETH_API varneth_summary* varneth_summarize_buffer(const char* data, size_t size,
                                                      const char* extension,
                                                      const varneth_options* options);

/* 0: failed, see the error. 1 when the summary was made, also an empty one because the
 * best sentence or the document fell below its relevance threshold (where the program
 * exits with status 0); 0 where the program exits with 1 or 255. */
VARNETH_API int varneth_summary_ok(const varneth_summary* s);

/* Why the summary failed: English, as the diagnostics of the program say it (without
 * its name), starting with the path concerned where there is one; "" for a summary
 * that is ok. The text belongs to the summary and lives until it is freed. */
VARNETH_API const char* varneth_summary_error(const varneth_summary* s);

/* The language the document was classed in: "de" or "en" (German or English); "" for
 * a failed summary. Owned by the summary. */
VARNETH_API const char* varneth_summary_language(const varneth_summary* s);

/* The number of sentences in the summary: 0 for a failed summary and for an empty one. */
VARNETH_API size_t varneth_summary_count(const varneth_summary* s);

/* The text of sentence `i` (0 to count - 1, in the order the program prints them), in
 * UTF-8, NUL-terminated, with the document's own characters; a NUL character of the
 * document appears as U+FFFD. The summary is made as the program makes it with -u, so
 * its limit of 64,000 counts characters: a sentence cut there holds the characters
 * that the program prints of it, never part of one (a note says so). NULL when `i` is
 * out of range. Owned by the summary. */
VARNETH_API const char* varneth_summary_text(const varneth_summary* s, size_t i);

/* The relevance of sentence `i` in percent, as the program prints it before the
 * sentence: 100 for the best; also in document order, where the program prints none.
 * 0 when `i` is out of range. */
VARNETH_API int32_t varneth_summary_relevance(const varneth_summary* s, size_t i);

/* Where sentence `i` stands in the document: 0-based, in document order (0 for its
 * first sentence). -1 when `i` is out of range. */
VARNETH_API int32_t varneth_summary_position(const varneth_summary* s, size_t i);

/* The encoding the document was read in, named as the WHATWG Encoding Standard names
 * it ("windows-1252", "UTF-8", "UTF-16LE", "ISO-8859-2"; a name only iconv knows as it
 * was given); always "windows-1252" for PDF and Word documents, which their converters
 * write so; "" for a failed summary. Owned by the summary. */
VARNETH_API const char* varneth_summary_encoding(const varneth_summary* s);

/* The number of notes: what the program prints on standard error beside a summary, in
 * the same order. First each line that a converter printed (why a PDF or Word document
 * could not be converted, say; a document held in memory is called by its name there
 * too), then the diagnostics (a document read only up to a limit, an encoding it
 * declares that is not read, why a summary is empty, why a ranked summary is short of
 * its best sentences or of those asked for, a summary cut at 64,000 characters) in the
 * order they arose; the reason of a failure is the error, not a note. */
VARNETH_API size_t varneth_summary_note_count(const varneth_summary* s);

/* Note `i` (0 to note count - 1), in English; NULL when `i` is out of range. Owned by
 * the summary. */
VARNETH_API const char* varneth_summary_note(const varneth_summary* s, size_t i);

/* Releases the summary and every text it owns. NULL is ignored. */
VARNETH_API void varneth_summary_free(varneth_summary* s);

/* The version of the library in use, "MAJOR.MINOR.PATCH": VARNETH_VERSION_STRING of
 * the header it was built with, which may differ from the one a program was built
 * with. A static text. */
VARNETH_API const char* varneth_version(void);

#ifdef __cplusplus
}
#endif

#endif /* VARNETH_VARNETH_H */
