// SPDX-License-Identifier: MIT
#include "batch/ordered_window.h"

namespace varneth::batch {

// At least 2, because several() waits for a second document. With a capacity of 1 the reader would
// wait for the first one to be printed while the printer sat in several() waiting for the second.
OrderedWindow::OrderedWindow(std::size_t capacity) : capacity_(capacity < 2 ? 2 : capacity) {}

// A full window lets the reader go on only once half of it is free again, and each side
// wakes another only when that one waits: so that a busy or shared machine does not
// hand every single document from thread to thread.
bool OrderedWindow::add(std::vector<WalkEntry>& entries) {
  std::unique_lock lock(mutex_);
  for (WalkEntry& entry : entries) {
    if (slots_.size() >= capacity_) {
      // Documents pushed earlier in this call have not been announced yet. Without this wake-up
      // idle workers could sleep on while the reader waits for room that only their results can
      // make. With a capacity of 8 the reader resumes at 4 slots or fewer.
      if (idle_workers_ > 0) work_.notify_all();
      reader_waits_ = true;
      room_.wait(lock, [&] { return slots_.size() <= capacity_ / 2 || cancelled_; });
      reader_waits_ = false;
    }
    if (cancelled_) return false;
    slots_.push_back({std::move(entry), std::nullopt});
  }
  if (idle_workers_ > 0) work_.notify_all();
  // This wakes a printer waiting in several(). One waiting in next_results() shares the condition
  // variable, finds its own condition still false and sleeps again.
  if (first_ + slots_.size() >= 2) result_.notify_one();
  return !cancelled_;
}

void OrderedWindow::close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  work_.notify_all();
  result_.notify_all();
}

void OrderedWindow::cancel() {
  const std::lock_guard lock(mutex_);
  cancelled_ = true;
  room_.notify_all();
  work_.notify_all();
  result_.notify_all();
}

std::optional<Task> OrderedWindow::take() {
  std::unique_lock lock(mutex_);
  return take_locked(lock);
}

std::optional<Task> OrderedWindow::finish_and_take(std::size_t index, Rendered result) {
  std::unique_lock lock(mutex_);
  // `index` must come from an earlier take and be given back once. Its slot is still there, since
  // next_results() removes only slots that hold a result: with `first_` at 10, document 12 is in
  // slots_[2].
  slots_[index - first_].result = std::move(result);
  // A result behind an unfinished document cannot be printed yet, so only the front one wakes the
  // printer.
  if (index == first_) result_.notify_one();
  return take_locked(lock);
}

std::optional<Task> OrderedWindow::take_locked(std::unique_lock<std::mutex>& lock) {
  ++idle_workers_;
  // `taken_` equal to `first_ + slots_.size()` means that every document added so far is taken.
  // After close() the remaining ones are still handed out; after cancel() none is.
  work_.wait(lock, [&] { return taken_ < first_ + slots_.size() || closed_ || cancelled_; });
  --idle_workers_;
  if (taken_ == first_ + slots_.size() || cancelled_) return std::nullopt;
  const std::size_t index = taken_++;
  // The entry is copied, not moved, because next_results() later takes the path from the slot.
  return Task{index, slots_[index - first_].entry};
}

bool OrderedWindow::next_results(std::vector<Finished>& results, std::size_t& added, bool& closed) {
  results.clear();
  std::unique_lock lock(mutex_);
  result_.wait(lock, [&] {
    return (!slots_.empty() && slots_.front().result) || (closed_ && slots_.empty()) || cancelled_;
  });
  if (cancelled_) return false;
  while (!slots_.empty() && slots_.front().result) {
    results.push_back({std::move(slots_.front().entry.path), std::move(*slots_.front().result)});
    slots_.pop_front();
    ++first_;
  }
  // The same half-empty mark as in add(); waking the reader earlier would only send it back to
  // sleep.
  if (reader_waits_ && slots_.size() <= capacity_ / 2) room_.notify_one();
  added = first_ + slots_.size();
  closed = closed_;
  return !results.empty();
}

bool OrderedWindow::several() {
  std::unique_lock lock(mutex_);
  result_.wait(lock, [&] { return first_ + slots_.size() > 1 || closed_ || cancelled_; });
  // The sum counts every document ever added, so it stays right after the printer has removed
  // some.
  return first_ + slots_.size() > 1;
}

}  // namespace varneth::batch
