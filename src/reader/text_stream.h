// The byte stream through which documents are read: text mode as the documents were
// written for it (a CR LF pair arrives as one LF, a byte 26 ends the input), read in
// large chunks, with one byte of push-back. Every other byte, NUL included, passes as is.
#pragma once

#include <cstdio>
#include <memory>

#include "common/file_access.h"

namespace varneth {

// Returned by TextStream::get at the end of the input.
inline constexpr int END_OF_INPUT = -1;

class TextStream {
 public:
  // Takes over `file`, open for reading in binary mode; it is closed with the stream.
  explicit TextStream(FilePtr file);

  // The next byte (0 to 255), or END_OF_INPUT. A read error ends the input.
  int get();
  // Makes `byte`, just returned by get, the next byte again. One byte at most;
  // END_OF_INPUT is not pushed back.
  void unget(int byte);
  // How many bytes of the file have been taken so far, a byte pushed back included.
  std::size_t position() const { return before_chunk_ + position_; }

 private:
  // The next byte of the file before translation, or END_OF_INPUT.
  int next_raw();
  // Whether the next byte of the file is a line feed; consumes it when it is.
  bool skip_line_feed();
  bool fill();

  FilePtr file_;
  std::unique_ptr<unsigned char[]> chunk_;
  std::size_t before_chunk_ = 0;  // bytes of the file before the chunk
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool ended_ = false;
  int pushed_back_ = END_OF_INPUT;
};

}  // namespace varneth
