// Converting a PDF or Word document to HTML with a converter program of the
// installation: the private directory the HTML goes to, and running the converter.
#pragma once

#include <string>

namespace varneth {

// A private directory (mode 0700) for one conversion, made beside the file named by
// `temp_html_path` as "vrncv.XXXXXX"; the converter writes into it under that file's
// name. Unless `keep`, it is removed with everything in it, without following symbolic
// links, when this object goes. On Windows it is open to the running user alone.
class ConversionDir {
 public:
  ConversionDir(const char* temp_html_path, bool keep);
  ~ConversionDir();
  ConversionDir(const ConversionDir&) = delete;
  ConversionDir& operator=(const ConversionDir&) = delete;

  // Whether the directory could be made; without it there is no output path.
  bool created() const { return !dir_.empty(); }
  // Why it could not be made, in the system's words.
  const std::string& failure() const { return failure_; }
  const std::string& output_path() const { return output_path_; }

 private:
  std::string dir_;
  std::string output_path_;
  std::string failure_;
  bool keep_;
};

// Runs `program` with the arguments {program, document_path, output_path}, without a
// shell, its standard input /dev/null and its standard output on our standard error,
// and waits until it has ended. Returns how it ended when that was not with status 0,
// in a few words ("cannot be started: No such file or directory", "failed with exit
// status 1"), else an empty text; either way the caller reads what it wrote. On
// Windows the command line quotes the two paths, and the converter opens no window.
std::string run_converter(const char* program, const char* document_path, const char* output_path);

}  // namespace varneth
