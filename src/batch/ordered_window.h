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

  // The reader's side: adds the next document; when the window is full, first waits
  // until half of it is free.
  void add(WalkEntry entry);
  // No more documents will be added.
  void close();

  // A worker's side: the next document nobody has taken; nothing once the window is
  // closed and every document taken.
  std::optional<Task> take();
  // The result of the document `index`.
  void finish(std::size_t index, Rendered result);

  // The printer's side: the result of the next document in input order, once it is
  // there; nothing at the end.
  std::optional<Finished> next_result();
  // Waits until more than one document was added or the window was closed; true when
  // more than one was.
  bool several();
  // How many documents were added so far, and whether that is all of them.
  std::size_t added(bool& closed);

 private:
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
};

}  // namespace varneth::batch
