// SPDX-License-Identifier: MIT
#include "batch/path_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace varneth::batch {
namespace {

// stat() follows symbolic links, so a link to a folder counts as one. A path that cannot be
// examined counts as no folder and is passed on as a document.
bool is_folder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

PathSource::PathSource(std::vector<std::string> paths, std::optional<std::string> list,
                       char separator)
    : paths_(std::move(paths)), list_name_(std::move(list)), separator_(separator) {}

PathSource::~PathSource() {
  // Neither -1 (no list opened) nor standard input, which this class did not open, is closed.
  if (list_ > STDIN_FILENO) close(list_);
}

std::optional<std::size_t> PathSource::known_count() const {
  if (list_name_) return std::nullopt;
  for (const std::string& path : paths_) {
    if (path != "-" && is_folder(path)) return std::nullopt;
  }
  return paths_.size();
}

std::string PathSource::list_label() const {
  return *list_name_ == "-" ? "standard input" : *list_name_;
}

bool PathSource::open(std::string& error) {
  if (!list_name_) return true;
  list_ = *list_name_ == "-" ? STDIN_FILENO : ::open(list_name_->c_str(), O_RDONLY | O_CLOEXEC);
  if (list_ < 0) {
    error = *list_name_ + ": cannot open the list: " + std::strerror(errno);
    return false;
  }
  struct stat info;
  // When fstat() fails, the list is taken for one that may wait: an extra call of the hook costs
  // less than a missed one.
  list_may_wait_ = fstat(list_, &info) != 0 || !S_ISREG(info.st_mode);
  buffer_.resize(BUFFER_SIZE);
  return true;
}

bool PathSource::fill() {
  if (list_may_wait_ && before_waiting_) before_waiting_();
  ssize_t got;
  while ((got = read(list_, buffer_.data(), buffer_.size())) < 0 && errno == EINTR) {
  }
  // A read error is turned into an empty read, so that the loop in read_entry() ends as at the end
  // of the list; `read_error_` keeps the two cases apart.
  if (got < 0) {
    read_error_ = list_label() + ": cannot read the list: " + std::strerror(errno);
    got = 0;
  }
  start_ = 0;
  end_ = static_cast<std::size_t>(got);
  return got > 0;
}

PathSource::Listed PathSource::read_entry(std::string& path) {
  path.clear();
  std::size_t length = 0;  // of the whole entry, however much of it is kept
  bool separated = false;
  char last = '\0';
  // An entry may span several buffers: each round appends the part up to the separator, or all
  // that is left, until a separator is found or the input ends.
  while (!separated && (start_ < end_ || fill())) {
    const char* from = buffer_.data() + start_;
    const std::size_t left = end_ - start_;
    const void* found = std::memchr(from, separator_, left);
    const std::size_t part = found ? static_cast<const char*>(found) - from : left;
    // One byte more than a path may have, so that a CR before the LF can be dropped.
    if (path.size() <= MAX_LISTED_PATH) {
      path.append(from, std::min(part, MAX_LISTED_PATH + 1 - path.size()));
    }
    // Kept apart from `path`, because the final byte of an overlong entry is counted but not
    // stored.
    if (part > 0) last = from[part - 1];
    length += part;
    separated = found != nullptr;
    start_ += part + (separated ? 1 : 0);
  }
  // An entry cut off by a read error is dropped, as its beginning could name a different file.
  if (!read_error_.empty()) return Listed::end;
  // A last entry without a separator still counts; only when nothing follows the last separator is
  // the list at its end.
  if (!separated && length == 0) return Listed::end;
  // A list written on Windows ends its lines in CR LF.
  if (separator_ == '\n' && last == '\r') {
    --length;
    // Pops the CR only if it was stored. A path of 4095 bytes plus CR is stored as 4096 bytes,
    // `length` drops to 4095 and the CR goes. Of 5000 bytes ending in CR, 4096 are stored and
    // `length` is 4999, so nothing is popped and the entry is too long.
    if (path.size() > length) path.pop_back();
  }
  if (length <= MAX_LISTED_PATH) return Listed::path;
  path.resize(MAX_LISTED_PATH);
  return Listed::too_long;
}

bool PathSource::next_listed(WalkEntry& entry) {
  while (list_ >= 0) {
    std::string path;
    switch (read_entry(path)) {
      case Listed::end:
        return false;
      case Listed::too_long:
        entry = {path, path.substr(0, 60) + "...: a listed path longer than " +
                           std::to_string(MAX_LISTED_PATH) + " bytes is not read"};
        return true;
      case Listed::path:
        if (path.empty()) {
          // `continue` goes on with the enclosing loop, reading the next entry. The count runs
          // across calls and restarts at each path that is not empty.
          if (++empty_run_ < MAX_EMPTY_RUN) continue;
          read_error_ = list_label() + ": " + std::to_string(MAX_EMPTY_RUN) +
                        " empty entries in a row; the rest of the list is not read";
          return false;
        }
        empty_run_ = 0;
        entry = {path, ""};
        return true;
    }
  }
  return false;
}

// Each round first drains the folder being walked, then takes the next PATH, and turns to the list
// only when the PATHs are used up. A folder is not returned itself: it starts a walk and the loop
// goes round, so an empty one simply leads on to the next path.
bool PathSource::next(WalkEntry& entry) {
  for (;;) {
    if (walk_ && walk_->next(entry)) return true;
    walk_.reset();
    if (next_path_ < paths_.size()) {
      const std::string& path = paths_[next_path_++];
      entry = {path, "", path == "-"};
    } else if (!next_listed(entry)) {
      return false;
    }
    // The error is tested first, so a failed entry is returned as it is and its cut-off path is
    // never looked up as a folder.
    if (!entry.error.empty() || entry.standard_input || !is_folder(entry.path)) return true;
    walk_.emplace(entry.path);
  }
}

}  // namespace varneth::batch
