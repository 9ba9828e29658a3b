# SPDX-License-Identifier: MIT
"""Summaries of documents through libvarneth, the Varneth summariser as a library.

    >>> import varneth
    >>> summary = varneth.summarize("report.pdf", sentences=3)
    >>> summary.language
    'en'
    >>> for sentence in summary.sentences:
    ...     print(sentence.relevance, sentence.text)

A summary holds exactly the sentences that the program Varneth-Summarizer prints
with the same options and -q, in the same order, each with the relevance the program
prints before it. The module calls the C interface of libvarneth.so.1 through ctypes:
one engine for the process, opened at the first summary, and a job of its own for
each call; the library releases the interpreter's lock while it works, so threads may
summarise documents at once.
"""

import ctypes
import os
import threading
from dataclasses import dataclass, field
from typing import List, Optional, Union

from varneth import _location

__all__ = ["Error", "Sentence", "Summary", "summarize", "version", "__version__"]


class Error(Exception):
    """A document could not be summarised. The message says why, in English, as the
    program's diagnostics say it (a missing file, an extension that is not read, a
    document without sentences, a converter that failed, an unknown encoding);
    `notes` holds what else there is to say, as a summary's notes do (the line of a
    converter that failed, say)."""

    def __init__(self, message: str, notes: Optional[List[str]] = None):
        super().__init__(message)
        self.notes = list(notes or [])


@dataclass(frozen=True)
class Sentence:
    """One sentence of a summary: its text, its relevance in percent (100 for the
    best sentence) and its position in the document (0 for the first sentence)."""

    text: str
    relevance: int
    position: int


@dataclass(frozen=True)
class Summary:
    """The summary of one document: the language it was classed in ("de" or "en"),
    its sentences in the order chosen, the encoding the document was read in, and the
    notes that the program prints on standard error beside a summary (what a converter
    printed, a document read only up to a limit, why a summary is empty, a summary cut
    at 64,000 characters). The encoding is named as the WHATWG Encoding Standard
    names it ("windows-1252", "UTF-8", "UTF-16LE"). A summary whose best sentence or
    document falls below its threshold has no sentences, and a note says why."""

    language: str
    sentences: List[Sentence]
    encoding: str = ""
    notes: List[str] = field(default_factory=list)


def _load():
    here = os.path.dirname(os.path.abspath(__file__))
    beside = os.path.normpath(os.path.join(here, _location.LIBRARY))
    # The installation's own library first; else the one the system's loader finds.
    for name in (beside, "libvarneth.so.1"):
        try:
            return ctypes.CDLL(name)
        except OSError:
            continue
    raise ImportError("varneth: libvarneth.so.1 was found neither at %s nor by the "
                      "system's loader" % beside)


def _declare(library):
    pointer = ctypes.c_void_p
    size = ctypes.c_size_t
    status = ctypes.c_int
    signatures = {
        "varneth_engine_open": (pointer, [ctypes.c_char_p]),
        "varneth_engine_status": (status, [pointer]),
        "varneth_engine_error": (ctypes.c_char_p, [pointer]),
        "varneth_options_new": (pointer, []),
        "varneth_options_free": (None, [pointer]),
        "varneth_options_set_sentences": (status, [pointer, ctypes.c_int32]),
        "varneth_options_set_percent": (status, [pointer, ctypes.c_int32]),
        "varneth_options_set_document_order": (status, [pointer, ctypes.c_int]),
        "varneth_options_set_min_relevance": (status, [pointer, ctypes.c_int32]),
        "varneth_options_set_min_document_relevance": (status, [pointer, ctypes.c_int32]),
        "varneth_options_set_reference": (status, [pointer, ctypes.c_char_p]),
        "varneth_options_set_encoding": (status, [pointer, ctypes.c_char_p]),
        "varneth_job_new": (pointer, [pointer]),
        "varneth_job_free": (None, [pointer]),
        "varneth_job_summarize_file": (pointer, [pointer, ctypes.c_char_p, pointer]),
        "varneth_job_summarize_buffer": (
            pointer, [pointer, ctypes.c_char_p, size, ctypes.c_char_p, pointer]),
        "varneth_summary_status": (status, [pointer]),
        "varneth_summary_error": (ctypes.c_char_p, [pointer]),
        "varneth_summary_language": (ctypes.c_char_p, [pointer]),
        "varneth_summary_count": (size, [pointer]),
        "varneth_summary_text": (ctypes.c_char_p, [pointer, size]),
        "varneth_summary_relevance": (ctypes.c_int32, [pointer, size]),
        "varneth_summary_position": (ctypes.c_int32, [pointer, size]),
        "varneth_summary_encoding": (ctypes.c_char_p, [pointer]),
        "varneth_summary_note_count": (size, [pointer]),
        "varneth_summary_note": (ctypes.c_char_p, [pointer, size]),
        "varneth_summary_free": (None, [pointer]),
        "varneth_version": (ctypes.c_char_p, []),
    }
    for name, (result, arguments) in signatures.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    return library


_C = _declare(_load())

PathLike = Union[str, os.PathLike]

_OK = 0
_ERROR_NOT_FOUND = 1
_ERROR_ENCODING = 5

# The engine of the process, opened at the first summary and shared by every thread;
# each call has a job of its own.
_engine = None
_engine_lock = threading.Lock()


def _the_engine():
    global _engine
    with _engine_lock:
        if _engine is None:
            _engine = _C.varneth_engine_open(None)
            if not _engine:
                raise MemoryError("varneth: no memory for the engine")
        return _engine


def version() -> str:
    """The version of libvarneth in use, "MAJOR.MINOR.PATCH"."""
    return _C.varneth_version().decode("ascii")


__version__ = version()


def _text(value: Optional[bytes]) -> str:
    return value.decode("utf-8") if value is not None else ""


def _take(handle) -> Summary:
    if not handle:
        raise MemoryError("varneth: no memory for a summary")
    try:
        notes = [_text(_C.varneth_summary_note(handle, i))
                 for i in range(_C.varneth_summary_note_count(handle))]
        if _C.varneth_summary_status(handle) != _OK:
            raise Error(_text(_C.varneth_summary_error(handle)), notes)
        sentences = [
            Sentence(_text(_C.varneth_summary_text(handle, i)),
                     _C.varneth_summary_relevance(handle, i),
                     _C.varneth_summary_position(handle, i))
            for i in range(_C.varneth_summary_count(handle))
        ]
        return Summary(_text(_C.varneth_summary_language(handle)), sentences,
                       _text(_C.varneth_summary_encoding(handle)), notes)
    finally:
        _C.varneth_summary_free(handle)


def summarize(source: Union[PathLike, bytes, bytearray, memoryview], *, sentences: int = 5,
              percent: Optional[int] = None, document_order: bool = False,
              reference: Optional[Union[PathLike, bytes]] = None, min_relevance: int = 50,
              min_document_relevance: int = 5, encoding: Optional[str] = None,
              extension: Optional[str] = None) -> Summary:
    """Summarises a document and returns its Summary.

    `source` is the path of the document (str or path-like), whose file name
    extension says what it is (.htm, .html, .xml, .txt, .pdf, .doc, .docx, .odt,
    .epub, .rtf, each also compressed as NAME.gz, .bz2, .xz or .zst); or its bytes
    (bytes, bytearray, memoryview), read as a file ending in `extension` would be
    (".txt" when it is None; with its dot, as ".pdf" or ".html.gz"). The keywords are the
    program's options: at most `sentences` sentences (-n), or `percent` percent of
    them instead (-p, when above 0); `document_order` (-o) for the document's order
    instead of best first; a `reference` document to weigh the sentences against
    (-r); the lowest relevance of the best sentence (-s) and of the whole document
    (-d), in percent; the encoding of the document and the reference (-c), a label
    such as "utf-8" or "latin1", else their first bytes decide it (an unknown label
    raises Error "unknown encoding LABEL"). The sentences' texts are the document's
    own characters.

    Raises Error, with the reason in English, when no summary can be made; TypeError
    for a source or an extension of the wrong kind.
    """
    if percent is not None and percent <= 0:
        # -p0 chooses nothing, as the program's does.
        return _summarize(source, sentences=1, percent=None, document_order=document_order,
                          reference=reference, min_relevance=min_relevance,
                          min_document_relevance=min_document_relevance, encoding=encoding,
                          extension=extension, keep_sentences=False)
    return _summarize(source, sentences=sentences, percent=percent,
                      document_order=document_order, reference=reference,
                      min_relevance=min_relevance,
                      min_document_relevance=min_document_relevance, encoding=encoding,
                      extension=extension, keep_sentences=True)


def _reference_error(reference) -> Error:
    path = os.fsdecode(reference)
    try:
        with open(reference, "rb"):
            pass
        reason = "cannot be opened"
    except OSError as error:
        reason = error.strerror or str(error)
    return Error("%s: cannot open the reference document: %s" % (path, reason))


def _options(sentences, percent, document_order, reference, min_relevance,
             min_document_relevance, encoding):
    options = _C.varneth_options_new()
    if not options:
        raise MemoryError("varneth: no memory for the options")
    try:
        if percent is not None:
            checked = _C.varneth_options_set_percent(options, percent)
        else:
            checked = _C.varneth_options_set_sentences(options, sentences)
        if checked != _OK:
            raise ValueError("varneth.summarize: sentences must be 1 or more and percent "
                             "0 to 100")
        _C.varneth_options_set_document_order(options, 1 if document_order else 0)
        _C.varneth_options_set_min_relevance(options, min_relevance)
        _C.varneth_options_set_min_document_relevance(options, min_document_relevance)
        if reference is not None:
            if _C.varneth_options_set_reference(options, os.fsencode(reference)) != _OK:
                raise _reference_error(reference)
        if encoding is not None:
            if _C.varneth_options_set_encoding(options, encoding.encode("utf-8")) != _OK:
                raise Error("unknown encoding " + encoding)
        return options
    except BaseException:
        _C.varneth_options_free(options)
        raise


def _summarize(source, *, sentences, percent, document_order, reference, min_relevance,
               min_document_relevance, encoding, extension, keep_sentences) -> Summary:
    if isinstance(source, (bytes, bytearray, memoryview)):
        data = bytes(source)
        kind = (extension if extension is not None else ".txt").encode("utf-8")
    elif extension is not None:
        raise TypeError("varneth.summarize: an extension names the kind of bytes, not of a path")
    elif not isinstance(source, (str, os.PathLike)):
        raise TypeError("varneth.summarize: the source is a path or bytes, not %s"
                        % type(source).__name__)
    engine = _the_engine()
    options = _options(sentences, percent, document_order, reference, min_relevance,
                       min_document_relevance, encoding)
    job = _C.varneth_job_new(engine)
    try:
        if not job:
            raise MemoryError("varneth: no memory for a job")
        if isinstance(source, (bytes, bytearray, memoryview)):
            summary = _take(_C.varneth_job_summarize_buffer(job, data, len(data), kind, options))
        else:
            summary = _take(_C.varneth_job_summarize_file(job, os.fsencode(source), options))
    finally:
        _C.varneth_job_free(job)
        _C.varneth_options_free(options)
    if keep_sentences:
        return summary
    return Summary(summary.language, [], summary.encoding, summary.notes)
