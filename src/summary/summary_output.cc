#include "summary/summary_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "stats/char_table.h"

namespace varneth {
namespace {

// Room kept free behind every check: the longest write that can follow one (a
// relevance line and a separator, or an entity and "</p>") and the terminator.
constexpr int32_t OUTPUT_RESERVE = 21;
constexpr int32_t NO_SPREAD = 1000000;  // relevance when the anchors coincide

struct Writer {
  OutputBuffer& out;
  int32_t out_size;
  bool cut = false;  // something was left unwritten for want of room

  int32_t remaining() const { return out_size - out.length; }
  bool has_room() const { return remaining() >= OUTPUT_RESERVE; }
  void put(const char* bytes, std::size_t count) {
    std::memcpy(out.data + out.length, bytes, count);
    out.length += static_cast<int32_t>(count);
    out.data[out.length] = '\0';
  }
  void put(const char* text) { put(text, std::strlen(text)); }
};

// Relevance in percent of `x` on the scale from `q` (0) to `lo` (100).
int32_t relevance(int32_t x, int32_t lo, int32_t q) {
  const int64_t spread = int64_t{lo} - q;
  if (spread == 0) return NO_SPREAD;
  return static_cast<int32_t>((int64_t{x} - q) * 100 / spread);
}

// The bytes of the text, each written while the reserve remains: as many as leave
// OUTPUT_RESERVE - 1 bytes, in one copy.
void write_plain(Writer& writer, const Sentence& sentence) {
  const auto room = static_cast<std::size_t>(std::max(writer.remaining() - OUTPUT_RESERVE + 1, 0));
  const std::size_t count = std::min(sentence.text.size(), room);
  writer.put(sentence.text.data(), count);
  if (count < sentence.text.size()) writer.cut = true;
  writer.put("\n\n");
}

void write_html(Writer& writer, const Sentence& sentence) {
  writer.put("<p>");
  std::size_t i = 0;
  for (; i < sentence.text.size() && writer.has_room(); ++i) {
    const char* name = char_table[static_cast<unsigned char>(sentence.text[i])].entity_name;
    if (name[0] == '\0') {
      writer.put(&sentence.text[i], 1);
      continue;
    }
    writer.put("&");
    writer.put(name);
    writer.put(";");
  }
  if (i < sentence.text.size()) writer.cut = true;
  writer.put("</p>");
}

void write_sentence(Writer& writer, const Sentence& sentence, const OutputOptions& options) {
  if (options.html_output == 1) {
    write_html(writer, sentence);
  } else {
    write_plain(writer, sentence);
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
  const bool relevance_lines = options.quiet != 1 && options.html_output != 1;
  int32_t printed = 0;
  int32_t previous_score = 0;
  for (const RankNode* node = best; node != nullptr && printed < options.n;
       node = node->next.get()) {
    const Sentence& sentence = *node->sentence;
    const int32_t sentence_relevance = relevance(sentence.score, lo, q);
    if (sentence_relevance < options.min_relevance) continue;
    const bool prints = sentence.score != previous_score &&
                        fits_sentence_len(sentence.text.size()) && sentence.chosen;
    if ((relevance_lines || prints) && !writer.has_room()) {
      writer.cut = true;
      break;
    }
    if (relevance_lines) {
      char line[24];
      std::snprintf(line, sizeof line, "%d %%\n", sentence_relevance);
      writer.put(line);
    }
    if (prints) {
      write_sentence(writer, sentence, options);
      ++printed;
    }
    previous_score = sentence.score;
  }
  return 0;
}

void write_in_document_order(const Document& input, const OutputOptions& options, Writer& writer) {
  for (const Sentence* s = input.sentences.get(); s != nullptr; s = s->next.get()) {
    if (!s->chosen || !fits_sentence_len(s->text.size())) continue;
    if (!writer.has_room()) {
      writer.cut = true;
      return;
    }
    write_sentence(writer, *s, options);
  }
}

void drop_final_separator(Writer& writer) {
  OutputBuffer& out = writer.out;
  if (out.length >= 2 && out.data[out.length - 2] == '\n' && out.data[out.length - 1] == '\n') {
    out.length -= 2;
    out.data[out.length] = '\0';
  }
}

}  // namespace

int32_t write_summary(const Document& input, const Document& ref, const OutputOptions& options,
                      OutputBuffer& out, int32_t out_size, OutputReport* report) {
  Writer writer{out, out_size};
  OutputReport found;
  int32_t result = 0;
  if (options.original_order == 1) {
    write_in_document_order(input, options, writer);
  } else {
    result = write_ranked(input, ref, options, writer, found);
  }
  if (result == 0 && options.html_output != 1) drop_final_separator(writer);
  found.cut = writer.cut;
  if (report != nullptr) *report = found;
  return result;
}

}  // namespace varneth
