// SPDX-License-Identifier: MIT
// The reference of an options object, read and weighed once for each engine that
// uses it: the first summary of an engine prepares it, and the others of that engine
// wait for it and share it.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "installation/installation.h"
#include "reader/converter_control.h"
#include "summary/pipeline.h"

namespace varneth {

class ReferenceCache {
 public:
  using Prepare = std::function<PreparedReference()>;

  // The reference prepared for the engine whose installation is `engine`: made by
  // `prepare` at the first call for that engine. A cancelled preparation is handed to
  // its caller alone and not kept, so that the next call prepares it again; a caller
  // whose `control` is cancelled while another one prepares it stops waiting.
  std::shared_ptr<const PreparedReference> get(const std::shared_ptr<const Installation>& engine,
                                               const ConversionControl& control,
                                               const Prepare& prepare);
  // Forgets every reference, once no summary uses them.
  void clear();

 private:
  struct Slot {
    std::mutex mutex;
    std::condition_variable done;  // a preparation ended
    bool preparing = false;
    std::shared_ptr<const PreparedReference> prepared;
  };
  struct Entry {
    std::weak_ptr<const Installation> engine;  // known by its owner, also once closed
    std::shared_ptr<Slot> slot;
  };

  std::shared_ptr<Slot> slot_for(const std::shared_ptr<const Installation>& engine);

  std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace varneth
