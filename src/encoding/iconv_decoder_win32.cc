// SPDX-License-Identifier: MIT
// The system's decoders on Windows: its code pages, through MultiByteToWideChar, under
// the names that the label table gives iconv. The handle holds the code page's number;
// there is nothing to close. MultiByteToWideChar keeps no state between calls, so each
// block is decoded up to the last character it holds whole, and a character that its
// end cuts goes before the next block. The blocks are counted from the start of the
// text, as iconv's are, so that the text decodes alike however the caller cuts it.
// ISO-2022-JP has shift states, which an escape sequence of three bytes sets and which
// a call would lose: a block is decoded up to its last escape sequence, and what
// follows goes before the next block behind the escape sequence in force; a long run
// without one is cut between two characters and goes on behind the same sequence.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "encoding/iconv_decoder.h"
#include "encoding/unicode.h"

namespace varneth {
namespace {

// How the bytes of a code page make up its characters.
enum class Shape {
  single_byte,  // one byte each
  double_byte,  // a lead byte (as the system says) and the byte after it
  gb18030,      // one, two or four bytes
  iso_2022_jp,  // shift states set by escape sequences
};

struct CodePageRow {
  const char* name;  // the label table's iconv name
  UINT code_page;
  Shape shape;
};

constexpr UINT ISO_2022_JP = 50220;
constexpr char ESCAPE = '\x1B';
constexpr std::size_t ESCAPE_LENGTH = 3;

// clang-format off
constexpr CodePageRow CODE_PAGES[] = {
    {"IBM866", 866, Shape::single_byte},
    {"ISO-8859-2", 28592, Shape::single_byte},
    {"ISO-8859-3", 28593, Shape::single_byte},
    {"ISO-8859-4", 28594, Shape::single_byte},
    {"ISO-8859-5", 28595, Shape::single_byte},
    {"ISO-8859-6", 28596, Shape::single_byte},
    {"ISO-8859-7", 28597, Shape::single_byte},
    {"ISO-8859-8", 28598, Shape::single_byte},  // ISO-8859-8-I too: the same characters
    {"ISO-8859-10", 28600, Shape::single_byte},
    {"ISO-8859-13", 28603, Shape::single_byte},
    {"ISO-8859-14", 28604, Shape::single_byte},
    {"ISO-8859-15", 28605, Shape::single_byte},
    {"KOI8-R", 20866, Shape::single_byte},
    {"KOI8-RU", 21866, Shape::single_byte},
    {"MACINTOSH", 10000, Shape::single_byte},
    {"WINDOWS-874", 874, Shape::single_byte},
    {"CP1250", 1250, Shape::single_byte},
    {"CP1251", 1251, Shape::single_byte},
    {"CP1253", 1253, Shape::single_byte},
    {"CP1254", 1254, Shape::single_byte},
    {"CP1255", 1255, Shape::single_byte},
    {"CP1256", 1256, Shape::single_byte},
    {"CP1257", 1257, Shape::single_byte},
    {"CP1258", 1258, Shape::single_byte},
    {"MAC-CYRILLIC", 10007, Shape::single_byte},
    {"GB18030", 54936, Shape::gb18030},
    {"BIG5-HKSCS", 950, Shape::double_byte},
    {"EUC-JP", 20932, Shape::double_byte},
    {"ISO-2022-JP", ISO_2022_JP, Shape::iso_2022_jp},
    {"CP932", 932, Shape::double_byte},
    {"CP949", 949, Shape::double_byte},
};
// clang-format on

const CodePageRow* find_code_page(const char* name) {
  for (const CodePageRow& row : CODE_PAGES) {
    if (std::strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

// The row of the code page that `decoder` decodes (it has a handle).
const CodePageRow& row_of(const IconvDecoder& decoder) {
  const auto code_page = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(decoder.handle.get()));
  for (const CodePageRow& row : CODE_PAGES) {
    if (row.code_page == code_page) return row;
  }
  return CODE_PAGES[0];  // never: the handle is made from a row
}

bool is_gb18030_lead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool is_gb18030_digit(unsigned char byte) { return byte >= 0x30 && byte <= 0x39; }

// How many bytes the character at `bytes` takes, of which `size` are there; more than
// `size` when the end cuts it.
std::size_t character_length(const CodePageRow& row, const unsigned char* bytes, std::size_t size) {
  switch (row.shape) {
    case Shape::single_byte:
    case Shape::iso_2022_jp:
      return 1;
    case Shape::double_byte:
      return IsDBCSLeadByteEx(row.code_page, bytes[0]) ? 2 : 1;
    case Shape::gb18030:
      if (!is_gb18030_lead(bytes[0])) return 1;
      if (size < 2) return 2;
      return is_gb18030_digit(bytes[1]) ? 4 : 2;
  }
  return 1;
}

// The length of the longest start of [bytes, bytes + size) that holds whole characters.
std::size_t whole_length(const CodePageRow& row, const unsigned char* bytes, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    const std::size_t length = character_length(row, bytes + at, size - at);
    if (at + length > size) break;
    at += length;
  }
  return at;
}

// Appends the UTF-16 `units`, pairing surrogates; one left unpaired becomes U+FFFD.
void append_units(const wchar_t* units, std::size_t count, std::u32string& out) {
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t unit = static_cast<char16_t>(units[i]);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const char32_t next = i + 1 < count ? static_cast<char16_t>(units[i + 1]) : 0;
    if (high && next >= 0xDC00 && next <= 0xDFFF) {
      out.push_back(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
      ++i;
    } else {
      out.push_back(is_surrogate(unit) ? REPLACEMENT_CHARACTER : unit);
    }
  }
}

// Decodes `size` bytes that hold whole characters; what the code page cannot read
// becomes its default character.
void convert(UINT code_page, const char* bytes, std::size_t size, std::u32string& out) {
  if (size == 0) return;
  const int length = static_cast<int>(size);  // a block and its carry: far below INT_MAX
  const int count = MultiByteToWideChar(code_page, 0, bytes, length, nullptr, 0);
  if (count <= 0) {
    out.append(size, REPLACEMENT_CHARACTER);
    return;
  }
  std::wstring units(static_cast<std::size_t>(count), L'\0');
  const int written = MultiByteToWideChar(code_page, 0, bytes, length, units.data(), count);
  append_units(units.data(), static_cast<std::size_t>(std::max(written, 0)), out);
}

// ISO-2022-JP: decodes `joined` (which starts with the escape sequence in force, unless
// it starts the text) up to its last escape sequence, or, when that is its first byte,
// up to its last whole character; keeps the rest behind its escape sequence.
void decode_iso_2022_jp(IconvDecoder& decoder, const std::string& joined, std::u32string& out) {
  const std::size_t last = joined.rfind(ESCAPE);
  if (last != 0) {
    const std::size_t end = last == std::string::npos ? joined.size() : last;
    convert(ISO_2022_JP, joined.data(), end, out);
    decoder.carry.assign(joined, end);
    return;
  }
  if (joined.size() <= ESCAPE_LENGTH) {
    decoder.carry = joined;
    return;
  }
  // ESC $ @ and ESC $ B start two bytes a character; the others one.
  const bool two_bytes = joined[1] == '$';
  std::size_t end = joined.size();
  if (two_bytes) end -= (end - ESCAPE_LENGTH) % 2;
  convert(ISO_2022_JP, joined.data(), end, out);
  decoder.carry.assign(joined, 0, ESCAPE_LENGTH);
  decoder.carry.append(joined, end);
}

// Decodes the block after what the last one left cut, keeping what its end cuts.
void decode_block(IconvDecoder& decoder, std::u32string& out) {
  const CodePageRow& row = row_of(decoder);
  std::string joined = std::move(decoder.carry);
  decoder.carry.clear();
  joined += decoder.block;
  decoder.block.clear();
  if (row.shape == Shape::iso_2022_jp) {
    decode_iso_2022_jp(decoder, joined, out);
    return;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(joined.data());
  const std::size_t whole = whole_length(row, bytes, joined.size());
  convert(row.code_page, joined.data(), whole, out);
  decoder.carry.assign(joined, whole);
}

}  // namespace

void IconvCloser::operator()(void*) const {}

bool iconv_knows(const char* name) {
  const CodePageRow* row = find_code_page(name);
  return row != nullptr && IsValidCodePage(row->code_page);
}

bool start_iconv(IconvDecoder& decoder, const char* name) {
  decoder.carry.clear();
  decoder.block.clear();
  decoder.handle.reset();
  if (!iconv_knows(name)) return false;
  decoder.handle.reset(reinterpret_cast<void*>(std::uintptr_t{find_code_page(name)->code_page}));
  return true;
}

void decode_iconv(IconvDecoder& decoder, const unsigned char* bytes, std::size_t size,
                  std::u32string& out) {
  fill_blocks(decoder, bytes, size, [&] { decode_block(decoder, out); });
}

void finish_iconv(IconvDecoder& decoder, std::u32string& out) {
  if (!decoder.handle) return;
  if (!decoder.block.empty()) decode_block(decoder, out);
  if (row_of(decoder).shape == Shape::iso_2022_jp) {
    convert(ISO_2022_JP, decoder.carry.data(), decoder.carry.size(), out);
  } else if (!decoder.carry.empty()) {
    out.push_back(REPLACEMENT_CHARACTER);
  }
  decoder.carry.clear();
}

}  // namespace varneth
