// SPDX-License-Identifier: MIT
// Splitting the command-line text into the argument vector, in place.
#pragma once

namespace varneth {

// Argument 0 and at most 19 arguments.
inline constexpr int ARGUMENT_SLOTS = 20;

struct ArgumentVector {
  int argc;
  char* argv[ARGUMENT_SLOTS];
};

// Splits `text` at spaces outside double quotes, writing NULs into it, puts `arg0`
// first, and removes the enclosing quotes of every argument that begins with one.
// Returns false when the text holds more than ARGUMENT_SLOTS - 1 arguments.
bool split_command_line(char* text, char* arg0, ArgumentVector& args);

// For a text that begins with a double quote: returns the text after that quote,
// with the text's last byte cut off, whatever it is. Other texts come back unchanged.
char* strip_quotes(char* text);

}  // namespace varneth
