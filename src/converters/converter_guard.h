// SPDX-License-Identifier: MIT
// The platform's half of converter_process: the limits and the fault handling around a
// conversion, standard error kept for our one line, and the two file checks. One
// implementation for POSIX systems (setrlimit, signals) and one for Windows (a job
// object and a watchdog thread).
#pragma once

#include <cstddef>
#include <string>

namespace varneth::convert {

// Sets the limits and handlers for the rest of the run: `address_space` bytes of
// memory at most, the CPU-time and wall-clock limits, and one line
// "`program`: DOCUMENT reason" for whatever ends the run early.
void guard_process(const char* program, std::size_t address_space);

// The document path, on one line, for the lines printed from now on.
void set_document_name(const std::string& name);

// The program name and document path given to guard_process and set_document_name.
const char* guarded_program();
const char* guarded_document();

// Writes `text` to the standard error that the converter started with.
void write_message(const std::string& text);

// Sends what the libraries print on standard error nowhere, from now on.
void quiet_libraries();

// A FIFO, a device or a socket, which would keep a library reading until the
// wall-clock limit. A folder, or a path that cannot be looked at, is left to the
// library, which says why.
bool is_fifo_device_or_socket(const char* path);

// Writes the page to `path`, never through a symbolic link; on failure nothing of it
// stays behind.
bool write_output(const char* path, const std::string& bytes, std::string& error);

}  // namespace varneth::convert
