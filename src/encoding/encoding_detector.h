// SPDX-License-Identifier: MIT
// Deciding a document's encoding from its raw bytes (before the text-mode rules), by
// the first rule that applies:
// 1. an encoding chosen by the user (a byte order mark of that same encoding is not
//    text);
// 2. a byte order mark: EF BB BF UTF-8, FF FE UTF-16LE, FE FF UTF-16BE (not text);
// 3. for markup files, a declaration in the first 1024 bytes (see declared_label) whose
//    label names an encoding that reads ASCII as ASCII; a UTF-16 label, a label nothing
//    here knows and one of an encoding such as UTF-32 or UTF-7 (which a declaration
//    readable as ASCII cannot truly name) are ignored, and x-user-defined is read as
//    windows-1252, as HTML reads it;
// 4. the 64 KiB that start at the first byte above 127 are valid UTF-8: UTF-8 (a
//    sequence cut by the end of that window counts as valid, one cut by the end of the
//    file does not);
// 5. windows-1252, a file without any byte above 127 included.
//
// The detector is fed the file's bytes in chunks of any size as they are read, keeps
// its own copy of the first 1024 only, and says when it has decided, at the latest 64
// KiB after the first byte above 127. The caller keeps the bytes it fed and decodes
// them, without its mark, once the decision is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "encoding/encoding.h"
#include "encoding/utf8.h"

namespace varneth {

inline constexpr std::size_t DECLARATION_WINDOW = 1024;
inline constexpr std::uint64_t UTF8_WINDOW = 64 * 1024;

// The rule that decided, for a diagnostic.
enum class DetectionRule : uint8_t { chosen, byte_order_mark, declaration, utf8_content, fallback };

struct EncodingDecision {
  Encoding encoding;
  std::size_t mark_size = 0;  // bytes of a byte order mark at the start: not text
  DetectionRule rule = DetectionRule::fallback;
  // The label of a declaration that was ignored (see rule 3), for a diagnostic; empty
  // when there was none or it decided.
  std::string ignored_label;
};

struct EncodingDetector {
  std::optional<Encoding> chosen;
  bool reads_declarations = false;
  unsigned char head[DECLARATION_WINDOW] = {};
  std::size_t head_size = 0;
  std::uint64_t offset = 0;       // bytes fed so far
  std::uint64_t window_end = 0;   // the end of the UTF-8 window, once it has begun
  bool window_open = false;       // a byte above 127 has been seen
  bool invalid_utf8 = false;      // the window holds an ill-formed sequence
  bool declaration_read = false;  // the head was complete and declared nothing
  Utf8Sequence sequence;          // the window's unfinished sequence
  std::string ignored_label;      // a declared label that names no encoding read here
  std::optional<EncodingDecision> decision;
};

// Prepares `detector` for a new file. `chosen` is the user's encoding, if any;
// `reads_declarations` is true for the files the HTML reader reads.
void start_detection(EncodingDetector& detector, std::optional<Encoding> chosen,
                     bool reads_declarations);

// Looks at the next `size` bytes of the file. Returns true once the encoding is
// decided; later bytes need not be fed (and are ignored).
bool detect_encoding(EncodingDetector& detector, const unsigned char* bytes, std::size_t size);

// The decision: the one made, or, when the file ended first, the one its bytes give.
const EncodingDecision& finish_detection(EncodingDetector& detector);

}  // namespace varneth
