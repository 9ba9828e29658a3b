// SPDX-License-Identifier: MIT
// Converting a PDF or Word document to HTML with a converter program of the
// installation: how the caller wants conversions run, the private directory the HTML
// goes to, and running the converter.
#pragma once

#include <cstddef>
#include <string>

#include "reader/converter_control.h"

namespace varneth {

// How run_converter says that a cancel ended the conversion, or kept it from starting.
inline constexpr const char* CONVERSION_CANCELLED = "was cancelled";

// How run_converter's words begin when the converter could not be started; the
// system's reason follows.
inline constexpr const char* CONVERTER_NOT_STARTED = "cannot be started: ";

// At most this much of what a converter prints is caught; the rest is read and dropped.
inline constexpr std::size_t MAX_CAUGHT_OUTPUT = 64 << 10;

// The converter programs, as paths: for PDF and for Word documents, and for the kinds
// that only the library reads (their HTML in UTF-8), and the decompressor of
// compressed documents, which writes their bytes.
struct ConverterPrograms {
  std::string pdf;
  std::string word;
  std::string docx{};
  std::string odt{};
  std::string epub{};
  std::string markdown{};
  std::string rtf{};
  std::string decompressor{};
};

// How the caller wants its conversions run; the default is how the program runs them.
struct ConversionSetup {
  // Null: a converter's standard output and standard error go onto our standard error,
  // or both to /dev/null when we have none. Else both are caught, and what the
  // converter printed (up to MAX_CAUGHT_OUTPUT bytes) is appended here.
  std::string* caught = nullptr;
  // Null: no one can end a conversion from outside.
  ConversionControl* control = nullptr;
};

// A private directory (mode 0700) for one conversion, made beside the file named by
// `temp_html_path` as "vrncv.XXXXXX" and recorded in `control` for a cancel; the
// converter writes into it under that file's name. Unless `keep`, it is removed with
// everything in it, without following symbolic links, when this object goes. On
// Windows it is open to the running user alone.
class ConversionDir {
 public:
  ConversionDir(const char* temp_html_path, bool keep, ConversionControl& control);
  ~ConversionDir();
  ConversionDir(const ConversionDir&) = delete;
  ConversionDir& operator=(const ConversionDir&) = delete;

  // Whether the directory could be made; without it there is no output path.
  bool created() const { return !dir_.empty(); }
  // Why it could not be made, in the system's words.
  const std::string& failure() const { return failure_; }
  const std::string& output_path() const { return output_path_; }

 private:
  ConversionControl& control_;
  std::string dir_;
  std::string output_path_;
  std::string failure_;
  bool keep_;
};

// The path "/proc/self/fd/N" by which a converter reads the file open on our
// descriptor `fd` (N, above 2), which run_converter then lets it inherit. Empty on
// Windows, where a converter is handed no open file.
std::string descriptor_path(int fd);

// Runs `program` with the arguments {program, document_path, output_path}, without a
// shell, and waits until it has ended. Its standard input is /dev/null; its standard
// output and standard error go where `caught` says (see ConversionSetup). It runs
// recorded in `control`, so that a cancel ends it, and it dies with the thread that
// started it (PR_SET_PDEATHSIG). Of our descriptors it inherits only the standard ones
// and, when `document_path` is "/proc/self/fd/N" with N above 2, descriptor N, so
// that it reads a document that the caller holds open (a memfd, for one); every other
// descriptor this code opens is close-on-exec. Returns how it ended when that was not
// with status 0, in a few words ("cannot be started: No such file or directory",
// "failed with exit status 1", CONVERSION_CANCELLED), else an empty text; either way
// the caller reads what it wrote, unless it was cancelled. On Windows the command line
// quotes the two paths, the converter opens no window, inherits only its three
// standard handles, and dies with the program (a job object that kills on close).
std::string run_converter(const char* program, const char* document_path, const char* output_path,
                          ConversionControl& control, std::string* caught);

}  // namespace varneth
