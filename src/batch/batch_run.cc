// SPDX-License-Identifier: MIT
#include "batch/batch_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "batch/ordered_window.h"
#include "batch/progress_line.h"
#include "batch/summary_render.h"

namespace varneth::batch {
namespace {

// Documents in flight for each worker: enough that a slow document, or a thread the
// machine runs late, does not hold the others back; few enough that memory stays small.
constexpr std::size_t WINDOW_PER_JOB = 16;
// Paths handed to the window at once.
constexpr std::size_t READ_BATCH = 16;

struct SummaryFree {
  void operator()(varneth_summary* summary) const { varneth_summary_free(summary); }
};

Rendered summarise(const BatchOptions& options, const WalkEntry& entry) {
  if (!entry.error.empty()) {
    return options.json ? render_json_failure(entry.path, entry.error)
                        : render_text_failure(entry.error);
  }
  const std::unique_ptr<varneth_summary, SummaryFree> summary(
      varneth_summarize_file(entry.path.c_str(), options.summary.get()));
  return options.json ? render_json(entry.path, summary.get()) : render_text(summary.get());
}

// The paths go into the window a few at a time, and at once whenever the list may make
// the reader wait.
void read_paths(PathSource& source, OrderedWindow& window) {
  std::vector<WalkEntry> batch;
  const auto flush = [&] {
    window.add(batch);
    batch.clear();
  };
  source.before_waiting(flush);
  for (WalkEntry entry; source.next(entry);) {
    batch.push_back(std::move(entry));
    if (batch.size() == READ_BATCH) flush();
  }
  flush();
  window.close();
}

void work(const BatchOptions& options, OrderedWindow& window) {
  for (std::optional<Task> task = window.take(); task;) {
    task = window.finish_and_take(task->index, summarise(options, task->entry));
  }
}

// Prints the results in order; with several documents in text, each under a header
// "==> PATH <==" and after an empty line, as head(1) does.
class Printer {
 public:
  Printer(const BatchOptions& options, OrderedWindow& window)
      : options_(options), window_(window) {}

  // Text output and the default progress line depend on whether there are several
  // documents, which may be known only from the second path on; JSON Lines without
  // them print the first result at once, so that a host may send one path at a time.
  bool print_all() {
    const bool terminal = isatty(STDERR_FILENO) == 1;
    const bool count_matters = !options_.json || (!options_.progress && terminal);
    const bool several = count_matters && window_.several();
    headers_ = several && !options_.json;
    ProgressLine progress(options_.progress.value_or(several && terminal));
    const bool stdout_shared = isatty(STDOUT_FILENO) == 1;
    bool all_ok = true;
    std::size_t done = 0;
    std::vector<Finished> results;
    std::size_t added = 0;
    bool complete = false;
    while (window_.next_results(results, added, complete)) {
      for (const Finished& finished : results) {
        if (stdout_shared || !finished.result.err.empty()) progress.clear();
        all_ok = print(finished) && all_ok;
        progress.update(++done, added, complete);
      }
    }
    progress.clear();
    if (write_error_ != 0) {
      std::fprintf(stderr, "varneth: cannot write the output: %s\n", std::strerror(write_error_));
    }
    return all_ok && write_error_ == 0;
  }

 private:
  bool print(const Finished& finished) {
    const Rendered& result = finished.result;
    if (headers_ && (result.ok || !result.out.empty())) {
      std::printf("%s==> %s <==\n", first_ ? "" : "\n", finished.path.c_str());
      first_ = false;
    }
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    // Each result goes out whole at once, so that a reader of a pipe sees it while
    // the next documents are still summarised.
    if (std::fflush(stdout) != 0 && write_error_ == 0) write_error_ = errno;
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    return result.ok;
  }

  const BatchOptions& options_;
  OrderedWindow& window_;
  bool headers_ = false;
  bool first_ = true;
  int write_error_ = 0;  // the first error of standard output
};

}  // namespace

int run_batch(const BatchOptions& options, PathSource& source) {
  OrderedWindow window(WINDOW_PER_JOB * static_cast<std::size_t>(options.jobs));
  std::thread reader(read_paths, std::ref(source), std::ref(window));
  std::vector<std::thread> workers;
  for (int i = 0; i < options.jobs; ++i) {
    workers.emplace_back(work, std::cref(options), std::ref(window));
  }
  const bool printed = Printer(options, window).print_all();
  reader.join();
  for (std::thread& worker : workers) worker.join();
  if (!source.read_error().empty()) {
    std::fprintf(stderr, "varneth: %s\n", source.read_error().c_str());
  }
  return printed && source.read_error().empty() ? EXIT_ALL_SUMMARISED : EXIT_SOME_FAILED;
}

}  // namespace varneth::batch
