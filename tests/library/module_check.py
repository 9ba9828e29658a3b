# SPDX-License-Identifier: MIT
"""Checks of the Python module beyond the program's options: its documentation, the
kinds of source it takes, its errors, and threads at once. Prints "ok" when every
check holds; an AssertionError names the one that does not."""

import os
import pathlib
import sys
import threading

import varneth

SOURCE = sys.argv[1]
KAFFEE = os.path.join(SOURCE, "examples", "kaffee.txt")
PDF = os.path.join(SOURCE, "tests", "converters", "fixtures", "english.pdf")


def fails(call, kind=varneth.Error):
    try:
        call()
    except kind as error:
        return str(error)
    raise AssertionError("no %s from %r" % (kind.__name__, call))


for thing in (varneth, varneth.summarize, varneth.Summary, varneth.Sentence, varneth.Error):
    assert thing.__doc__ and len(thing.__doc__) > 40, thing
assert issubclass(varneth.Error, Exception)
assert varneth.version() == sys.argv[2], varneth.version()

by_text = varneth.summarize(KAFFEE, sentences=3)
assert by_text.language == "de" and by_text.encoding == "windows-1252", by_text
assert len(by_text.sentences) == 3 and by_text.sentences[0].relevance == 100, by_text
assert all(isinstance(s.text, str) and isinstance(s.position, int) for s in by_text.sentences)
assert varneth.summarize(pathlib.Path(KAFFEE), sentences=3) == by_text
with open(KAFFEE, "rb") as document:
    kaffee_bytes = document.read()
for source in (kaffee_bytes, bytearray(kaffee_bytes), memoryview(kaffee_bytes)):
    assert varneth.summarize(source, sentences=3).sentences == by_text.sentences, type(source)
assert varneth.summarize(kaffee_bytes, sentences=3, extension=".txt").sentences == by_text.sentences
with open(PDF, "rb") as document:
    pdf_bytes = document.read()
assert varneth.summarize(pdf_bytes, extension=".pdf").sentences == varneth.summarize(PDF).sentences

# -p0 chooses nothing, as the program's does; a failed threshold is an empty summary.
assert varneth.summarize(KAFFEE, percent=0).sentences == []
empty = varneth.summarize(KAFFEE, min_relevance=101)
assert empty.sentences == [] and "empty summary" in empty.notes[0], empty
in_order = varneth.summarize(KAFFEE, percent=100, document_order=True)
positions = [s.position for s in in_order.sentences]
assert positions == sorted(positions) and len(positions) > 10, positions
HANDEL = os.path.join(SOURCE, "tests", "golden", "kaffeehandel.txt")
lowered = {"min_relevance": -100, "min_document_relevance": -100}
referenced = varneth.summarize(KAFFEE, reference=pathlib.Path(HANDEL), **lowered)
assert referenced.sentences and referenced != by_text, referenced
assert varneth.summarize(KAFFEE, reference=HANDEL, **lowered) == referenced

assert fails(lambda: varneth.summarize("/nonexistent/x.txt")) == (
    "/nonexistent/x.txt: cannot open the document: No such file or directory")
assert fails(lambda: varneth.summarize(KAFFEE, encoding="klingon")) == "unknown encoding klingon"
assert fails(lambda: varneth.summarize(KAFFEE, encoding="")) == "unknown encoding "

# The encoding the document was read in, its own characters in the sentences; a label
# given is passed on.
BRESLAU = os.path.join(SOURCE, "tests", "library", "fixtures", "breslau.txt")
breslau = varneth.summarize(BRESLAU, percent=100, document_order=True)
assert breslau.encoding == "UTF-8", breslau
assert breslau.sentences[0].text.startswith("Breslau hei\u00dft auf Polnisch Wroc\u0142aw"), breslau
with open(BRESLAU, "rb") as document:
    breslau_utf16 = document.read().decode("utf-8").encode("utf-16")
from_utf16 = varneth.summarize(breslau_utf16, percent=100, document_order=True)
assert from_utf16.encoding == "UTF-16LE" and from_utf16.sentences == breslau.sentences, from_utf16
as_latin2 = varneth.summarize(BRESLAU, encoding="latin2", percent=100, document_order=True)
assert as_latin2.encoding == "ISO-8859-2", as_latin2
assert as_latin2.sentences[0].text.startswith("Breslau hei\u0102\u009ft"), as_latin2
# The library's other kinds, from a file and from memory, as their twin in HTML.
OFFICE = os.path.join(SOURCE, "tests", "converters", "fixtures", "office")
office_html = varneth.summarize(OFFICE + ".html", percent=100, document_order=True)
with open(OFFICE + ".html.gz", "rb") as document:
    office_gz = varneth.summarize(document.read(), extension=".html.gz", percent=100,
                                  document_order=True)
office_docx = varneth.summarize(OFFICE + ".docx", percent=100, document_order=True)
assert office_docx.encoding == "UTF-8", office_docx
assert office_gz.sentences == office_docx.sentences == office_html.sentences, office_docx
assert fails(lambda: varneth.summarize(b"Ein Satz.", extension=".xyz")).startswith(
    "<buffer>.xyz: a document ending in .xyz is not read")
CORRUPT = os.path.join(SOURCE, "tests", "converters", "fixtures", "corrupt.pdf")
with open(CORRUPT, "rb") as document:
    corrupt_bytes = document.read()
for source, name in ((CORRUPT, CORRUPT), (corrupt_bytes, "<buffer>.pdf")):
    try:
        varneth.summarize(source, extension=".pdf" if name != CORRUPT else None)
        raise AssertionError("no error from " + name)
    except varneth.Error as error:
        assert str(error).startswith(name + ": the PDF converter "), error
        assert error.notes == ["vrncvpdf.exe: %s is not a readable PDF document" % name], error.notes
assert varneth.Error("why").notes == []
fails(lambda: varneth.summarize(KAFFEE, extension=".txt"), TypeError)
fails(lambda: varneth.summarize(42), TypeError)

results = [None] * 8


def summarize_into(index):
    results[index] = varneth.summarize(KAFFEE if index % 2 else PDF, sentences=4)


threads = [threading.Thread(target=summarize_into, args=(i,)) for i in range(8)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
alone = {0: varneth.summarize(PDF, sentences=4), 1: varneth.summarize(KAFFEE, sentences=4)}
assert all(result == alone[i % 2] for i, result in enumerate(results))
print("ok")
