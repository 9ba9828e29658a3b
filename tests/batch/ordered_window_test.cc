// SPDX-License-Identifier: MIT
// The window between the reader, the workers and the printer: results in input order
// however the workers finish, and never more documents in flight than its capacity.
#include "batch/ordered_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace varneth::test {
namespace {

using batch::Finished;
using batch::OrderedWindow;
using batch::Rendered;
using batch::Task;
using batch::WalkEntry;

TEST(OrderedWindow, GivesResultsInInputOrderAndHoldsBackTheReader) {
  constexpr std::size_t COUNT = 2000;
  constexpr std::size_t CAPACITY = 12;
  OrderedWindow window(CAPACITY);
  // Adding needs its own thread: 2000 documents can't all enter a window of 12 until the loop
  // below takes results out.
  std::thread reader([&] {
    // Batches of every size up to more than the window holds.
    for (std::size_t i = 0, size = 1; i < COUNT; i += size, size = size % 29 + 1) {
      // Sizes run from 1 to 29 and start again at 1. A batch above 12 can't be in flight whole,
      // and std::min trims the last one: it begins at 1993 and has 7 documents instead of 23.
      std::vector<WalkEntry> batch;
      for (std::size_t j = i; j < std::min(i + size, COUNT); ++j)
        batch.push_back({std::to_string(j), ""});
      window.add(batch);
    }
    window.close();
  });
  std::vector<std::thread> workers;
  for (int w = 0; w < 8; ++w) {
    workers.emplace_back([&window, w] {
      for (std::optional<Task> task = window.take(); task;) {
        // Uneven work, so that later documents often finish first.
        if ((task->index + w) % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        // The arguments are read from the old task before the new one replaces it. Indexes 0, 3, 6
        // and so on report ok as false, so that a result paired with the wrong document shows.
        task = window.finish_and_take(
            task->index, Rendered{"out " + task->entry.path, "", task->index % 3 != 0});
      }
    });
  }
  std::size_t printed = 0, most_in_flight = 0;
  std::vector<Finished> results;
  std::size_t added = 0;
  bool closed = false;
  while (window.next_results(results, added, closed)) {
    for (const Finished& finished : results) {
      ASSERT_EQ(finished.path, std::to_string(printed));
      EXPECT_EQ(finished.result.out, "out " + finished.path);
      EXPECT_EQ(finished.result.ok, printed % 3 != 0);
      ++printed;
    }
    // printed already includes the results just received: with 20 added and 9 printed, 11 are in
    // flight.
    most_in_flight = std::max(most_in_flight, added - printed);
  }
  EXPECT_TRUE(closed);
  reader.join();
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(printed, COUNT);
  EXPECT_LE(most_in_flight, CAPACITY);
}

TEST(OrderedWindow, KnowsWhetherThereAreSeveralDocuments) {
  for (const std::size_t count : {0, 1, 2, 5}) {
    OrderedWindow window(4);
    std::thread reader([&] {
      for (std::size_t i = 0; i < count; ++i) {
        std::vector<WalkEntry> one = {{std::to_string(i), ""}};
        window.add(one);
      }
      window.close();
    });
    // Asked before a worker exists, so the answer has to come from adding and closing alone. With
    // one document it is known only after the close; with five, the second settles it, though the
    // fifth has no room yet.
    EXPECT_EQ(window.several(), count > 1) << count;
    std::thread worker([&] {
      for (std::optional<Task> task = window.take(); task;) {
        task = window.finish_and_take(task->index, {});
      }
    });
    std::size_t printed = 0, added = 0;
    bool closed = false;
    for (std::vector<Finished> results; window.next_results(results, added, closed);) {
      printed += results.size();
    }
    reader.join();
    worker.join();
    EXPECT_EQ(printed, count);
  }
}

}  // namespace
}  // namespace varneth::test
