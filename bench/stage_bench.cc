// SPDX-License-Identifier: MIT
// Time of each stage of a summary on the documents named on the command line (bench/run
// passes the limit-size documents): the reader, counting and normalising, the language
// choice, scoring, the rank list, selection and output, with the settings of "-n5" and
// no reference. A stage that changes the Document gets a fresh one, prepared up to it
// with the clock stopped; a stage that only rewrites its results runs on one Document.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "reader/document_reader.h"
#include "stats/bigram_histogram.h"
#include "stats/language_profile.h"
#include "stats/scoring.h"
#include "summary/selection.h"
#include "summary/summary_output.h"

namespace {

using varneth::Document;

constexpr int32_t BUDGET = 5;
constexpr int32_t OUT_SIZE = 64000;

// The pipeline's stages in their order; preparing up to one runs it and all before it.
enum class Stage { read, counted, weighted, scored, ranked, selected };

void score(Document& document) {
  varneth::score_sentences(document, document);
  varneth::score_document(document, document);
  varneth::score_document(document, document);
  varneth::score_sentences(document, document);
}

void rank(Document& document) {
  varneth::build_rank_list(document);
  varneth::set_quartile_score(document);
}

void run_stage(Document& document, Stage stage) {
  switch (stage) {
    case Stage::read:
      varneth::read_document(document, {}, "", 0);
      break;
    case Stage::counted:
      varneth::count_bigrams(document);
      varneth::normalize_profiles(document);
      break;
    case Stage::weighted:
      varneth::choose_language(document, varneth::GERMAN_PROFILE);
      break;
    case Stage::scored:
      score(document);
      break;
    case Stage::ranked:
      rank(document);
      break;
    case Stage::selected:
      varneth::select_sentences(document, BUDGET, 0);
      break;
  }
}

// A Document of the file at `path`, released one Sentence at a time.
struct BenchDocument {
  Document document{};

  explicit BenchDocument(const std::string& path) { document.path = path; }
  ~BenchDocument() { varneth::free_sentences(document); }
  BenchDocument(const BenchDocument&) = delete;
  BenchDocument& operator=(const BenchDocument&) = delete;

  // Runs every stage up to and including `last`.
  void prepare(Stage last) {
    for (int s = 0; s <= static_cast<int>(last); ++s) run_stage(document, static_cast<Stage>(s));
  }
};

// `stage` on a fresh Document each time, prepared up to the stage before it.
void BM_FreshStage(benchmark::State& state, const std::string& path, Stage stage) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto document = std::make_unique<BenchDocument>(path);
      if (stage != Stage::read) document->prepare(static_cast<Stage>(static_cast<int>(stage) - 1));
      state.ResumeTiming();
      run_stage(document->document, stage);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

// `stage` again and again on one Document prepared up to it.
void BM_RepeatedStage(benchmark::State& state, const std::string& path, Stage stage) {
  BenchDocument document(path);
  document.prepare(stage);
  for (auto _ : state) run_stage(document.document, stage);
}

// Selection on one ranked Document, its choice cleared with the clock stopped: the
// fill-up would otherwise count the Sentences of the run before.
void BM_Select(benchmark::State& state, const std::string& path) {
  BenchDocument document(path);
  document.prepare(Stage::ranked);
  for (auto _ : state) {
    state.PauseTiming();
    for (varneth::Sentence* s = document.document.sentences.get(); s != nullptr;
         s = s->next.get()) {
      s->chosen = 0;
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(varneth::select_sentences(document.document, BUDGET, 0));
  }
}

void BM_Output(benchmark::State& state, const std::string& path) {
  BenchDocument document(path);
  document.prepare(Stage::selected);
  std::vector<char> buffer(OUT_SIZE);
  const varneth::OutputOptions options{.n = BUDGET, .min_relevance = 50, .min_doc_relevance = 5};
  for (auto _ : state) {
    buffer[0] = '\0';
    varneth::OutputBuffer out{buffer.data(), 0, OUT_SIZE};
    varneth::write_summary(document.document, document.document, options, out, OUT_SIZE);
    benchmark::DoNotOptimize(out.length);
  }
}

void register_stages(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  auto add = [&](const char* stage, auto function, auto... arguments) {
    benchmark::RegisterBenchmark((std::string(stage) + "/" + name).c_str(), function, path,
                                 arguments...)
        ->Unit(benchmark::kMicrosecond);
  };
  add("Read", BM_FreshStage, Stage::read);
  add("CountAndNormalize", BM_FreshStage, Stage::counted);
  add("ChooseLanguage", BM_FreshStage, Stage::weighted);
  add("Score", BM_RepeatedStage, Stage::scored);
  add("RankList", BM_RepeatedStage, Stage::ranked);
  add("Select", BM_Select);
  add("Output", BM_Output);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: stage_bench [benchmark options] DOCUMENT...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) register_stages(argv[i]);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
