#include "reader/text_stream.h"

#include <utility>

namespace varneth {
namespace {

constexpr std::size_t CHUNK_SIZE = 64 * 1024;
constexpr int END_OF_FILE_MARK = 26;

}  // namespace

TextStream::TextStream(FilePtr file)
    : file_(std::move(file)), chunk_(new unsigned char[CHUNK_SIZE]) {}

int TextStream::get() {
  if (pushed_back_ != END_OF_INPUT) return std::exchange(pushed_back_, END_OF_INPUT);
  const int byte = next_raw();
  if (byte == END_OF_FILE_MARK) {
    // The mark ends the input for good, whatever follows it.
    ended_ = true;
    return END_OF_INPUT;
  }
  if (byte == '\r' && skip_line_feed()) return '\n';
  return byte;
}

void TextStream::unget(int byte) {
  if (byte != END_OF_INPUT) pushed_back_ = byte;
}

int TextStream::next_raw() {
  if (ended_ || (position_ == length_ && !fill())) return END_OF_INPUT;
  return chunk_[position_++];
}

bool TextStream::skip_line_feed() {
  if (position_ == length_ && !fill()) return false;
  if (chunk_[position_] != '\n') return false;
  ++position_;
  return true;
}

bool TextStream::fill() {
  if (ended_) return false;
  before_chunk_ += length_;
  length_ = std::fread(chunk_.get(), 1, CHUNK_SIZE, file_.get());
  position_ = 0;
  if (length_ == 0) ended_ = true;
  return length_ > 0;
}

}  // namespace varneth
