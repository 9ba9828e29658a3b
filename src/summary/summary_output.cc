// SPDX-License-Identifier: MIT
#include "summary/summary_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "encoding/html_references.h"
#include "encoding/utf8.h"
#include "encoding/windows_1252.h"
#include "stats/char_table.h"
#include "summary/sentence_text.h"

namespace varneth {
namespace {

// Room kept free behind every check: the longest write that can follow one (a
// relevance line and a separator, or an entity and "</p>") and the terminator.
constexpr int32_t OUTPUT_RESERVE = 21;
constexpr int32_t NO_SPREAD = 1000000;  // relevance when the anchors coincide

// The room is counted in characters: in Windows-1252 each is one byte, in UTF-8 one
// to UTF8_MAX_LENGTH bytes, so that a document gives the same summary in either.
struct Writer {
  OutputBuffer& out;
  int32_t out_size;  // in characters, the terminator included
  bool utf8;
  std::vector<PrintedSentence>* printed;  // each Sentence written, unless null
  int32_t written = 0;                    // characters
  bool cut = false;                       // something was left unwritten for want of room

  int32_t remaining() const { return out_size - written; }
  bool has_room() const { return remaining() >= OUTPUT_RESERVE; }
  // Appends `count` bytes, each one character (ASCII, or units in Windows-1252).
  void put(const char* bytes, std::size_t count) {
    std::memcpy(out.data + out.length, bytes, count);
    out.length += static_cast<int32_t>(count);
    written += static_cast<int32_t>(count);
    out.data[out.length] = '\0';
  }
  void put(const char* text) { put(text, std::strlen(text)); }
  // Appends one character in UTF-8.
  void put_character(char32_t character) {
    out.length += encode_utf8(character, out.data + out.length);
    ++written;
    out.data[out.length] = '\0';
  }
};

// The characters that `out_size` allows as far as the buffer's bytes hold them.
int32_t character_budget(const OutputBuffer& out, int32_t out_size, bool utf8) {
  return std::min(out_size, utf8 ? out.capacity / UTF8_MAX_LENGTH : out.capacity);
}

// Relevance in percent of `x` on the scale from `q` (0) to `lo` (100).
int32_t relevance(int32_t x, int32_t lo, int32_t q) {
  const int64_t spread = int64_t{lo} - q;
  if (spread == 0) return NO_SPREAD;
  return static_cast<int32_t>((int64_t{x} - q) * 100 / spread);
}

// The characters of the text, each written while the reserve remains: as many as
// leave OUTPUT_RESERVE - 1, whole characters only. Returns how many were written.
std::size_t write_plain(Writer& writer, const Sentence& sentence) {
  const auto room = static_cast<std::size_t>(std::max(writer.remaining() - OUTPUT_RESERVE + 1, 0));
  const std::size_t count = std::min(sentence.text.size(), room);
  if (writer.utf8) {
    const std::u32string characters = sentence_characters(sentence);
    for (std::size_t i = 0; i < count; ++i) writer.put_character(characters[i]);
  } else {
    writer.put(sentence.text.data(), count);
  }
  if (count < sentence.text.size()) writer.cut = true;
  writer.put("\n\n");
  return count;
}

void put_entity(Writer& writer, const char* name) {
  writer.put("&");
  writer.put(name);
  writer.put(";");
}

// A unit in Windows-1252: its entity name, else the unit itself.
void put_html_unit(Writer& writer, const char& unit) {
  const char* name = char_table[static_cast<unsigned char>(unit)].entity_name;
  if (name[0] == '\0') {
    writer.put(&unit, 1);
  } else {
    put_entity(writer, name);
  }
}

// A character in UTF-8 HTML, which is all ASCII: the entity name of its Windows-1252
// byte, else the character itself when it is ASCII, else its numeric reference.
void put_html_character(Writer& writer, char32_t character) {
  const int byte = unicode_to_cp1252(character);
  const char* name = byte >= 0 ? char_table[byte].entity_name : "";
  if (name[0] != '\0') {
    put_entity(writer, name);
  } else if (character < 0x80) {
    const char ascii = static_cast<char>(character);
    writer.put(&ascii, 1);
  } else {
    char reference[NUMERIC_REFERENCE_MAX_LENGTH];
    writer.put(reference, static_cast<std::size_t>(write_numeric_reference(character, reference)));
  }
}

// Returns how many characters of the text were written.
std::size_t write_html(Writer& writer, const Sentence& sentence) {
  writer.put("<p>");
  const std::u32string characters = writer.utf8 ? sentence_characters(sentence) : U"";
  std::size_t i = 0;
  for (; i < sentence.text.size() && writer.has_room(); ++i) {
    if (writer.utf8) {
      put_html_character(writer, characters[i]);
    } else {
      put_html_unit(writer, sentence.text[i]);
    }
  }
  if (i < sentence.text.size()) writer.cut = true;
  writer.put("</p>");
  return i;
}

void write_sentence(Writer& writer, const Sentence& sentence, int32_t sentence_relevance,
                    const OutputOptions& options) {
  const std::size_t length =
      options.html_output == 1 ? write_html(writer, sentence) : write_plain(writer, sentence);
  if (writer.printed != nullptr) writer.printed->push_back({&sentence, sentence_relevance, length});
}

// How many nodes of the whole rank list reach the threshold, and how many chosen
// Sentences it keeps out.
void count_threshold(const Document& input, int32_t lo, int32_t q, int32_t min_relevance,
                     OutputReport& report) {
  for (const RankNode* node = input.rank_list.get(); node != nullptr; node = node->next.get()) {
    const Sentence& sentence = *node->sentence;
    if (relevance(sentence.score, lo, q) >= min_relevance) {
      ++report.reaching;
    } else if (sentence.chosen) {
      ++report.chosen_below;
    }
  }
}

// Best first, each Sentence at or above the threshold with its relevance line. The
// room is checked where a node has something to write; once it is gone nothing more
// is written.
int32_t write_ranked(const Document& input, const Document& ref, const OutputOptions& options,
                     Writer& writer, OutputReport& report) {
  const int32_t lo = ref.min_score;
  const int32_t q = ref.max_score;
  const RankNode* best = input.rank_list.get();
  if (best == nullptr) return -1;
  report.best_relevance = relevance(best->sentence->score, lo, q);
  report.document_relevance = relevance(input.score, ref.score, q);
  if (report.best_relevance < options.min_relevance ||
      report.document_relevance < options.min_doc_relevance) {
    return -1;
  }
  count_threshold(input, lo, q, options.min_relevance, report);
  const bool relevance_lines = options.quiet != 1 && options.html_output != 1;
  int32_t printed = 0;
  int32_t previous_score = 0;
  for (const RankNode* node = best; node != nullptr && printed < options.n;
       node = node->next.get()) {
    const Sentence& sentence = *node->sentence;
    const int32_t sentence_relevance = relevance(sentence.score, lo, q);
    if (sentence_relevance < options.min_relevance) continue;
    const bool fits = fits_sentence_len(sentence.text.size());
    const bool prints = sentence.score != previous_score && fits && sentence.chosen;
    if ((relevance_lines || prints) && !writer.has_room()) {
      writer.cut = true;
      break;
    }
    if (!fits) ++report.too_long;
    if (relevance_lines) {
      char line[24];
      std::snprintf(line, sizeof line, "%d %%\n", sentence_relevance);
      writer.put(line);
    }
    if (prints) {
      write_sentence(writer, sentence, sentence_relevance, options);
      ++printed;
    }
    previous_score = sentence.score;
  }
  return 0;
}

void write_in_document_order(const Document& input, const Document& ref,
                             const OutputOptions& options, Writer& writer) {
  for (const Sentence* s = input.sentences.get(); s != nullptr; s = s->next.get()) {
    if (!s->chosen || !fits_sentence_len(s->text.size())) continue;
    if (!writer.has_room()) {
      writer.cut = true;
      return;
    }
    write_sentence(writer, *s, relevance(s->score, ref.min_score, ref.max_score), options);
  }
}

void drop_final_separator(Writer& writer) {
  OutputBuffer& out = writer.out;
  if (out.length >= 2 && out.data[out.length - 2] == '\n' && out.data[out.length - 1] == '\n') {
    out.length -= 2;
    writer.written -= 2;
    out.data[out.length] = '\0';
  }
}

}  // namespace

int32_t write_summary(const Document& input, const Document& ref, const OutputOptions& options,
                      OutputBuffer& out, int32_t out_size, OutputReport* report,
                      std::vector<PrintedSentence>* printed) {
  Writer writer{out, character_budget(out, out_size, options.utf8), options.utf8, printed};
  OutputReport found;
  int32_t result = 0;
  if (options.original_order == 1) {
    write_in_document_order(input, ref, options, writer);
  } else {
    result = write_ranked(input, ref, options, writer, found);
  }
  if (result == 0 && options.html_output != 1) drop_final_separator(writer);
  found.cut = writer.cut;
  if (report != nullptr) *report = found;
  return result;
}

}  // namespace varneth
