// SPDX-License-Identifier: MIT
#include "batch/batch_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <locale>
#include <sstream>
#include <thread>

namespace varneth::test {

// Starts the command under test, reads its JSON Lines and maps each document's object onto a
// SummaryView, so that it can be compared with the other program's summary. The JSON helpers
// report bad lines as test failures and go on. The parallel helper runs work by index, for callers
// whose tasks may run at the same time.
RunResult run_batch_command(const std::vector<std::string>& args, const RunOptions& options) {
  std::vector<std::string> all = {VARNETH_BATCH};
  all.insert(all.end(), args.begin(), args.end());
  return run_program(VARNETH_BATCH, all, options);
}

std::vector<nlohmann::json> json_lines(const std::string& out) {
  std::vector<nlohmann::json> objects;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // Parsing without exceptions: a bad or empty line becomes a discarded value, which is still
    // stored, so positions keep matching the lines.
    nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(object.is_discarded()) << line;
    EXPECT_TRUE(object.is_object()) << line;
    objects.push_back(std::move(object));
  }
  return objects;
}

SummaryView json_view(const nlohmann::json& object) {
  SummaryView view;
  view.ok = object.at("ok").get<bool>();
  if (!object.at("error").is_null()) view.error = object.at("error").get<std::string>();
  for (const nlohmann::json& note : object.at("notes")) view.notes.push_back(note);
  for (const nlohmann::json& sentence : object.at("sentences")) {
    view.sentences.push_back({sentence.at("relevance").get<int32_t>(), sentence.at("text")});
  }
  return view;
}

namespace {

// std::ctype<char>::narrow fills a cache on first use of each character, which
// std::regex calls on many threads at once would race on: fill it beforehand.
void fill_narrow_cache() {
  const auto& ctype = std::use_facet<std::ctype<char>>(std::locale());
  for (int c = 0; c < 256; ++c) ctype.narrow(static_cast<char>(c), '\0');
}

}  // namespace

void for_each_parallel(std::size_t count, const std::function<void(std::size_t)>& task) {
  fill_narrow_cache();
  std::atomic<std::size_t> next{0};
  // hardware_concurrency() may return 0 when the count is unknown.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      // The atomic increment hands each index to one thread; with count 3 and 8 threads, next ends
      // at 11.
      for (std::size_t i; (i = next++) < count;) task(i);
    });
  }
  for (std::thread& thread : pool) thread.join();
}

}  // namespace varneth::test
