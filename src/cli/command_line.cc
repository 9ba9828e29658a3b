// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include <cstring>

namespace varneth {
namespace {

// Ends the candidate that begins at `candidate` and returns where the rest of the
// text begins, or null when the candidate runs to the end of the text.
char* end_candidate(char* candidate) {
  char* space = std::strchr(candidate, ' ');
  if (space == nullptr) return nullptr;
  char* quote = std::strchr(candidate, '"');
  if (quote == nullptr || quote > space) {
    *space = '\0';
    return space + 1;
  }
  // A quoted stretch: the candidate runs past the closing quote to the next space.
  char* closing = std::strchr(quote + 1, '"');
  if (closing == nullptr) return nullptr;
  space = std::strchr(closing + 1, ' ');
  if (space == nullptr) return nullptr;
  *space = '\0';
  return space + 1;
}

}  // namespace

char* strip_quotes(char* text) {
  if (text[0] != '"') return text;
  ++text;
  const std::size_t length = std::strlen(text);
  if (length > 0) text[length - 1] = '\0';
  return text;
}

bool split_command_line(char* text, char* arg0, ArgumentVector& args) {
  args.argv[0] = arg0;
  args.argc = 1;
  for (char* rest = text; rest != nullptr;) {
    char* candidate = rest;
    rest = end_candidate(candidate);
    if (candidate[0] == ' ' || candidate[0] == '\0') continue;
    if (args.argc == ARGUMENT_SLOTS) return false;
    args.argv[args.argc++] = candidate;
  }
  for (int i = 0; i < args.argc; ++i) args.argv[i] = strip_quotes(args.argv[i]);
  return true;
}

}  // namespace varneth
