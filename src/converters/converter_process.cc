// SPDX-License-Identifier: MIT
#include "converters/converter_process.h"

#include <cstdio>
#include <exception>
#include <new>

#include "converters/converter_guard.h"

namespace varneth::convert {
namespace {

// One line, even when a path in the text holds a line break.
std::string one_line(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = '?';
  }
  return text;
}

// The result is the exit status, so a caller can report and return in one statement.
int fail(const char* program, const std::string& reason) {
  write_message(std::string(program) + ": " + one_line(reason) + "\n");
  return EXIT_NOT_CONVERTED;
}

// Turns whatever `convert` throws into a false result with an error, leaving the caller a single
// failure path.
bool convert_safely(const BytesConverter& convert, const char* path, std::string& output,
                    std::string& error) {
  try {
    // bad_alloc derives from std::exception, so its handler has to come first to give the memory
    // message.
    return convert(path, output, error);
  } catch (const std::bad_alloc&) {
    error = std::string(path) + " needs more memory than allowed, document not converted";
  } catch (const std::exception& exception) {
    error = std::string(path) + " not converted: " + exception.what();
  } catch (...) {
    error = std::string(path) + " not converted";
  }
  return false;
}

}  // namespace

// Needs guard_process and set_document_name to have run, as both names are read back from there.
void print_note(const std::string& note) {
  write_message(std::string(guarded_program()) + ": " + guarded_document() + " " + note + "\n");
}

int converter_main(int argc, char** argv, const char* program, std::size_t address_space,
                   const Converter& convert) {
  return converter_main_bytes(
      argc, argv, program, address_space,
      [&convert](const char* path, std::string& output, std::string& error) {
        HtmlDocument document;
        if (!convert(path, document, error)) return false;
        // A document that was read without yielding text counts as a failure, so no empty page is
        // written.
        if (!has_text(document)) {
          error = std::string(path) + " holds no text";
          return false;
        }
        output = render_html(document);
        return true;
      });
}

int converter_main_bytes(int argc, char** argv, const char* program, std::size_t address_space,
                         const BytesConverter& convert) {
  // Comes first so that the limits and the program's name are in place before the document is
  // touched.
  guard_process(program, address_space);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DOCUMENT OUTPUT\n", program);
    return EXIT_USAGE;
  }
  const char* document_path = argv[1];
  const char* output_path = argv[2];
  if (document_path[0] == '\0' || output_path[0] == '\0') return fail(program, "empty path");
  set_document_name(one_line(document_path));
  if (is_fifo_device_or_socket(document_path)) {
    return fail(program, std::string(document_path) + " is not a regular file");
  }
  // Follows the usage message, which goes straight to stderr; later messages go through
  // write_message.
  quiet_libraries();

  std::string output;
  std::string error;
  const bool converted = convert_safely(convert, document_path, output, error);
  // Lifts a step limit that `convert` may have left running, which could otherwise end the run
  // while the page is being written.
  limit_step(0, "");
  if (!converted) return fail(program, error);
  if (!write_output(output_path, output, error)) return fail(program, error);
  return EXIT_CONVERTED;
}

}  // namespace varneth::convert
