// SPDX-License-Identifier: MIT
// Decoding speed of each kind of encoding, in the 64 KiB chunks a reader reads, with
// and without the units of the statistics; and detection over its 64 KiB window.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "encoding/character_unit.h"
#include "encoding/decoder.h"
#include "encoding/encoding_detector.h"
#include "encoding/encoding_label.h"
#include "encoding/utf8.h"

namespace {

using varneth::Encoding;

// Compared with a count of characters, not bytes, so the encoded size depends on the encoding:
// GERMAN takes about 2 MiB in UTF-16, CHINESE about 3 MiB in UTF-8.
constexpr std::size_t DOCUMENT_SIZE = 1 << 20;
constexpr std::size_t CHUNK = 64 << 10;

// About 1 MiB of `paragraph` (UTF-8) repeated.
std::u32string repeated(std::u32string_view paragraph) {
  // Grows by whole paragraphs, so it overshoots the size by less than one. `paragraph` must not be
  // empty, or the loop would not end.
  std::u32string text;
  while (text.size() < DOCUMENT_SIZE) text += paragraph;
  return text;
}

const std::u32string GERMAN = repeated(
    U"Die Stadtwerke erhöhen zum 1. Januar die Preise, sagte Dr. Müller am Montag. "
    U"Betroffen sind rund 45.000 Haushalte – fast alle Kunden in der Großstadt.\n");
const std::u32string ENGLISH = repeated(
    U"The lighthouse keeper climbed the stairs every evening to light the lamp, "
    U"and the ships passed safely through the narrow strait below.\n");
const std::u32string POLISH =
    repeated(U"Zażółć gęślą jaźń: łódź płynęła wzdłuż brzegu, a rybacy ciągnęli sieci.\n");
const std::u32string CHINESE =
    repeated(U"中文信息处理是自然语言处理的一个分支，研究计算机对汉字的处理。\n");

std::string utf8_of(const std::u32string& text) {
  std::string bytes;
  char out[varneth::UTF8_MAX_LENGTH];
  // encode_utf8 returns the length it wrote, so only that much of `out` is appended.
  for (const char32_t code : text) bytes.append(out, varneth::encode_utf8(code, out));
  return bytes;
}

// One byte for each character, its unit. Casting the code itself would not do: the en dash U+2013
// in GERMAN would become 0x13.
std::string cp1252_of(const std::u32string& text) {
  std::string bytes;
  for (const char32_t code : text) bytes.push_back(static_cast<char>(varneth::unit_of(code)));
  return bytes;
}

// Low byte first, with no byte order mark and no surrogate pairs, so it holds only for codes up to
// U+FFFF, as in the texts above: "ö" U+00F6 gives F6 00, the en dash 13 20.
std::string utf16le_of(const std::u32string& text) {
  std::string bytes;
  for (const char32_t code : text) {
    bytes.push_back(static_cast<char>(code & 0xFF));
    bytes.push_back(static_cast<char>(code >> 8));
  }
  return bytes;
}

// Decodes `bytes` whole in 64 KiB chunks per iteration; with `units`, also maps every
// character to its unit, as the stream will.
void decode_repeatedly(benchmark::State& state, const Encoding& encoding, const std::string& bytes,
                       bool units) {
  std::u32string characters;
  std::string unit_bytes;
  for (auto _ : state) {
    // One decoder serves all chunks of an iteration, because a chunk may end inside a character
    // and the rest comes with the next.
    varneth::Decoder decoder;
    varneth::start_decoding(decoder, encoding);
    // Exists to give the unit_of calls a visible result; being unsigned, it may wrap.
    unsigned sum = 0;
    for (std::size_t at = 0; at < bytes.size(); at += CHUNK) {
      // decode appends, so the last chunk's characters must go first; clearing them normally keeps
      // the storage for reuse.
      characters.clear();
      const std::size_t size = std::min(CHUNK, bytes.size() - at);
      varneth::decode(decoder, reinterpret_cast<const unsigned char*>(bytes.data()) + at, size,
                      characters);
      if (units) {
        for (const char32_t code : characters) sum += varneth::unit_of(code);
      }
      benchmark::DoNotOptimize(characters.data());
    }
    varneth::finish_decoding(decoder, characters);
    benchmark::DoNotOptimize(sum);
  }
  // Counts encoded bytes, not characters, so rates of different encodings are not rates of equal
  // text.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

const Encoding UTF8 = varneth::builtin_encoding(varneth::EncodingKind::utf_8);
const Encoding UTF16LE = varneth::builtin_encoding(varneth::EncodingKind::utf_16le);

void BM_DecodeWindows1252German(benchmark::State& state) {
  // The text is encoded before the timed loop starts. The argument, 0 or 1, becomes `units`.
  decode_repeatedly(state, Encoding{}, cp1252_of(GERMAN), state.range(0));
}
BENCHMARK(BM_DecodeWindows1252German)->Arg(0)->Arg(1);

void BM_DecodeUtf8German(benchmark::State& state) {
  decode_repeatedly(state, UTF8, utf8_of(GERMAN), state.range(0));
}
BENCHMARK(BM_DecodeUtf8German)->Arg(0)->Arg(1);

void BM_DecodeUtf8English(benchmark::State& state) {
  decode_repeatedly(state, UTF8, utf8_of(ENGLISH), state.range(0));
}
BENCHMARK(BM_DecodeUtf8English)->Arg(0)->Arg(1);

void BM_DecodeUtf8Polish(benchmark::State& state) {
  decode_repeatedly(state, UTF8, utf8_of(POLISH), state.range(0));
}
BENCHMARK(BM_DecodeUtf8Polish)->Arg(0)->Arg(1);

void BM_DecodeUtf8Chinese(benchmark::State& state) {
  decode_repeatedly(state, UTF8, utf8_of(CHINESE), state.range(0));
}
BENCHMARK(BM_DecodeUtf8Chinese)->Arg(0)->Arg(1);

// Windows-1252 bytes read as UTF-8: every umlaut is an ill-formed byte.
void BM_DecodeUtf8IllFormed(benchmark::State& state) {
  // The "ß" and the en dash are ill-formed here too.
  decode_repeatedly(state, UTF8, cp1252_of(GERMAN), state.range(0));
}
BENCHMARK(BM_DecodeUtf8IllFormed)->Arg(0);

void BM_DecodeUtf16German(benchmark::State& state) {
  decode_repeatedly(state, UTF16LE, utf16le_of(GERMAN), state.range(0));
}
BENCHMARK(BM_DecodeUtf16German)->Arg(0)->Arg(1);

void BM_DecodeIconvWindows1250(benchmark::State& state) {
  // The bytes suit this encoding as well: Windows-1250 and Windows-1252 give the umlauts, "ß" and
  // the en dash the same codes. The label must resolve, since the result is dereferenced
  // unchecked.
  decode_repeatedly(state, *varneth::find_encoding("windows-1250"), cp1252_of(GERMAN), false);
}
BENCHMARK(BM_DecodeIconvWindows1250);

void BM_DetectUtf8Window(benchmark::State& state) {
  const std::string bytes = utf8_of(GERMAN);
  for (auto _ : state) {
    varneth::EncodingDetector detector;
    varneth::start_detection(detector, std::nullopt, true);
    std::size_t fed = 0;
    // True means decided. The loop does not test for the end of `bytes`, so the text must be
    // longer than what the detector needs to decide.
    while (!varneth::detect_encoding(
        detector, reinterpret_cast<const unsigned char*>(bytes.data()) + fed, CHUNK)) {
      fed += CHUNK;
    }
    benchmark::DoNotOptimize(varneth::finish_detection(detector).rule);
  }
  // Based on the window, not on `fed`, which moves in whole chunks and leaves out the deciding
  // one.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (varneth::UTF8_WINDOW + 64)));
}
BENCHMARK(BM_DetectUtf8Window);

}  // namespace
