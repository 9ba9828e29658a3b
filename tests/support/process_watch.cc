// SPDX-License-Identifier: MIT
#include "support/process_watch.h"

#include <string>

#include "support/temp_dir.h"

namespace varneth::test {

// Looks up a process's state in /proc, searching from the last ')' because the process name may
// itself contain parentheses.
bool process_ended(pid_t pid) {
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t name_end = stat.rfind(')');
  return name_end == std::string::npos || stat.compare(name_end, 3, ") Z") == 0;
}

}  // namespace varneth::test
