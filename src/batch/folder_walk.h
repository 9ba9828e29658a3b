// SPDX-License-Identifier: MIT
// Walking a folder: every regular file below it whose name is a document's, in path
// order (bytewise, as `LC_ALL=C sort` orders full paths), one at a time. Only the
// folders on the way down are held, each as its sorted list of names, never the
// whole tree. Symbolic links below the folder are not followed, so a tree is walked
// once even when links lead back into it; hidden files and folders are walked like
// any other.
#pragma once

#include <string>
#include <vector>

namespace varneth::batch {

// What a walk yields: a document's path, or a folder that could not be read and why.
struct WalkEntry {
  std::string path;
  std::string error;            // empty for a document
  bool standard_input = false;  // the document is standard input (a PATH "-")
};

class FolderWalk {
 public:
  explicit FolderWalk(const std::string& folder);

  // The next document, or the next folder that could not be read; false at the end.
  bool next(WalkEntry& entry);

 private:
  struct Level {
    std::string folder;              // with a final '/'
    std::vector<std::string> names;  // sorted; a folder's name ends in '/'
    std::size_t next = 0;
  };

  // Reads `folder` onto the stack; false, with `entry` naming it, when it cannot.
  bool enter(const std::string& folder, WalkEntry& entry);

  std::vector<Level> levels_;
  std::string pending_;  // the folder to enter first
};

}  // namespace varneth::batch
