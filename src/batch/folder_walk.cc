// SPDX-License-Identifier: MIT
#include "batch/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "batch/document_names.h"

namespace varneth::batch {
namespace {

struct DirClose {
  void operator()(DIR* dir) const { closedir(dir); }
};

enum class Kind { DOCUMENT, FOLDER, OTHER };

Kind kind_of(DIR* dir, const dirent& item) {
  unsigned char type = item.d_type;
  if (type == DT_UNKNOWN) {
    struct stat info;
    // Some file systems leave the type unknown. Not following links here makes a link end as
    // OTHER, just as one reported as DT_LNK does.
    if (fstatat(dirfd(dir), item.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return Kind::OTHER;
    type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
  }
  if (type == DT_DIR) return Kind::FOLDER;
  if (type == DT_REG && is_document_name(item.d_name)) return Kind::DOCUMENT;
  return Kind::OTHER;
}

std::string with_slash(const std::string& folder) {
  return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// A folder that cannot be read: `entry` says why, from errno.
bool refuse(const std::string& folder, WalkEntry& entry) {
  entry = {folder, folder + ": cannot read the folder: " + std::strerror(errno)};
  return false;
}

}  // namespace

FolderWalk::FolderWalk(const std::string& folder) : pending_(folder) {}

bool FolderWalk::enter(const std::string& folder, WalkEntry& entry) {
  std::unique_ptr<DIR, DirClose> dir(opendir(folder.c_str()));
  if (dir == nullptr) return refuse(folder, entry);
  Level level{with_slash(folder), {}, 0};
  for (;;) {
    // readdir() returns null both at the end and on an error; only errno, cleared before each
    // call, tells them apart.
    errno = 0;
    const dirent* item = readdir(dir.get());
    if (item == nullptr && errno != 0) return refuse(folder, entry);
    if (item == nullptr) break;
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    const Kind kind = kind_of(dir.get(), *item);
    // The slash marks a folder for next() and makes names sort as full paths do: "a.txt" comes
    // before "a/", as '.' is below '/', while a bare "a" would come first.
    if (kind == Kind::FOLDER) level.names.push_back(name + "/");
    if (kind == Kind::DOCUMENT) level.names.push_back(name);
  }
  std::sort(level.names.begin(), level.names.end());
  levels_.push_back(std::move(level));
  return true;
}

bool FolderWalk::next(WalkEntry& entry) {
  if (!pending_.empty()) {
    const std::string folder = std::move(pending_);
    // A moved-from string may still hold text, and the folder would then be entered again.
    pending_.clear();
    if (!enter(folder, entry)) return true;
  }
  while (!levels_.empty()) {
    Level& level = levels_.back();
    if (level.next == level.names.size()) {
      levels_.pop_back();
      continue;
    }
    // The index moves on before enter(), which may grow `levels_` and leave `level` dangling;
    // `path` is a copy for the same reason.
    const std::string path = level.folder + level.names[level.next++];
    if (path.back() != '/') {
      entry = {path, ""};
      return true;
    }
    // On failure `entry` already names the folder, and the next call goes on with the name after
    // it.
    if (!enter(path.substr(0, path.size() - 1), entry)) return true;
  }
  return false;
}

}  // namespace varneth::batch
