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
  writer.put(sentence.text.data(), std::min(sentence.text.size(), room));
  writer.put("\n\n");
}

void write_html(Writer& writer, const Sentence& sentence) {
  writer.put("<p>");
  for (std::size_t i = 0; i < sentence.text.size() && writer.has_room(); ++i) {
    const char* name = char_table[static_cast<unsigned char>(sentence.text[i])].entity_name;
    if (name[0] == '\0') {
      writer.put(&sentence.text[i], 1);
      continue;
    }
    writer.put("&");
    writer.put(name);
    writer.put(";");
  }
  writer.put("</p>");
}

void write_sentence(Writer& writer, const Sentence& sentence, const OutputOptions& options) {
  if (options.html_output == 1) {
    write_html(writer, sentence);
  } else {
    write_plain(writer, sentence);
  }
}

// Best first, each Sentence at or above the threshold with its relevance line.
int32_t write_ranked(const Document& input, const Document& ref, const OutputOptions& options,
                     Writer& writer) {
  const int32_t lo = ref.min_score;
  const int32_t q = ref.max_score;
  const RankNode* best = input.rank_list.get();
  const int32_t document_relevance = relevance(input.score, ref.score, q);
  if (best == nullptr || relevance(best->sentence->score, lo, q) < options.min_relevance ||
      document_relevance < options.min_doc_relevance) {
    return -1;
  }
  int32_t printed = 0;
  int32_t previous_score = 0;
  for (const RankNode* node = best; node != nullptr && printed < options.n && writer.has_room();
       node = node->next.get()) {
    const Sentence& sentence = *node->sentence;
    const int32_t sentence_relevance = relevance(sentence.score, lo, q);
    if (sentence_relevance < options.min_relevance) continue;
    if (options.quiet != 1 && options.html_output != 1) {
      char line[24];
      std::snprintf(line, sizeof line, "%d %%\n", sentence_relevance);
      writer.put(line);
    }
    if (sentence.score != previous_score && fits_sentence_len(sentence.text.size()) &&
        sentence.chosen) {
      write_sentence(writer, sentence, options);
      ++printed;
    }
    previous_score = sentence.score;
  }
  return 0;
}

void write_in_document_order(const Document& input, const OutputOptions& options, Writer& writer) {
  for (const Sentence* s = input.sentences.get(); s != nullptr && writer.has_room();
       s = s->next.get()) {
    if (s->chosen && fits_sentence_len(s->text.size())) write_sentence(writer, *s, options);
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
                      OutputBuffer& out, int32_t out_size) {
  Writer writer{out, out_size};
  if (options.original_order == 1) {
    write_in_document_order(input, options, writer);
  } else if (write_ranked(input, ref, options, writer) != 0) {
    return -1;
  }
  if (options.html_output != 1) drop_final_separator(writer);
  return 0;
}

}  // namespace varneth
