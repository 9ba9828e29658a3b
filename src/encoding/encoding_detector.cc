// SPDX-License-Identifier: MIT
#include "encoding/encoding_detector.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "encoding/declaration.h"
#include "encoding/decoder.h"
#include "encoding/encoding_label.h"

namespace varneth {
namespace {

struct ByteOrderMark {
  EncodingKind kind;
  std::string_view bytes;
};

constexpr ByteOrderMark MARKS[] = {
    {EncodingKind::utf_8, "\xEF\xBB\xBF"},
    {EncodingKind::utf_16le, "\xFF\xFE"},
    {EncodingKind::utf_16be, "\xFE\xFF"},
};

std::string_view head_of(const EncodingDetector& detector) {
  return {reinterpret_cast<const char*>(detector.head), detector.head_size};
}

const ByteOrderMark* find_mark(std::string_view head) {
  for (const ByteOrderMark& mark : MARKS) {
    if (head.starts_with(mark.bytes)) return &mark;
  }
  return nullptr;
}

// The bytes of a byte order mark of `encoding` at the start of `head`: 0 for none.
std::size_t mark_size_of(const Encoding& encoding, std::string_view head) {
  const ByteOrderMark* mark = find_mark(head);
  return mark != nullptr && mark->kind == encoding.kind ? mark->bytes.size() : 0;
}

// Whether `encoding` reads the printable ASCII bytes, tab, line feed and carriage
// return as themselves, as an encoding that a declaration readable as ASCII names must.
bool reads_ascii(const Encoding& encoding) {
  std::string bytes = "\t\n\r";
  for (char c = 0x20; c < 0x7F; ++c) bytes.push_back(c);
  const std::u32string expected(bytes.begin(), bytes.end());
  Decoder decoder;
  if (!start_decoding(decoder, encoding)) return false;
  std::u32string decoded;
  decode(decoder, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), decoded);
  finish_decoding(decoder, decoded);
  return decoded == expected;
}

// The encoding that a declared `label` names, when a declaration may name it.
std::optional<Encoding> declared_encoding(std::string_view label) {
  std::optional<Encoding> encoding = find_encoding(label);
  if (!encoding) return std::nullopt;
  switch (encoding->kind) {
    case EncodingKind::utf_16le:
    case EncodingKind::utf_16be:
      return std::nullopt;
    case EncodingKind::x_user_defined:
      return builtin_encoding(EncodingKind::windows_1252);
    case EncodingKind::iconv:
      if (!reads_ascii(*encoding)) return std::nullopt;
      return encoding;
    case EncodingKind::windows_1252:
    case EncodingKind::utf_8:
      return encoding;
  }
  return std::nullopt;
}

// The first byte above 127 in [bytes, end), or `end`; eight at a time, since a file may
// hold megabytes of ASCII before one.
const unsigned char* first_high_byte(const unsigned char* bytes, const unsigned char* end) {
  while (end - bytes >= 8 && eight_ascii_bytes(bytes)) bytes += 8;
  return std::find_if(bytes, end, [](unsigned char byte) { return byte > 127; });
}

// Follows the UTF-8 window over the next bytes of the file.
void scan_window(EncodingDetector& detector, const unsigned char* bytes, std::size_t size) {
  std::size_t i = 0;
  if (!detector.window_open) {
    const unsigned char* high = first_high_byte(bytes, bytes + size);
    if (high == bytes + size) return;
    i = static_cast<std::size_t>(high - bytes);
    detector.window_open = true;
    detector.window_end = detector.offset + i + UTF8_WINDOW;
  }
  const std::uint64_t in_window =
      detector.window_end - std::min(detector.window_end, detector.offset);
  const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(size, in_window));
  while (i < end && !detector.invalid_utf8) {
    if (detector.sequence.needed == 0 && end - i >= 8 && eight_ascii_bytes(bytes + i)) {
      i += 8;
      continue;
    }
    const Utf8Step step = utf8_step(detector.sequence, bytes[i++]);
    detector.invalid_utf8 = step == Utf8Step::invalid_byte || step == Utf8Step::broken;
  }
}

void decide(EncodingDetector& detector, Encoding encoding, std::size_t mark_size,
            DetectionRule rule) {
  detector.decision =
      EncodingDecision{std::move(encoding), mark_size, rule, std::move(detector.ignored_label)};
}

// Decides when the bytes fed so far allow it; `ended` tells that the file has ended.
void try_to_decide(EncodingDetector& detector, bool ended) {
  const std::string_view head = head_of(detector);
  if (head.size() < 3 && !ended) return;
  if (detector.chosen) {
    decide(detector, *detector.chosen, mark_size_of(*detector.chosen, head), DetectionRule::chosen);
    return;
  }
  if (const ByteOrderMark* mark = find_mark(head)) {
    decide(detector, builtin_encoding(mark->kind), mark->bytes.size(),
           DetectionRule::byte_order_mark);
    return;
  }
  if (detector.reads_declarations && !detector.declaration_read) {
    // Until a byte beyond the window arrives, the file may end with it.
    if (!ended && detector.offset <= DECLARATION_WINDOW) return;
    const bool ends_in_head = ended && detector.offset <= DECLARATION_WINDOW;
    if (const std::optional<std::string_view> label = declared_label(head, ends_in_head)) {
      if (std::optional<Encoding> declared = declared_encoding(*label)) {
        decide(detector, std::move(*declared), 0, DetectionRule::declaration);
        return;
      }
      detector.ignored_label = *label;
    }
    detector.declaration_read = true;
  }
  if (detector.invalid_utf8) {
    decide(detector, builtin_encoding(EncodingKind::windows_1252), 0, DetectionRule::fallback);
    return;
  }
  // A sequence cut by the window's end is valid once the file is known to go on.
  const bool window_done = detector.window_open && detector.offset >= detector.window_end &&
                           (detector.sequence.needed == 0 || detector.offset > detector.window_end);
  if (window_done || (ended && detector.window_open && detector.sequence.needed == 0)) {
    decide(detector, builtin_encoding(EncodingKind::utf_8), 0, DetectionRule::utf8_content);
  } else if (ended) {
    decide(detector, builtin_encoding(EncodingKind::windows_1252), 0, DetectionRule::fallback);
  }
}

}  // namespace

void start_detection(EncodingDetector& detector, std::optional<Encoding> chosen,
                     bool reads_declarations) {
  detector = EncodingDetector{};
  detector.chosen = std::move(chosen);
  detector.reads_declarations = reads_declarations;
}

bool detect_encoding(EncodingDetector& detector, const unsigned char* bytes, std::size_t size) {
  if (detector.decision) return true;
  const std::size_t copied = std::min(size, DECLARATION_WINDOW - detector.head_size);
  if (copied > 0) std::memcpy(detector.head + detector.head_size, bytes, copied);
  detector.head_size += copied;
  scan_window(detector, bytes, size);
  detector.offset += size;
  try_to_decide(detector, false);
  return detector.decision.has_value();
}

const EncodingDecision& finish_detection(EncodingDetector& detector) {
  if (!detector.decision) try_to_decide(detector, true);
  return *detector.decision;
}

}  // namespace varneth
