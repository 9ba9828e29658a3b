#include "cli/usage.h"

#include <cstdio>

#ifndef VARNETH_VERSION
#error "VARNETH_VERSION must be defined by the build"
#endif

namespace varneth {
namespace {

constexpr const char* MISSING = "Parameter missing\n";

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

constexpr const char* OWN_OPTIONS =
    " --help                    :: this text, as the only argument\n"
    " --version                 :: the version, as the only argument\n";

}  // namespace

void print_usage() {
  std::fputs(MISSING, stdout);
  std::fputs(SYNOPSIS, stdout);
}

void print_help() {
  std::fputs(SYNOPSIS, stdout);
  std::fputs(OWN_OPTIONS, stdout);
}

void print_version() { std::printf("%s %s\n", PROGRAM_NAME, VARNETH_VERSION); }

}  // namespace varneth
