// SPDX-License-Identifier: MIT
#include "batch/path_source.h"

#include <sys/stat.h>

#include <cerrno>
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

PathSource::Listed PathSource::read_entry(std::string& path) {
  path.clear();
  bool too_long = false;
  int c;
  while ((c = std::getc(list_)) != EOF && c != static_cast<unsigned char>(separator_)) {
    if (path.size() < MAX_LISTED_PATH) {
      path += static_cast<char>(c);
    } else {
      too_long = true;
    }
  }
  if (c == EOF && std::ferror(list_)) {
    read_error_ = (list_name_ == "-" ? std::string("standard input") : *list_name_) +
                  ": cannot read the list: " + std::strerror(errno);
    return Listed::end;
  }
  // A list written on Windows ends its lines in CR LF.
  if (separator_ == '\n' && !too_long && !path.empty() && path.back() == '\r') path.pop_back();
  if (too_long) return Listed::too_long;
  if (c == EOF && path.empty()) return Listed::end;
  return Listed::path;
}

bool PathSource::next_listed(WalkEntry& entry) {
  while (list_ != nullptr) {
    if (list_may_wait_ && before_waiting_) before_waiting_();
    std::string path;
    switch (read_entry(path)) {
      case Listed::end:
        return false;
      case Listed::too_long:
        entry = {path, path.substr(0, 60) + "...: a listed path longer than " +
                           std::to_string(MAX_LISTED_PATH) + " bytes is not read"};
        return true;
      case Listed::path:
        if (path.empty()) continue;
        entry = {path, ""};
        return true;
    }
  }
  return false;
}

bool PathSource::next(WalkEntry& entry) {
  for (;;) {
    if (walk_ && walk_->next(entry)) return true;
    walk_.reset();
    if (next_path_ < paths_.size()) {
      entry = {paths_[next_path_++], ""};
    } else if (!next_listed(entry)) {
      return false;
    }
    if (!entry.error.empty() || !is_folder(entry.path)) return true;
    walk_.emplace(entry.path);
  }
}

}  // namespace varneth::batch
