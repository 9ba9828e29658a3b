// SPDX-License-Identifier: MIT
// The stream through which documents are read: the file's encoding decided from its
// first bytes, its text decoded into characters, and the text-mode rules that the
// documents were written for applied to those characters (a CR LF pair arrives as one
// LF, the character 26 ends the input). It hands out units, one Windows-1252 byte per
// character (encoding/character_unit.h), which every rule of the readers looks at,
// and keeps the character each unit stands for. A file read as Windows-1252 passes as
// its bytes, NUL included. Read in large chunks, with one unit of push-back; a reader
// may take the units that need no text-mode rule a run at a time.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/file_access.h"
#include "encoding/character_unit.h"
#include "encoding/decoder.h"
#include "encoding/encoding_detector.h"
#include "encoding/windows_1252.h"

namespace varneth {

// Returned by TextStream::get at the end of the input.
inline constexpr int END_OF_INPUT = -1;
// The character that ends the input.
inline constexpr int END_OF_FILE_MARK = 26;

// `unit` when it is the own byte of `character`, else NEUTRAL_UNIT: the names of tags
// and references match only their exact letters, never a base letter that stands for
// another.
constexpr unsigned char own_unit_of(unsigned char unit, char32_t character) {
  return cp1252_to_unicode(unit) == character ? unit : NEUTRAL_UNIT;
}

// Units that a stream holds and get would return next, one call each: none of them is
// a CR or the end mark, so no text-mode rule applies to them. `characters`, unless
// null (a file read as Windows-1252, whose units are their own characters), holds the
// character of each unit.
struct UnitRun {
  const unsigned char* units;
  const char32_t* characters;
  std::size_t size;

  // The character of unit `i`.
  char32_t character(std::size_t i) const {
    return characters != nullptr ? characters[i] : cp1252_to_unicode(units[i]);
  }
  // Unit `i` when it is its character's own byte, else NEUTRAL_UNIT (own_unit_of).
  unsigned char own_unit(std::size_t i) const {
    return characters != nullptr ? own_unit_of(units[i], characters[i]) : units[i];
  }
  // The index of the first unit equal to `unit`, or `size` when there is none.
  std::size_t find(unsigned char unit) const;
};

class TextStream {
 public:
  // Takes over `file`, open for reading in binary mode, and reads it as Windows-1252,
  // as the converters' HTML always is. It is closed with the stream.
  explicit TextStream(FilePtr file);
  // Takes over `file` and decides its encoding by the rules of
  // encoding/encoding_detector.h: `chosen`, unless null, is the user's encoding;
  // `reads_declarations` is true for the files the HTML reader reads. Looks ahead as
  // far as the decision needs, holding no more than one chunk besides the stream's
  // own; a file that cannot be read twice (a pipe) is decided by its first chunk.
  TextStream(FilePtr file, const Encoding* chosen, bool reads_declarations);

  // The next unit (0 to 255), or END_OF_INPUT. A read error ends the input. Inline for
  // the common case: a unit that no text-mode rule looks at.
  int get() {
    if (next_ < plain_end_) return take_plain();
    return get_slowly();
  }
  // Makes `unit`, just returned by get, the next unit again, with its character. One
  // unit at most; END_OF_INPUT is not pushed back.
  void unget(int unit);
  // The character that the unit get returned last stands for.
  char32_t character() const { return decoded_ ? character_ : cp1252_to_unicode(unit_); }
  // `unit`, just returned by get, when it is its character's own byte, else
  // NEUTRAL_UNIT (own_unit_of).
  int own_unit(int unit) const {
    return decoded_ ? own_unit_of(static_cast<unsigned char>(unit), character_) : unit;
  }
  // How much of the file has been taken so far, a unit pushed back included: bytes of
  // a file read as Windows-1252, characters (before the text-mode rules) of a decoded
  // one.
  std::size_t position() const;

  // The units that get would return next, as far as the stream holds them before a
  // text-mode rule applies; empty when a unit is pushed back, a CR or the end mark
  // comes next or the units held are all taken: get goes on from there. Valid until
  // the stream is next used.
  UnitRun run() const {
    const std::size_t size = next_ < plain_end_ ? plain_end_ - next_ : 0;
    return {units_ + next_, decoded_ ? characters_.data() + next_ : nullptr, size};
  }
  // Takes the first `count` units of run(), as `count` calls of get would.
  // REQUIRES: count <= run().size.
  void take(std::size_t count);
  // Takes the units up to and including the next one equal to `unit`; returns `unit`,
  // or END_OF_INPUT when the input ends first.
  int skip_to(unsigned char unit);

  // Where the end mark ended the input, counted as position() counts it (from 1), when
  // anything followed the mark in the file; else 0.
  std::size_t mark_ending() const { return mark_ending_; }

  // The encoding the file is read in, and the rule that chose it.
  const EncodingDecision& decision() const { return decision_; }
  // Whether the file is decoded into characters: read in any encoding but
  // Windows-1252, so that a unit may stand for a character that is not its own.
  bool decoded() const { return decoded_; }
  // The name of the encoding decided when it could not be decoded (iconv refused
  // it), so that the file is read as Windows-1252 instead; else empty.
  const std::string& undecodable() const { return undecodable_; }

 private:
  int take_plain() {
    if (decoded_) character_ = characters_[next_];
    unit_ = units_[next_++];
    return unit_;
  }
  // get for every other case: a unit pushed back, a CR, the end mark, units to read.
  int get_slowly();
  // Applies the text-mode rule of the CR or end mark that comes next.
  int take_special();
  // Reads the next chunk of the file; false at its end.
  bool fill();
  // Makes the next units available once those held are all taken: the bytes of the
  // next chunk, or the characters decoded from the next chunks. False at the end.
  bool refill();
  bool fill_characters();
  // Hands out `count` units from `units` on, starting at `next`.
  void hold_units(const unsigned char* units, std::size_t count, std::size_t next);
  // The units of the characters decoded, handed out from the first.
  void hold_decoded_units();
  // Finds the first CR or end mark from the next unit on.
  void find_plain_end();
  void scan_ahead(EncodingDetector& detector);
  void start_decoded();

  FilePtr file_;
  std::unique_ptr<unsigned char[]> chunk_;
  std::size_t before_chunk_ = 0;  // bytes of the file before the chunk
  std::size_t length_ = 0;        // bytes in the chunk
  bool ended_ = false;            // no more chunks are read
  // The units handed out: the chunk itself, or the units of the characters decoded
  // from it. `next_` is the next one to take, `mark_` the first end mark (or
  // `count_`); the units before `plain_end_` are neither a CR nor the end mark.
  // `plain_end_` is 0 while a unit is pushed back (it is then `held_plain_end_`) and
  // once the end mark was taken.
  const unsigned char* units_ = nullptr;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  std::size_t mark_ = 0;
  std::size_t plain_end_ = 0;
  std::size_t held_plain_end_ = 0;
  bool stopped_ = false;  // the end mark was met
  std::size_t mark_ending_ = 0;
  int pushed_back_ = END_OF_INPUT;
  int unit_ = 0;  // of a file read as Windows-1252: the unit get returned last
  EncodingDecision decision_;
  bool decoded_ = false;
  std::string undecodable_;
  // A decoded file: its characters decoded from the chunk, their units, how many came
  // before them, and the character get returned last.
  Decoder decoder_;
  std::u32string characters_;
  std::vector<unsigned char> decoded_units_;
  std::size_t before_characters_ = 0;
  bool decoding_finished_ = false;
  char32_t character_ = 0;
  char32_t pushed_character_ = 0;
};

}  // namespace varneth
