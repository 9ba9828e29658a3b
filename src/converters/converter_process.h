// SPDX-License-Identifier: MIT
// What the converter programs do around their own work: resource limits, a CPU-time
// limit for each step of a conversion, fatal signals turned into one line on standard
// error (and the libraries' own messages kept off it), the argument check, and writing
// the HTML page only once it is complete.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "converters/html_document.h"

namespace varneth::convert {

inline constexpr int EXIT_CONVERTED = 0;
inline constexpr int EXIT_NOT_CONVERTED = 1;
inline constexpr int EXIT_USAGE = 2;

// Reads the document at the path into `document`; false with a one-line `error` when
// it cannot. May throw: the caller reports an exception like a false result.
using Converter = std::function<bool(const char* path, HtmlDocument& document, std::string& error)>;

// The whole run of a converter program: takes exactly two arguments, the document
// path and the output path, both taken as paths whatever they look like; a document
// that is a FIFO, a device or a socket is refused before it is read. Writes the
// HTML page of `convert`'s result to the output path and returns EXIT_CONVERTED; on
// any failure writes nothing, prints one line "`program`: reason" on standard error
// and returns EXIT_NOT_CONVERTED (EXIT_USAGE for a wrong argument count). The process
// may map at most `address_space` bytes (not under AddressSanitizer, which maps far
// more for itself); a conversion that needs more fails.
int converter_main(int argc, char** argv, const char* program, std::size_t address_space,
                   const Converter& convert);

// Reads the document at the path and gives the bytes to write, whole; false with a
// one-line `error` when it cannot. May throw, as a Converter.
using BytesConverter =
    std::function<bool(const char* path, std::string& output, std::string& error)>;

// converter_main for a converter that makes its output itself: a UTF-8 page, or the
// decompressed bytes of a document. The same arguments, limits, checks and messages;
// writes `convert`'s output as it is.
int converter_main_bytes(int argc, char** argv, const char* program, std::size_t address_space,
                         const BytesConverter& convert);

// Prints one line, "`program`: DOCUMENT `note`", on standard error.
void print_note(const std::string& note);

// Ends the run with one line, "`program`: DOCUMENT `reason`", once the process has
// used `cpu_seconds` more seconds of CPU time, unless this is called again before; 0
// lifts the limit. For one step of a conversion that a hostile document can make
// endless, such as reading one page.
void limit_step(unsigned cpu_seconds, const std::string& reason);

// The process id of a helper program that the converter is waiting for, killed when
// the converter is stopped by a limit; 0 for none.
void set_helper_process(int pid);

}  // namespace varneth::convert
