// SPDX-License-Identifier: MIT
#include "library/reference_cache.h"

#include <algorithm>
#include <chrono>

namespace varneth {
namespace {

// How often a caller that waits for another one's preparation looks whether its own
// job was cancelled.
constexpr std::chrono::milliseconds WAIT_STEP{10};

}  // namespace

std::shared_ptr<ReferenceCache::Slot> ReferenceCache::slot_for(
    const std::shared_ptr<const Installation>& engine) {
  const std::lock_guard lock(mutex_);
  // The references of engines that were closed go.
  std::erase_if(entries_, [](const Entry& entry) { return entry.engine.expired(); });
  for (const Entry& entry : entries_) {
    if (!entry.engine.owner_before(engine) && !engine.owner_before(entry.engine)) {
      return entry.slot;
    }
  }
  entries_.push_back({engine, std::make_shared<Slot>()});
  return entries_.back().slot;
}

std::shared_ptr<const PreparedReference> ReferenceCache::get(
    const std::shared_ptr<const Installation>& engine, const ConversionControl& control,
    const Prepare& prepare) {
  const std::shared_ptr<Slot> slot = slot_for(engine);
  std::unique_lock lock(slot->mutex);
  while (slot->prepared == nullptr && slot->preparing) {
    slot->done.wait_for(lock, WAIT_STEP);
    if (control.cancelled()) {
      auto cancelled = std::make_shared<PreparedReference>();
      record_failure(&cancelled->diagnostics, FailureKind::cancelled,
                     "the reference was being read when the job was cancelled");
      return cancelled;
    }
  }
  if (slot->prepared != nullptr) return slot->prepared;
  // Prepared without the lock, so that a waiter can look at its own cancel meanwhile.
  slot->preparing = true;
  lock.unlock();
  std::shared_ptr<const PreparedReference> prepared;
  try {
    prepared = std::make_shared<const PreparedReference>(prepare());
  } catch (...) {
    lock.lock();
    slot->preparing = false;
    slot->done.notify_all();
    throw;
  }
  lock.lock();
  slot->preparing = false;
  if (prepared->diagnostics.kind != FailureKind::cancelled) slot->prepared = prepared;
  slot->done.notify_all();
  return prepared;
}

void ReferenceCache::clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace varneth
