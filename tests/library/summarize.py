# SPDX-License-Identifier: MIT
"""The program's options through the Python module, for the tests: summarises PATH and
prints one line "RELEVANCE<TAB>TEXT" per sentence; a failure prints its reason on
standard error and exits with status 1. -bEXT reads the file's bytes as a document
ending in EXT."""

import sys

import varneth


def main(argv):
    path, options = argv[1], argv[2:]
    source = path
    keywords = {}
    for option in options:
        letter, value = option[1], option[2:]
        if letter == "n":
            keywords["sentences"] = int(value)
            keywords.pop("percent", None)
        elif letter == "p":
            keywords["percent"] = int(value)
        elif letter == "o":
            keywords["document_order"] = True
        elif letter == "s":
            keywords["min_relevance"] = int(value)
        elif letter == "d":
            keywords["min_document_relevance"] = int(value)
        elif letter in "rh":
            keywords["reference"] = value
        elif letter == "c":
            keywords["encoding"] = value
        elif letter == "b":
            with open(path, "rb") as document:
                source = document.read()
            keywords["extension"] = value
    try:
        summary = varneth.summarize(source, **keywords)
    except varneth.Error as error:
        sys.stderr.write("%s\n" % error)
        return 1
    for sentence in summary.sentences:
        sys.stdout.buffer.write(("%d\t%s\n" % (sentence.relevance, sentence.text)).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
