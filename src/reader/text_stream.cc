// SPDX-License-Identifier: MIT
#include "reader/text_stream.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>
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

// The index of the first of the `size` units at `units` equal to `unit`, or `size`.
std::size_t find_unit(const unsigned char* units, std::size_t size, unsigned char unit) {
  if (size == 0) return 0;
  const void* found = std::memchr(units, unit, size);
  return found == nullptr
             ? size
             : static_cast<std::size_t>(static_cast<const unsigned char*>(found) - units);
}

}  // namespace

std::size_t UnitRun::find(unsigned char unit) const { return find_unit(units, size, unit); }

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
  if (decision_.encoding.kind != EncodingKind::windows_1252) start_decoded();
  if (!decoded_) hold_units(chunk_.get(), length_, decision_.mark_size);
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
    return;
  }
  decoded_ = true;
  const std::size_t mark = decision_.mark_size;
  decode(decoder_, chunk_.get() + mark, length_ - mark, characters_);
  hold_decoded_units();
}

int TextStream::get_slowly() {
  if (pushed_back_ != END_OF_INPUT) {
    plain_end_ = held_plain_end_;
    unit_ = std::exchange(pushed_back_, END_OF_INPUT);
    character_ = pushed_character_;
    return unit_;
  }
  if (stopped_) return END_OF_INPUT;
  if (next_ == count_ && !refill()) return END_OF_INPUT;
  if (next_ < plain_end_) return take_plain();
  return take_special();
}

int TextStream::take_special() {
  const unsigned char unit = units_[next_++];
  if (unit == END_OF_FILE_MARK) {
    // The mark ends the input for good, whatever follows it; whether anything does is
    // kept for the note that says so.
    stopped_ = true;
    const std::size_t at = position();
    if (next_ < count_ || refill()) mark_ending_ = at;
    plain_end_ = 0;
    return END_OF_INPUT;
  }
  const bool pair = (next_ < count_ || refill()) && units_[next_] == '\n';
  if (pair) ++next_;
  unit_ = pair ? '\n' : '\r';
  character_ = static_cast<char32_t>(unit_);
  find_plain_end();
  return unit_;
}

void TextStream::unget(int unit) {
  if (unit == END_OF_INPUT) return;
  pushed_back_ = unit;
  pushed_character_ = character_;
  held_plain_end_ = plain_end_;
  plain_end_ = 0;
}

std::size_t TextStream::position() const {
  return (decoded_ ? before_characters_ : before_chunk_) + next_;
}

void TextStream::take(std::size_t count) {
  if (count == 0) return;
  next_ += count;
  unit_ = units_[next_ - 1];
  if (decoded_) character_ = characters_[next_ - 1];
}

int TextStream::skip_to(unsigned char unit) {
  for (;;) {
    const UnitRun units = run();
    const std::size_t at = units.find(unit);
    if (at < units.size) {
      take(at + 1);
      return unit;
    }
    take(units.size);
    const int next = get();
    if (next == unit || next == END_OF_INPUT) return next;
  }
}

bool TextStream::fill() {
  if (ended_) return false;
  before_chunk_ += length_;
  length_ = std::fread(chunk_.get(), 1, CHUNK_SIZE, file_.get());
  if (length_ == 0) ended_ = true;
  return length_ > 0;
}

bool TextStream::refill() {
  if (decoded_) return fill_characters();
  const bool filled = fill();
  // At the end nothing is held, and all that was is counted as taken.
  hold_units(chunk_.get(), length_, filled ? 0 : length_);
  return filled;
}

// Decodes chunks until at least one character comes of them (a chunk may hold only
// part of one), and what the decoder still holds at the end of the file.
bool TextStream::fill_characters() {
  before_characters_ += characters_.size();
  characters_.clear();
  while (characters_.empty() && !decoding_finished_) {
    if (fill()) {
      decode(decoder_, chunk_.get(), length_, characters_);
    } else {
      finish_decoding(decoder_, characters_);
      decoding_finished_ = true;
    }
  }
  hold_decoded_units();
  return !characters_.empty();
}

void TextStream::hold_units(const unsigned char* units, std::size_t count, std::size_t next) {
  units_ = units;
  count_ = count;
  next_ = next;
  mark_ = next + find_unit(units + next, count - next, END_OF_FILE_MARK);
  find_plain_end();
}

void TextStream::hold_decoded_units() {
  const std::size_t count = characters_.size();
  decoded_units_.resize(count);
  // Locals, since a store through a pointer to unsigned char could change any member.
  const char32_t* const characters = characters_.data();
  unsigned char* const units = decoded_units_.data();
  // Blocks of ASCII, the common case, in a loop the compiler can vectorise.
  constexpr std::size_t BLOCK = 64;
  for (std::size_t block = 0; block < count; block += BLOCK) {
    const std::size_t end = std::min(count, block + BLOCK);
    char32_t any = 0;
    for (std::size_t i = block; i < end; ++i) {
      units[i] = static_cast<unsigned char>(characters[i]);
      any |= characters[i];
    }
    if (any < 0x80) continue;
    for (std::size_t i = block; i < end; ++i) units[i] = unit_of(characters[i]);
  }
  hold_units(decoded_units_.data(), decoded_units_.size(), 0);
}

void TextStream::find_plain_end() {
  plain_end_ = next_ + find_unit(units_ + next_, mark_ - next_, '\r');
}

}  // namespace varneth
