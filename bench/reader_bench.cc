// SPDX-License-Identifier: MIT
// Reading speed of the HTML and plain-text readers on large generated documents.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "generated_file.h"
#include "reader/html_reader.h"
#include "reader/text_reader.h"

namespace {

// About `bytes` bytes of article markup: paragraphs, links, entities, a script.
std::string article_html(std::size_t bytes) {
  const std::string block =
      "<h2>Abschnitt</h2>\n<p>Die Stadtwerke erh&ouml;hen zum 1. Januar die Preise, "
      "sagte Dr. M&uuml;ller am Montag.\nBetroffen sind rund 45.000 Haushalte!</p>\n"
      "<ul><li><a href=\"/a\">Erster Link</a></li> <li><a href=\"/b\">Zweiter</a></li></ul>\n"
      "<script>if (a < b) { go(); }</script><table><tr><td>Tarif</td><td>38,2 ct</td></tr>"
      "</table>\n";
  std::string html = "<html><head><title>Benchmark</title></head><body>\n";
  while (html.size() < bytes) html += block;
  return html + "</body></html>\n";
}

std::string article_text(std::size_t bytes) {
  const std::string block =
      "Die Stadtwerke erhoehen zum 1. Januar die Preise, sagte Dr. Mueller am Montag.\r\n"
      "Betroffen sind rund 45.000 Haushalte, d.h. fast alle Kunden!\r\n\r\n";
  std::string text;
  while (text.size() < bytes) text += block;
  return text;
}

// Reads the file once per iteration and reports the bytes and Sentences per second.
template <typename Read>
void read_repeatedly(benchmark::State& state, const std::string& path, std::size_t bytes,
                     Read read) {
  int32_t sentences = 0;
  for (auto _ : state) {
    auto document = std::make_unique<varneth::Document>();
    document->path = path;
    benchmark::DoNotOptimize(read(*document));
    sentences = document->sentence_count;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["sentences"] = sentences;
  state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(sentences),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}

// The documents stay below the readers' limit of boundaries, so they are read whole.
void BM_ReadHtml(benchmark::State& state) {
  const std::string html = article_html(static_cast<std::size_t>(state.range(0)));
  const GeneratedFile file(".htm", html);
  read_repeatedly(state, file.path(), html.size(),
                  [](varneth::Document& d) { return varneth::read_html(d); });
}
BENCHMARK(BM_ReadHtml)->Arg(16 << 10)->Arg(64 << 10);

void BM_ReadText(benchmark::State& state) {
  const std::string text = article_text(static_cast<std::size_t>(state.range(0)));
  const GeneratedFile file(".txt", text);
  read_repeatedly(state, file.path(), text.size(),
                  [](varneth::Document& d) { return varneth::read_text(d); });
}
BENCHMARK(BM_ReadText)->Arg(16 << 10)->Arg(64 << 10);

// One tag of 16 MiB: the reader consumes it without storing past its buffer.
void BM_ReadHugeTag(benchmark::State& state) {
  const std::string html = "Text <p " + std::string(16 << 20, 'x') + ">Ende hier";
  const GeneratedFile file(".htm", html);
  read_repeatedly(state, file.path(), html.size(),
                  [](varneth::Document& d) { return varneth::read_html(d); });
}
BENCHMARK(BM_ReadHugeTag);

}  // namespace
