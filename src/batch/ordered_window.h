// SPDX-License-Identifier: MIT
// The documents in flight: a bounded window between the one thread that reads the
// paths, the workers that summarise them and the one thread that prints the results,
// which come out in the order the paths went in. A full window holds back the reader,
// so memory stays bounded however long the list is.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "batch/folder_walk.h"
#include "batch/summary_render.h"

namespace varneth::batch {

// A document taken by a worker: its number in the input, and what it is.
struct Task {
  std::size_t index;
  WalkEntry entry;
};

// A document's result for the printer: its path and what it gave.
struct Finished {
  std::string path;
  Rendered result;
};

class OrderedWindow {
 public:
  explicit OrderedWindow(std::size_t capacity);

  // The reader's side: adds the next documents in order; whenever the window is full,
  // first waits until half of it is free. False once cancelled.
  bool add(std::vector<WalkEntry>& entries);
  // No more documents will be added.
  void close();
  // The run stops: every side that waits wakes, the reader's documents are dropped,
  // no worker takes another document and the printer gets no more results.
  void cancel();

  // A worker's side: the next document nobody has taken; nothing once the window is
  // closed and every document taken.
  std::optional<Task> take();
  // Gives the result of the document `index`, then takes the next one as take() does.
  std::optional<Task> finish_and_take(std::size_t index, Rendered result);

  // The printer's side: waits for the result of the next document in input order, then
  // moves it and every result in order after it that is there into `results`; false,
  // with none, at the end. `added` is how many documents were added so far, `closed`
  // whether that is all of them.
  bool next_results(std::vector<Finished>& results, std::size_t& added, bool& closed);
  // Waits until more than one document was added or the window was closed; true when
  // more than one was.
  bool several();

 private:
  std::optional<Task> take_locked(std::unique_lock<std::mutex>& lock);

  struct Slot {
    WalkEntry entry;
    std::optional<Rendered> result;
  };

  std::mutex mutex_;
  std::condition_variable room_;    // the reader waits for it
  std::condition_variable work_;    // the workers wait for it
  std::condition_variable result_;  // the printer waits for it
  std::deque<Slot> slots_;          // from the next result to print on
  std::size_t capacity_;
  std::size_t first_ = 0;  // the input number of slots_.front()
  std::size_t taken_ = 0;  // the input number of the next document to take
  std::size_t idle_workers_ = 0;
  bool reader_waits_ = false;
  bool closed_ = false;
  bool cancelled_ = false;
};

}  // namespace varneth::batch
