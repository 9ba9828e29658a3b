// SPDX-License-Identifier: MIT
#include "batch/batch_run.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "batch/conversion_gate.h"
#include "batch/document_names.h"
#include "batch/library_options.h"
#include "batch/ordered_window.h"
#include "batch/printable_text.h"
#include "batch/progress_line.h"
#include "batch/run_stop.h"
#include "batch/standard_input.h"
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
using SummaryPtr = std::unique_ptr<varneth_summary, SummaryFree>;

struct EngineClose {
  void operator()(varneth_engine* engine) const { varneth_engine_close(engine); }
};
struct JobFree {
  void operator()(varneth_job* job) const { varneth_job_free(job); }
};
using JobPtr = std::unique_ptr<varneth_job, JobFree>;

// What every worker shares.
struct Shared {
  const BatchOptions& options;
  const varneth_options* summary;
  OrderedWindow& window;
  ConversionGate& gate;
};

void print_diagnostic(const std::string& text) {
  std::fprintf(stderr, "varneth: %s\n", one_line(text).c_str());
}

Rendered render_failure(const BatchOptions& options, const WalkEntry& entry,
                        const std::string& error) {
  return options.json ? render_json_failure(entry.path, error) : render_text_failure(error);
}

SummaryPtr summarise_standard_input(const Shared& shared, varneth_job* job, std::string& error) {
  std::string data;
  if (!read_standard_input(data, error)) return nullptr;
  const std::string extension = "." + shared.options.input_type;
  return SummaryPtr(varneth_job_summarize_buffer(job, data.data(), data.size(), extension.c_str(),
                                                 shared.summary));
}

Rendered summarise(const Shared& shared, varneth_job* job, const WalkEntry& entry) {
  const BatchOptions& options = shared.options;
  if (!entry.error.empty()) return render_failure(options, entry, entry.error);
  const bool converted = entry.standard_input
                             ? options.input_type == "pdf" || options.input_type == "doc"
                             : needs_converter(entry.path);
  const ConversionTurn turn(shared.gate, converted);
  if (turn.refused()) return render_failure(options, entry, entry.path + ": not converted");
  std::string error;
  const SummaryPtr summary =
      entry.standard_input
          ? summarise_standard_input(shared, job, error)
          : SummaryPtr(varneth_job_summarize_file(job, entry.path.c_str(), shared.summary));
  if (!summary && !error.empty()) return render_failure(options, entry, error);
  return options.json ? render_json(entry.path, summary.get())
                      : render_text(summary.get(), !options.quiet);
}

// The paths go into the window a few at a time, and at once whenever the list may make
// the reader wait.
void read_paths(PathSource& source, OrderedWindow& window, std::atomic<bool>& done) {
  std::vector<WalkEntry> batch;
  bool open = true;
  const auto flush = [&] {
    open = window.add(batch) && open;
    batch.clear();
  };
  source.before_waiting(flush);
  for (WalkEntry entry; open && source.next(entry);) {
    batch.push_back(std::move(entry));
    if (batch.size() == READ_BATCH) flush();
  }
  flush();
  window.close();
  done = true;
}

void work(const Shared& shared, varneth_job* job) {
  for (std::optional<Task> task = shared.window.take(); task;) {
    task = shared.window.finish_and_take(task->index, summarise(shared, job, task->entry));
  }
}

// Waits for the run's stop, or its end; a stop wakes every side of the window and
// every worker waiting for a conversion.
void watch_for_stop(OrderedWindow& window, ConversionGate& gate) {
  pollfd stop{stop_descriptor(), POLLIN, 0};
  while (poll(&stop, 1, -1) < 0 && errno == EINTR) {
  }
  if (run_stopped()) {
    window.cancel();
    gate.cancel();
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
  // Once standard output has failed, the run is stopped.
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
    while (write_error_ == 0 && window_.next_results(results, added, complete)) {
      for (const Finished& finished : results) {
        if (stdout_shared || !finished.result.err.empty()) progress.clear();
        all_ok = print(finished) && all_ok;
        if (write_error_ != 0) break;
        progress.update(++done, added, complete);
      }
    }
    progress.clear();
    // A reader that went away (SIGPIPE) ends the run silently, as the signal does.
    if (write_error_ != 0 && stop_signal() == 0) {
      print_diagnostic(std::string("cannot write the output: ") + std::strerror(write_error_));
    }
    return all_ok && write_error_ == 0;
  }

 private:
  bool print(const Finished& finished) {
    const Rendered& result = finished.result;
    if (headers_ && (result.ok || !result.out.empty())) {
      std::printf("%s==> %s <==\n", first_ ? "" : "\n", one_line(finished.path).c_str());
      first_ = false;
    }
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    // Each result goes out whole at once, so that a reader of a pipe sees it while
    // the next documents are still summarised.
    if (std::fflush(stdout) != 0 && write_error_ == 0) {
      write_error_ = errno;
      stop_run();
    }
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    return result.ok;
  }

  const BatchOptions& options_;
  OrderedWindow& window_;
  bool headers_ = false;
  bool first_ = true;
  int write_error_ = 0;  // the first error of standard output
};

// Not more jobs than documents, when their number is known.
int job_count(const BatchOptions& options, const PathSource& source) {
  if (static_cast<std::size_t>(options.jobs) <= options.paths.size()) return options.jobs;
  const std::optional<std::size_t> documents = source.known_count();
  if (!documents) return options.jobs;
  return static_cast<int>(std::clamp<std::size_t>(*documents, 1, options.jobs));
}

// The jobs, one for each worker; fewer when the library has no memory for more.
std::vector<JobPtr> make_jobs(varneth_engine* engine, int count) {
  std::vector<JobPtr> jobs;
  for (int i = 0; i < count; ++i) {
    JobPtr job(varneth_job_new(engine));
    if (!job) break;
    register_job(jobs.size(), job.get());
    jobs.push_back(std::move(job));
  }
  return jobs;
}

void free_jobs(std::vector<JobPtr>& jobs) {
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    unregister_job(i);
    jobs[i].reset();
  }
}

// Starts a worker for each job while threads can be started; the error of the first
// that could not be, if any.
std::vector<std::thread> start_workers(const Shared& shared, const std::vector<JobPtr>& jobs,
                                       std::string& error) {
  std::vector<std::thread> workers;
  try {
    for (const JobPtr& job : jobs) workers.emplace_back(work, std::cref(shared), job.get());
  } catch (const std::system_error& failure) {
    error = failure.code().message();
  }
  return workers;
}

void join_all(std::vector<std::thread>& threads) {
  for (std::thread& thread : threads) thread.join();
}

// The run's threads besides the printer's.
struct Threads {
  std::thread watcher;
  std::thread reader;
  std::atomic<bool> reader_done{false};
  std::vector<std::thread> workers;
};

// After a stop: every worker has ended and so has its job's call. A signal ends the
// process as it would have at once; a failed output ends it with EXIT_SOME_FAILED
// without waiting for the reader, which may wait for a list that never ends.
[[noreturn]] void end_stopped_run(Threads& threads) {
  if (threads.watcher.joinable()) threads.watcher.join();  // a stop has woken it
  if (threads.reader.joinable() && threads.reader_done) {
    threads.reader.join();
  } else if (threads.reader.joinable()) {
    threads.reader.detach();
  }
  std::fflush(stderr);
  if (stop_signal() != 0) die_of(stop_signal());
  _exit(EXIT_SOME_FAILED);
}

struct Engine {
  std::unique_ptr<varneth_engine, EngineClose> engine;
  OptionsPtr summary;
};

// The engine and the options; nothing, after saying why, when either cannot be had.
std::optional<Engine> open_engine(const BatchOptions& options) {
  Engine opened{std::unique_ptr<varneth_engine, EngineClose>(varneth_engine_open(nullptr)), {}};
  if (!opened.engine || varneth_engine_status(opened.engine.get()) != VARNETH_OK) {
    print_diagnostic(opened.engine ? varneth_engine_error(opened.engine.get())
                                   : varneth_status_name(VARNETH_ERROR_MEMORY));
    return std::nullopt;
  }
  std::string error;
  opened.summary = library_options(options.summary, error);
  if (!opened.summary) {
    print_diagnostic(error);
    return std::nullopt;
  }
  return opened;
}

// Starts the watcher and the reader first, as the workers may take all the room there
// is, then a worker for each job while threads can be started. False, after saying
// why, when not even one worker could be; the process then ends with EXIT_USAGE.
bool start_threads(const Shared& shared, PathSource& source, const std::vector<JobPtr>& jobs,
                   Threads& threads) {
  std::string error;
  try {
    threads.watcher = std::thread(watch_for_stop, std::ref(shared.window), std::ref(shared.gate));
    threads.reader = std::thread(read_paths, std::ref(source), std::ref(shared.window),
                                 std::ref(threads.reader_done));
  } catch (const std::system_error& failure) {
    error = failure.code().message();
  }
  if (threads.reader.joinable()) threads.workers = start_workers(shared, jobs, error);
  if (threads.workers.empty()) {
    print_diagnostic("cannot start the jobs: " +
                     (error.empty() ? varneth_status_name(VARNETH_ERROR_MEMORY) : error));
    return false;
  }
  if (threads.workers.size() < jobs.size()) {
    print_diagnostic("only " + std::to_string(threads.workers.size()) + " of " +
                     std::to_string(jobs.size()) + " jobs could be started: " + error);
  }
  return true;
}

}  // namespace

int run_batch(const BatchOptions& options, PathSource& source) {
  const std::optional<Engine> engine = open_engine(options);
  if (!engine) return EXIT_SOME_FAILED;
  if (!catch_stop_signals()) {
    print_diagnostic(std::string("cannot watch for signals: ") + std::strerror(errno));
    return EXIT_USAGE;
  }
  std::vector<JobPtr> jobs = make_jobs(engine->engine.get(), job_count(options, source));
  OrderedWindow window(WINDOW_PER_JOB * jobs.size());
  ConversionGate gate(options.conversions);
  const Shared shared{options, engine->summary.get(), window, gate};
  Threads threads;
  if (!start_threads(shared, source, jobs, threads)) {
    // The reader may wait for a list that never ends: the process ends without it.
    std::fflush(stderr);
    _exit(EXIT_USAGE);
  }
  const bool printed = Printer(options, window).print_all();
  join_all(threads.workers);
  if (run_stopped()) end_stopped_run(threads);
  threads.reader.join();
  end_stop_watch();
  threads.watcher.join();
  free_jobs(jobs);
  if (stop_signal() != 0) end_stopped_run(threads);
  if (!source.read_error().empty()) print_diagnostic(source.read_error());
  return printed && source.read_error().empty() ? EXIT_ALL_SUMMARISED : EXIT_SOME_FAILED;
}

}  // namespace varneth::batch
