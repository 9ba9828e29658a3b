// SPDX-License-Identifier: MIT
/* libvarneth: the Varneth summariser as a library. Given a document (HTML, XML, plain
 * text, PDF, Word 97-2003, .docx, .odt, .epub or RTF, each also compressed with gzip,
 * bzip2, xz or zstd) and optionally a reference document, it finds the
 * sentences most typical of it, each with a relevance percentage: exactly those that
 * the program Varneth-Summarizer prints with the same options and -q -u.
 *
 * An engine holds what every summary needs and that does not change while a host
 * runs: the installation (the converter programs for PDF, Word and the other kinds, the
 * temporary folder they write below) and the German profile, read once when it is
 * opened. Open one per process and share it by every thread. A job makes one summary
 * at a time: give each thread a job of its own. Options say what a summary is asked
 * for; an options object may be shared by threads once it is set, and the reference
 * it names is converted and weighed once per engine, at its first use.
 *
 * Every text the library hands out is valid UTF-8, whatever the document's encoding
 * (a byte that is not, in a path or a label, becomes U+FFFD), and holds no line feed
 * (one is written as the two characters "\n"), so that a host may print each text as
 * one line. The library installs no signal handler and prints nothing: what a
 * converter prints becomes notes of the summary. Paths are taken literally, as the
 * system names files. */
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

/* The installation and the profiles: open once, share by every thread. */
typedef struct varneth_engine varneth_engine;
/* One summary at a time; one job per thread. */
typedef struct varneth_job varneth_job;
/* What a summary is asked for; opaque, set through its setters. */
typedef struct varneth_options varneth_options;
/* A summary: the sentences chosen, or why there are none. */
typedef struct varneth_summary varneth_summary;

/* What a call ended with. */
typedef enum varneth_status {
  VARNETH_OK = 0,             /* a summary; also an empty one after a threshold (a note says why) */
  VARNETH_ERROR_NOT_FOUND,    /* the document or the reference cannot be opened */
  VARNETH_ERROR_NOT_READ,     /* a kind of document that is not read */
  VARNETH_ERROR_NO_SENTENCES, /* the document or the reference holds no sentence */
  VARNETH_ERROR_CONVERTER,    /* missing, failed, ended by a signal, wrote nothing */
  VARNETH_ERROR_ENCODING,     /* a label that names no encoding */
  VARNETH_ERROR_INSTALLATION, /* the registry file or its value cannot be used */
  VARNETH_ERROR_CANCELLED,    /* the job was cancelled */
  VARNETH_ERROR_ARGUMENT,     /* NULL where not allowed, a value out of range */
  VARNETH_ERROR_MEMORY        /* no memory for the summary */
} varneth_status;

/* The name of `status` in a few English words: "ok", "not found", "not read", "no
 * sentences", "converter failed", "unknown encoding", "installation unusable",
 * "cancelled", "bad argument", "out of memory"; "unknown status" for any other value.
 * A static text. */
VARNETH_API const char* varneth_status_name(varneth_status status);

/* The version of the library in use, "MAJOR.MINOR.PATCH" ("1.0.0"): the
 * VARNETH_VERSION_STRING of the header it was built with, which may differ from the one
 * a program was built with. A static text. */
VARNETH_API const char* varneth_version(void);

/* The version of the library in use as one number, 10000 * major + 100 * minor + patch
 * (10000 for 1.0.0), to compare with VARNETH_VERSION_NUMBER of the header. */
VARNETH_API int32_t varneth_version_number(void);

/* 1 when `name` (a path or a file name) ends in an extension that the library reads,
 * in any case of letters: .htm, .html, .xml, .txt, .pdf, .doc, .docx, .odt, .epub or
 * .rtf, or one of them followed by .gz, .bz2, .xz or .zst (a compressed document, read
 * as the kind the name says without its compression: "x.pdf.gz"); else 0, also for
 * NULL and for compressed names whose kind is not read ("changelog.Debian.gz",
 * "x.tar.gz"). The program Varneth-Summarizer reads only the first six. Only the name
 * is looked at; no file is opened. */
VARNETH_API int varneth_is_document_name(const char* name);

/* Opens an engine: finds the installation through `registry_file` (the registry file
 * in the text format of registry exports whose value "Path" of the key
 * HKEY_LOCAL_MACHINE\Software\Varneth\Hoverly names it), or, when it is NULL, as the
 * program finds its own: the file named by $VARNETH_REGISTRY, else
 * etc/varneth/registry.reg below the prefix the library is installed in, else the
 * system's; without a value the data directory is the library's own folder. Reads the
 * German profile of the data directory (varneth.de) once, else uses the built-in one.
 * Returns an engine that the caller owns and closes with varneth_engine_close, also
 * when it cannot summarise (varneth_engine_status says why, and every summary of its
 * jobs fails with that status); NULL only without memory. The file is read during the
 * call only. */
VARNETH_API varneth_engine* varneth_engine_open(const char* registry_file);

/* VARNETH_OK when the engine can summarise, else why not: VARNETH_ERROR_INSTALLATION
 * when the registry file named to varneth_engine_open cannot be opened or its value
 * leaves no room for the paths built from it; VARNETH_ERROR_ARGUMENT for NULL. */
VARNETH_API varneth_status varneth_engine_status(const varneth_engine* e);

/* Why the engine cannot summarise, in English; "" when it can. Owned by the engine. */
VARNETH_API const char* varneth_engine_error(const varneth_engine* e);

/* Closes the engine and releases what it holds, the references it cached among them.
 * Call it only once every job made from it is freed. NULL is ignored. */
VARNETH_API void varneth_engine_close(varneth_engine* e);

/* New options with the defaults: at most 5 sentences, a lowest sentence relevance of
 * 50 % (the program's -s) and a lowest document relevance of 5 % (-d), best first, no
 * reference, the encoding decided by each document. The caller owns them and frees
 * them with varneth_options_free; NULL only without memory. Options may be read by
 * many calls at once, but not changed while a call uses them. */
VARNETH_API varneth_options* varneth_options_new(void);

/* Frees options, and the reference they cached in every engine. Only once no call uses
 * them. NULL is ignored. */
VARNETH_API void varneth_options_free(varneth_options* o);

/* At most `count` sentences (-n), 1 or more; also ends a percentage set before.
 * VARNETH_ERROR_ARGUMENT, the options unchanged, for a count below 1 or NULL options. */
VARNETH_API varneth_status varneth_options_set_sentences(varneth_options* o, int32_t count);

/* `percent` % of the document's sentences instead of a count (-p), 1 to 100; 0 goes
 * back to the count set last. VARNETH_ERROR_ARGUMENT, the options unchanged, for any
 * other value or NULL options. */
VARNETH_API varneth_status varneth_options_set_percent(varneth_options* o, int32_t percent);

/* `on` not 0: the sentences in the order of the document (-o); 0: best first. Fails
 * with VARNETH_ERROR_ARGUMENT only for NULL options. */
VARNETH_API varneth_status varneth_options_set_document_order(varneth_options* o, int on);

/* The lowest relevance of the best sentence, in percent (-s), 0 to 100: below it the
 * summary is empty, and a note says why. VARNETH_ERROR_ARGUMENT, the options
 * unchanged, for any other value or NULL options. */
VARNETH_API varneth_status varneth_options_set_min_relevance(varneth_options* o, int32_t percent);

/* The lowest relevance of the document to its reference, in percent (-d), 0 to 100:
 * below it the summary is empty, and a note says why. VARNETH_ERROR_ARGUMENT, the
 * options unchanged, for any other value or NULL options. */
VARNETH_API varneth_status varneth_options_set_min_document_relevance(varneth_options* o,
                                                                      int32_t percent);

/* The reference document that the sentences are weighed against (-r), the file at
 * `path`, whose extension says what it is; NULL: none, the document is its own
 * reference. The path is copied. Only whether the file opens is checked now
 * (VARNETH_ERROR_NOT_FOUND, the options unchanged, when it does not); it is read,
 * converted and weighed at the first summary of each engine that uses these options,
 * and a failure there fails that summary and every later one. VARNETH_ERROR_ARGUMENT
 * for NULL options. */
VARNETH_API varneth_status varneth_options_set_reference(varneth_options* o, const char* path);

/* The reference document held in memory: the `size` bytes at `data`, read as a file
 * with the name extension `extension` would be (with its dot: ".pdf"; NULL means
 * ".txt"); notes and errors call it "<reference>" followed by the extension. The bytes
 * are copied. `data` may be NULL when `size` is 0. Replaces a reference set before.
 * VARNETH_ERROR_ARGUMENT for NULL options or for NULL data with a size. */
VARNETH_API varneth_status varneth_options_set_reference_buffer(varneth_options* o,
                                                                const void* data, size_t size,
                                                                const char* extension);

/* The encoding of the document and the reference (-c): a label such as "utf-8",
 * "latin1", "iso-8859-2", or a name the system's iconv knows; NULL: each document's
 * first bytes decide it. VARNETH_ERROR_ENCODING, the options unchanged, for a label
 * that names no encoding ("" among them); VARNETH_ERROR_ARGUMENT for NULL options. */
VARNETH_API varneth_status varneth_options_set_encoding(varneth_options* o, const char* label);

/* A new job of the engine `e`, which must stay open until the job is freed. The caller
 * owns it and frees it with varneth_job_free. NULL for a NULL engine or without
 * memory. A job makes one summary at a time: one job per thread. */
VARNETH_API varneth_job* varneth_job_new(varneth_engine* e);

/* Cancels the job for good: a summary under way ends with VARNETH_ERROR_CANCELLED as
 * soon as it can, its converter killed and the converter's private folder removed
 * before it returns, and every later summary of the job fails the same way at once.
 * May be called from any thread, more than once, and from a signal handler: it makes
 * only async-signal-safe calls and allocates nothing. NULL is ignored. */
VARNETH_API void varneth_job_cancel(varneth_job* j);

/* Frees the job, once no call of it runs. NULL is ignored. */
VARNETH_API void varneth_job_free(varneth_job* j);

/* Summarises the document at `path` (taken literally), whose file name extension, in
 * any case of letters, says what it is (see varneth_is_document_name). `o` NULL means
 * the defaults of varneth_options_new; the options are only read. Returns a summary
 * that the caller owns and releases with varneth_summary_free, whatever its status;
 * NULL only when there is no memory even for that (every accessor takes NULL as a
 * summary with VARNETH_ERROR_MEMORY). A NULL job or path gives VARNETH_ERROR_ARGUMENT. */
VARNETH_API varneth_summary* varneth_job_summarize_file(varneth_job* j, const char* path,
                                                        const varneth_options* o);

/* Summarises the `size` bytes at `data` as the document a file with the name extension
 * `extension` (with its dot: ".pdf"; NULL means ".txt") would be: HTML, XML and text
 * are read from the memory itself, and the other kinds reach their converter
 * without a file in the file system where the system allows it (else through a private
 * folder that is removed at once). The extension is the end of a file name, so that
 * compressed bytes take two: ".html.gz" (".gz" alone names no kind, and is not read).
 * `data` may be NULL when `size` is 0. The bytes
 * belong to the caller and are only read during the call. Notes and errors name the
 * document "<buffer>" followed by the extension. Otherwise as
 * varneth_job_summarize_file. */
VARNETH_API varneth_summary* varneth_job_summarize_buffer(varneth_job* j, const void* data,
                                                          size_t size, const char* extension,
                                                          const varneth_options* o);

/* varneth_job_summarize_file with an engine opened (varneth_engine_open(NULL)) and a
 * job made for this one call: simple, but it finds the installation, reads the
 * profile and converts a reference again on every call. */
VARNETH_API varneth_summary* varneth_summarize_file(const char* path, const varneth_options* o);

/* varneth_job_summarize_buffer with an engine and a job for this one call. */
VARNETH_API varneth_summary* varneth_summarize_buffer(const void* data, size_t size,
                                                      const char* extension,
                                                      const varneth_options* o);

/* How the summary ended: VARNETH_OK when it was made, also an empty one because the
 * best sentence or the document fell below its relevance threshold (where the program
 * exits with status 0; a note says why); else the reason it failed.
 * VARNETH_ERROR_MEMORY for NULL. */
VARNETH_API varneth_status varneth_summary_status(const varneth_summary* s);

/* Why the summary failed: English, as the diagnostics of the program say it (without
 * its name), starting with the path concerned where there is one; "" for a summary
 * that is ok. Owned by the summary, which it lives as long as. */
VARNETH_API const char* varneth_summary_error(const varneth_summary* s);

/* The language the document was classed in: "de" or "en" (German or English); "" for
 * a failed summary. Owned by the summary. */
VARNETH_API const char* varneth_summary_language(const varneth_summary* s);

/* The encoding the document was read in, named as the WHATWG Encoding Standard names
 * it ("windows-1252", "UTF-8", "UTF-16LE", "ISO-8859-2"; a name only iconv knows as it
 * was given); "UTF-8" for .docx, .odt, .epub and RTF documents, whose converters write
 * and declare it; a compressed document's as its uncompressed bytes' would be; always
 * "windows-1252" for PDF and Word documents, which their converters
 * write so; "" for a failed summary. Owned by the summary. */
VARNETH_API const char* varneth_summary_encoding(const varneth_summary* s);

/* The number of sentences in the summary: 0 for a failed summary and for an empty one. */
VARNETH_API size_t varneth_summary_count(const varneth_summary* s);

/* The text of sentence `i` (0 to count - 1, in the order the program prints them), in
 * UTF-8, NUL-terminated, with the document's own characters; a NUL character of the
 * document appears as U+FFFD, a line feed as "\n". The summary is made as the program
 * makes it with -u, so its limit of 64,000 counts characters: a sentence cut there
 * holds the characters that the program prints of it, never part of one (a note says
 * so). NULL when `i` is out of range. Owned by the summary. */
VARNETH_API const char* varneth_summary_text(const varneth_summary* s, size_t i);

/* The relevance of sentence `i` in percent, as the program prints it before the
 * sentence (also in document order, where the program prints none): on the scale of
 * the reference (the document itself without one) from its best sentence's score,
 * 100, to its anchor, 0, the score of the sentence three quarters of the way down its
 * ranking. So the best sentence of a document is 100 without a reference, and a
 * sentence may lie above 100 or below 0. 1000000 stands for a reference whose best
 * sentence is also its anchor, so that no scale exists (a document of one sentence,
 * say): every sentence then has this value. 0 when `i` is out of range. */
VARNETH_API int32_t varneth_summary_relevance(const varneth_summary* s, size_t i);

/* Where sentence `i` stands in the document: 0-based, in document order (0 for its
 * first sentence). -1 when `i` is out of range. */
VARNETH_API int32_t varneth_summary_position(const varneth_summary* s, size_t i);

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

#ifdef __cplusplus
}
#endif

#endif /* VARNETH_VARNETH_H */
