// SPDX-License-Identifier: MIT
#include "batch/path_source.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace varneth::batch {
namespace {

bool is_folder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

PathSource::PathSource(std::vector<std::string> paths, std::optional<std::string> list,
                       char separator)
    : paths_(std::move(paths)), list_name_(std::move(list)), separator_(separator) {}

PathSource::~PathSource() {
  std::free(line_);
  if (list_ != nullptr && list_ != stdin) std::fclose(list_);
}

bool PathSource::open(std::string& error) {
  if (!list_name_) return true;
  list_ = *list_name_ == "-" ? stdin : std::fopen(list_name_->c_str(), "r");
  if (list_ == nullptr) {
    error = *list_name_ + ": cannot open the list: " + std::strerror(errno);
    return false;
  }
  struct stat info;
  list_may_wait_ = fstat(fileno(list_), &info) != 0 || !S_ISREG(info.st_mode);
  return true;
}

bool PathSource::next_listed(std::string& path) {
  while (list_ != nullptr) {
    if (list_may_wait_ && before_waiting_) before_waiting_();
    const ssize_t length = getdelim(&line_, &line_capacity_, separator_, list_);
    if (length < 0) {
      if (std::ferror(list_)) {
        read_error_ = (list_name_ == "-" ? std::string("standard input") : *list_name_) +
                      ": cannot read the list: " + std::strerror(errno);
      }
      return false;
    }
    path.assign(line_, static_cast<std::size_t>(length));
    if (!path.empty() && path.back() == separator_) path.pop_back();
    if (!path.empty()) return true;
  }
  return false;
}

bool PathSource::next(WalkEntry& entry) {
  for (;;) {
    if (walk_ && walk_->next(entry)) return true;
    walk_.reset();
    std::string path;
    if (next_path_ < paths_.size()) {
      path = paths_[next_path_++];
    } else if (!next_listed(path)) {
      return false;
    }
    if (!is_folder(path)) {
      entry = {path, ""};
      return true;
    }
    walk_.emplace(path);
  }
}

}  // namespace varneth::batch
