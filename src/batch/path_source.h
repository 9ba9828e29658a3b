// SPDX-License-Identifier: MIT
// The paths to summarise, one at a time and in order: the PATHs of the command line,
// then those of the list file; a folder among them stands for the documents below it
// (batch/folder_walk.h). The list is read as it arrives, so a pipe works as it
// streams, and nothing is collected; a listed path is read up to the longest a path
// can be, however long its line.
#pragma once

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

  // How many documents there will be, when that is known before reading: when there is
  // no list and no PATH is a folder.
  std::optional<std::size_t> known_count() const;

  // `hook` runs before each read of a list that is no regular file (a pipe, a terminal),
  // where the next path may be long in coming: whenever what was read has been used.
  void before_waiting(std::function<void()> hook) { before_waiting_ = std::move(hook); }

 private:
  // The list's longest path; PATH_MAX less its NUL.
  static constexpr std::size_t MAX_LISTED_PATH = 4095;
  // So many empty entries in a row end the list as a read error: no list of paths has
  // them, but an endless source does (`-0 --files-from /dev/zero`).
  static constexpr std::size_t MAX_EMPTY_RUN = 1'000'000;
  enum class Listed { path, too_long, end };

  // The list's bytes are read a buffer at a time.
  static constexpr std::size_t BUFFER_SIZE = 65536;

  // Refills the buffer; false at the end of the list or after a read error.
  bool fill();
  // Reads the list's next entry into `path`, without its separator, nor the CR before
  // a LF; of an entry longer than MAX_LISTED_PATH only the first bytes are kept and
  // the rest is skipped unkept. `end` at the end of the list or after a read error.
  Listed read_entry(std::string& path);
  // The next path of the list that is not empty, or a failed entry for one too long.
  bool next_listed(WalkEntry& entry);
  // The list's name in a message.
  std::string list_label() const;

  std::vector<std::string> paths_;
  std::size_t next_path_ = 0;
  std::optional<std::string> list_name_;
  char separator_;
  int list_ = -1;  // its descriptor
  std::vector<char> buffer_;
  std::size_t start_ = 0;  // the buffer's unread bytes
  std::size_t end_ = 0;
  bool list_may_wait_ = false;
  std::function<void()> before_waiting_;
  std::optional<FolderWalk> walk_;
  std::string read_error_;
  std::size_t empty_run_ = 0;
};

}  // namespace varneth::batch
