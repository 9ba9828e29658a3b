# SPDX-License-Identifier: MIT
"""Checks of an installed Python package, run by its environment's interpreter outside
the source: the module and the library it loads are the package's own, __version__ is
the project's version, the summaries of a PDF, a .doc and an HTML document are the
program's (-u -q, with the program's defaults and with -n5: the same sentences, the
same notes), and the library starts the
package's own converters. Prints "ok"; an AssertionError names the check that fails.
Usage: installed_check.py SOURCE PROGRAM VERSION"""

import os
import subprocess
import sys

import varneth

SOURCE, PROGRAM, VERSION = sys.argv[1:4]
DOCUMENTS = ["tests/converters/fixtures/english.pdf", "tests/converters/fixtures/english.doc",
             "examples/honeybees.html"]
PREFIX = "Varneth-Summarizer: "

# Neither the source's module nor Debian's python3-varneth, and the package's library.
PACKAGE = os.path.dirname(os.path.abspath(varneth.__file__))
NATIVE = os.path.join(PACKAGE, "_native", "lib")
assert PACKAGE.startswith(sys.prefix + os.sep), (PACKAGE, sys.prefix)
with open("/proc/self/maps", encoding="utf-8") as maps:
    loaded = {line.split()[-1] for line in maps if "libvarneth" in line}
assert loaded == {os.path.join(NATIVE, "libvarneth.so.1")}, loaded
assert varneth.__version__ == VERSION, varneth.__version__


def program_summary(path, options):
    """The sentences and the notes that the program prints with -u -q."""
    run = subprocess.run([PROGRAM, path, *options, "-u", "-q"], capture_output=True, check=False)
    assert run.returncode == 0, run
    body = run.stdout.decode("utf-8").split("Varneth Summary:\n\n", 1)[1].rstrip("\n")
    notes = [line[len(PREFIX):] if line.startswith(PREFIX) else line
             for line in run.stderr.decode("utf-8").splitlines() if line]
    return body.split("\n\n") if body else [], notes


# The program's options and the module's keywords for the same summary: the program's
# default is -p100, the module's five sentences.
OPTIONS = [([], {"percent": 100}), (["-n5"], {})]
for document in DOCUMENTS:
    path = os.path.join(SOURCE, document)
    for options, keywords in OPTIONS:
        summary = varneth.summarize(path, **keywords)
        sentences, notes = program_summary(path, options)
        texts = [s.text for s in summary.sentences]
        assert sentences and texts == sentences, (document, options, texts, sentences)
        assert summary.notes == notes, (document, options, summary.notes, notes)

# A stand-in for the package's PDF converter is the one that runs, whatever other
# installation the system has.
converter = os.path.join(NATIVE, "vrncvpdf.exe")
os.rename(converter, converter + ".kept")
try:
    with open(converter, "w", encoding="ascii") as stand_in:
        stand_in.write("#!/bin/sh\necho 'the package converter ran' >&2\nexit 1\n")
    os.chmod(converter, 0o755)
    try:
        varneth.summarize(os.path.join(SOURCE, DOCUMENTS[0]))
        raise AssertionError("the stand-in converter did not fail")
    except varneth.Error as error:
        assert "the package converter ran" in error.notes, (str(error), error.notes)
finally:
    os.replace(converter + ".kept", converter)
print("ok")
