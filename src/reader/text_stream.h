// The stream through which documents are read: the file's encoding decided from its
// first bytes, its text decoded into characters, and the text-mode rules that the
// documents were written for applied to those characters (a CR LF pair arrives as one
// LF, the character 26 ends the input). It hands out units, one Windows-1252 byte per
// character (encoding/character_unit.h), which every rule of the readers looks at,
// and keeps the character each unit stands for. A file read as Windows-1252 passes as
// its bytes, NUL included. Read in large chunks, with one unit of push-back.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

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
  // the common case: a byte, or a character, that no text-mode rule looks at.
  int get() {
    if (pushed_back_ == END_OF_INPUT) {
      if (decoded_) {
        if (taken_ < readable_ && is_plain(characters_[taken_])) {
          character_ = characters_[taken_++];
          return unit_of(character_);
        }
      } else if (position_ < readable_ && is_plain(chunk_[position_])) {
        unit_ = chunk_[position_++];
        return unit_;
      }
    }
    return get_slowly();
  }
  // Makes `unit`, just returned by get, the next unit again, with its character. One
  // unit at most; END_OF_INPUT is not pushed back.
  void unget(int unit);
  // The character that the unit get returned last stands for.
  char32_t character() const { return decoded_ ? character_ : cp1252_to_unicode(unit_); }
  // `unit`, just returned by get, when it is its character's own byte, else
  // NEUTRAL_UNIT: the names of tags and references match only their exact letters,
  // never a base letter that stands for another.
  int own_unit(int unit) const;
  // How much of the file has been taken so far, a unit pushed back included: bytes of
  // a file read as Windows-1252, characters (before the text-mode rules) of a decoded
  // one.
  std::size_t position() const;

  // The encoding the file is read in, and the rule that chose it.
  const EncodingDecision& decision() const { return decision_; }
  // Whether the file is decoded into characters: read in any encoding but
  // Windows-1252, so that a unit may stand for a character that is not its own.
  bool decoded() const { return decoded_; }
  // The name of the encoding decided when it could not be decoded (iconv refused
  // it), so that the file is read as Windows-1252 instead; else empty.
  const std::string& undecodable() const { return undecodable_; }

 private:
  static constexpr bool is_plain(char32_t c) { return c != '\r' && c != END_OF_FILE_MARK; }
  // get for every other case: a unit pushed back, a CR, the end mark, a chunk to read.
  int get_slowly();
  int get_byte();
  int get_decoded();
  // The next byte of the file before translation, or END_OF_INPUT.
  int next_raw();
  // Whether the next byte of the file is a line feed; consumes it when it is.
  bool skip_line_feed();
  bool fill();
  // The next decoded character before translation, or END_OF_INPUT.
  int next_character();
  bool skip_decoded_line_feed();
  bool fill_characters();
  void scan_ahead(EncodingDetector& detector);
  void start_decoded();

  FilePtr file_;
  std::unique_ptr<unsigned char[]> chunk_;
  std::size_t before_chunk_ = 0;  // bytes of the file before the chunk
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  // How far the chunk (decoded: characters_) may be read without a further check; 0
  // once the end mark was met.
  std::size_t readable_ = 0;
  bool ended_ = false;
  int pushed_back_ = END_OF_INPUT;
  int unit_ = 0;  // of a file read as Windows-1252: the byte get returned last
  EncodingDecision decision_;
  bool decoded_ = false;
  std::string undecodable_;
  // A decoded file: its characters decoded from the chunk, how many came before them
  // and how many of them have been taken.
  Decoder decoder_;
  std::u32string characters_;
  std::size_t before_characters_ = 0;
  std::size_t taken_ = 0;
  bool decoding_finished_ = false;
  bool stopped_ = false;  // the end mark was met
  char32_t character_ = 0;
  char32_t pushed_character_ = 0;
};

}  // namespace varneth
