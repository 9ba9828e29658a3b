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

TEST(OrderedWindow, GivesResultsInInputOrderAndHoldsBackTheReader) {
  constexpr std::size_t COUNT = 2000;
  constexpr std::size_t CAPACITY = 12;
  OrderedWindow window(CAPACITY);
  std::thread reader([&] {
    for (std::size_t i = 0; i < COUNT; ++i) window.add({std::to_string(i), ""});
    window.close();
  });
  std::vector<std::thread> workers;
  for (int w = 0; w < 8; ++w) {
    workers.emplace_back([&window, w] {
      while (const std::optional<Task> task = window.take()) {
        // Uneven work, so that later documents often finish first.
        if ((task->index + w) % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        window.finish(task->index, Rendered{"out " + task->entry.path, "", task->index % 3 != 0});
      }
    });
  }
  std::size_t printed = 0, most_in_flight = 0;
  while (const std::optional<Finished> finished = window.next_result()) {
    ASSERT_EQ(finished->path, std::to_string(printed));
    EXPECT_EQ(finished->result.out, "out " + finished->path);
    EXPECT_EQ(finished->result.ok, printed % 3 != 0);
    ++printed;
    bool closed = false;
    most_in_flight = std::max(most_in_flight, window.added(closed) - printed);
  }
  reader.join();
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(printed, COUNT);
  EXPECT_LE(most_in_flight, CAPACITY);
}

TEST(OrderedWindow, KnowsWhetherThereAreSeveralDocuments) {
  for (const std::size_t count : {0, 1, 2, 5}) {
    OrderedWindow window(4);
    std::thread reader([&] {
      for (std::size_t i = 0; i < count; ++i) window.add({std::to_string(i), ""});
      window.close();
    });
    EXPECT_EQ(window.several(), count > 1) << count;
    std::thread worker([&] {
      while (const std::optional<Task> task = window.take()) window.finish(task->index, {});
    });
    std::size_t printed = 0;
    while (window.next_result()) ++printed;
    reader.join();
    worker.join();
    EXPECT_EQ(printed, count);
  }
}

}  // namespace
}  // namespace varneth::test
