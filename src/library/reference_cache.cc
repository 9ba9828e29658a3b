// SPDX-License-Identifier: MIT
#include "library/reference_cache.h"

#include <algorithm>

namespace varneth {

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
    const std::shared_ptr<const Installation>& engine, const Prepare& prepare) {
  const std::shared_ptr<Slot> slot = slot_for(engine);
  const std::lock_guard lock(slot->mutex);
  if (slot->prepared != nullptr) return slot->prepared;
  auto prepared = std::make_shared<const PreparedReference>(prepare());
  if (prepared->diagnostics.kind != FailureKind::cancelled) slot->prepared = prepared;
  return prepared;
}

void ReferenceCache::clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace varneth
