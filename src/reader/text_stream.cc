#include "reader/text_stream.h"

#include <sys/types.h>

#include <optional>
#include <utility>

#include "encoding/character_unit.h"
#include "encoding/encoding_label.h"

namespace varneth {
namespace {

constexpr std::size_t CHUNK_SIZE = 64 * 1024;

EncodingDecision windows_1252(DetectionRule rule) {
  EncodingDecision decision;
  decision.encoding = builtin_encoding(EncodingKind::windows_1252);
  decision.rule = rule;
  return decision;
}

}  // namespace

TextStream::TextStream(FilePtr file)
    : file_(std::move(file)),
      chunk_(new unsigned char[CHUNK_SIZE]),
      decision_(windows_1252(DetectionRule::chosen)) {}

TextStream::TextStream(FilePtr file, const Encoding* chosen, bool reads_declarations)
    : TextStream(std::move(file)) {
  EncodingDetector detector;
  start_detection(detector, chosen != nullptr ? std::optional(*chosen) : std::nullopt,
                  reads_declarations);
  fill();
  // A chunk shorter than asked for is the whole rest of the file.
  if (!detect_encoding(detector, chunk_.get(), length_) && length_ == CHUNK_SIZE) {
    scan_ahead(detector);
  }
  decision_ = finish_detection(detector);
  position_ = decision_.mark_size;
  if (decision_.encoding.kind != EncodingKind::windows_1252) start_decoded();
}

// Feeds the detector the bytes after the first chunk until it decides or the file
// ends, then goes back to the end of that chunk.
void TextStream::scan_ahead(EncodingDetector& detector) {
  std::FILE* file = file_.get();
  const off_t resume = ftello(file);
  if (resume < 0) return;
  const std::unique_ptr<unsigned char[]> scratch(new unsigned char[CHUNK_SIZE]);
  std::size_t got = 0;
  do {
    got = std::fread(scratch.get(), 1, CHUNK_SIZE, file);
  } while (!detect_encoding(detector, scratch.get(), got) && got == CHUNK_SIZE);
  // The text would go on somewhere else: better to end it here.
  if (fseeko(file, resume, SEEK_SET) != 0) ended_ = true;
}

// Decodes the rest of the first chunk; an encoding that cannot be decoded leaves the
// file to be read as Windows-1252 from its first byte.
void TextStream::start_decoded() {
  if (!start_decoding(decoder_, decision_.encoding)) {
    undecodable_ = decision_.encoding.name;
    decision_ = windows_1252(DetectionRule::fallback);
    position_ = 0;
    return;
  }
  decoded_ = true;
  decode(decoder_, chunk_.get() + position_, length_ - position_, characters_);
  position_ = length_;
  readable_ = characters_.size();
}

int TextStream::get_slowly() {
  if (pushed_back_ != END_OF_INPUT) {
    unit_ = std::exchange(pushed_back_, END_OF_INPUT);
    character_ = pushed_character_;
    return unit_;
  }
  return decoded_ ? get_decoded() : get_byte();
}

void TextStream::unget(int unit) {
  if (unit == END_OF_INPUT) return;
  pushed_back_ = unit;
  pushed_character_ = character_;
}

int TextStream::own_unit(int unit) const {
  if (!decoded_ || cp1252_to_unicode(static_cast<unsigned char>(unit)) == character_) return unit;
  return NEUTRAL_UNIT;
}

std::size_t TextStream::position() const {
  return decoded_ ? before_characters_ + taken_ : before_chunk_ + position_;
}

int TextStream::get_byte() {
  const int byte = next_raw();
  if (byte == END_OF_FILE_MARK) {
    // The mark ends the input for good, whatever follows it.
    ended_ = true;
    readable_ = 0;
    return END_OF_INPUT;
  }
  unit_ = byte == '\r' && skip_line_feed() ? '\n' : byte;
  return unit_;
}

int TextStream::get_decoded() {
  if (stopped_) return END_OF_INPUT;
  int code = next_character();
  if (code == END_OF_INPUT) return END_OF_INPUT;
  if (code == END_OF_FILE_MARK) {
    stopped_ = true;
    readable_ = 0;
    return END_OF_INPUT;
  }
  if (code == '\r' && skip_decoded_line_feed()) code = '\n';
  character_ = static_cast<char32_t>(code);
  return unit_of(character_);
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
  readable_ = length_;
  if (length_ == 0) ended_ = true;
  return length_ > 0;
}

int TextStream::next_character() {
  if (taken_ == characters_.size() && !fill_characters()) return END_OF_INPUT;
  return static_cast<int>(characters_[taken_++]);
}

bool TextStream::skip_decoded_line_feed() {
  if (taken_ == characters_.size() && !fill_characters()) return false;
  if (characters_[taken_] != '\n') return false;
  ++taken_;
  return true;
}

// Decodes chunks until at least one character comes of them (a chunk may hold only
// part of one), and what the decoder still holds at the end of the file.
bool TextStream::fill_characters() {
  before_characters_ += characters_.size();
  characters_.clear();
  taken_ = 0;
  while (characters_.empty() && !decoding_finished_) {
    if (fill()) {
      decode(decoder_, chunk_.get(), length_, characters_);
      position_ = length_;
    } else {
      finish_decoding(decoder_, characters_);
      decoding_finished_ = true;
    }
  }
  readable_ = characters_.size();
  return !characters_.empty();
}

}  // namespace varneth
