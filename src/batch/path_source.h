// SPDX-License-Identifier: MIT
// The paths to summarise, one at a time and in order: the PATHs of the command line,
// then those of the list file; a folder among them stands for the documents below it
// (batch/folder_walk.h). The list is read as it arrives, so a pipe works as it
// streams, and nothing is collected; a listed path is read up to the longest a path
// can be, however long its line.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/folder_walk.h"

namespace varneth::batch {

class PathSource {
 public:
  // `list`: the file of further paths ("-": standard input), if any; `separator` ends
  // each of its paths.
  PathSource(std::vector<std::string> paths, std::optional<std::string> list, char separator);
  ~PathSource();
  PathSource(const PathSource&) = delete;
  PathSource& operator=(const PathSource&) = delete;

  // Opens the list; false, with the reason in `error`, when it cannot be.
  bool open(std::string& error);

  // The next document, or a folder that could not be read; false at the end of the
  // input, also after a read error of the list (then `read_error` says what).
  bool next(WalkEntry& entry);

  const std::string& read_error() const { return read_error_; }

  // `hook` runs before each read of a list that is no regular file (a pipe, a terminal),
  // where the next path may be long in coming.
  void before_waiting(std::function<void()> hook) { before_waiting_ = std::move(hook); }

 private:
  // The list's longest path; PATH_MAX less its NUL.
  static constexpr std::size_t MAX_LISTED_PATH = 4095;
  enum class Listed { path, too_long, end };

  // Reads the list's next entry into `path`, without its separator, nor the CR before
  // a LF; of an entry longer than MAX_LISTED_PATH only the first bytes are kept and
  // the rest is skipped unread. `end` at the end of the list or after a read error.
  Listed read_entry(std::string& path);
  // The next path of the list that is not empty, or a failed entry for one too long.
  bool next_listed(WalkEntry& entry);

  std::vector<std::string> paths_;
  std::size_t next_path_ = 0;
  std::optional<std::string> list_name_;
  char separator_;
  std::FILE* list_ = nullptr;
  bool list_may_wait_ = false;
  std::function<void()> before_waiting_;
  std::optional<FolderWalk> walk_;
  std::string read_error_;
};

}  // namespace varneth::batch
