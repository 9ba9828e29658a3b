// SPDX-License-Identifier: MIT
#include "cli/usage.h"

#include <cstdio>

#ifndef VARNETH_VERSION
#error "VARNETH_VERSION must be defined by the build"
#endif

namespace varneth {
namespace {

// Prints fixed texts on standard output, built from shared pieces: the usage text is the
// missing-parameter line and the synopsis, the help is the synopsis and the further options. fputs
// adds no line break, so each piece ends with its own.
constexpr const char* MISSING = "Parameter missing\n";

// The defaults 50 and 5 are only text here; a change to the settings' defaults must be repeated in
// it.
constexpr const char* SYNOPSIS =
    " Varneth-Summarizer <File>  [-r<reference text file>] [-h<reference html file>]\n"
    "    [(-n<no of sentences> | -p<shrink %>)]\n"
    "    [-s<similarity>] [-d<document similarity>] [-o] [-q] [-t]\n"
    " <File>                    :: file to analyze\n"
    " [-r<reference file>]      :: reference text file\n"
    " [-h<reference file>]      :: reference html file\n"
    " [-n<no of sentences>]     :: max. no of sentences or\n"
    " [-p<shrink %>]            :: compress to n %\n"
    " [-s<similarity>]          :: 0 - 100 (% similarity) default : 50\n"
    " [-d<document similarity>] :: 0 - 100 (% similarity) default : 5\n"
    " [-o]                      :: original order\n"
    " [-q]                      :: quiet\n"
    " [-t]                      :: plain Textfile\n";

// Kept apart from the synopsis, so the usage text after an illegal argument does not show -c and
// -u, though the option parser accepts them.
constexpr const char* OWN_OPTIONS =
    " [-c<encoding>]            :: read the document and the reference in this\n"
    "                              encoding (utf-8, windows-1252, latin1, utf-16le,\n"
    "                              iso-8859-2, ...: a WHATWG label or an iconv name)\n"
    " [-u]                      :: the summary in UTF-8, also of a Windows-1252 document\n"
    " --help                    :: this text, as the only argument\n"
    " --version                 :: the version, as the only argument\n"
    "\n"
    "Without -c, a document's encoding is that of its byte order mark (UTF-8,\n"
    "UTF-16LE, UTF-16BE), else, for HTML and XML, the one declared in its first 1024\n"
    "bytes, else UTF-8 when the 64 KiB from its first byte above 127 are valid UTF-8,\n"
    "else Windows-1252. PDF and Word documents are always Windows-1252. The summary is\n"
    "printed in UTF-8, unless the document was read as Windows-1252 and -u is not given.\n";

}  // namespace

void print_usage() {
  std::fputs(MISSING, stdout);
  // Written with fputs, as the synopsis holds percent signs that printf would take for
  // conversions.
  std::fputs(SYNOPSIS, stdout);
}

void print_help() {
  std::fputs(SYNOPSIS, stdout);
  std::fputs(OWN_OPTIONS, stdout);
}

// The version macro must expand to a string, as %s reads it.
void print_version() { std::printf("%s %s\n", PROGRAM_NAME, VARNETH_VERSION); }

}  // namespace varneth
