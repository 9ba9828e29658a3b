// SPDX-License-Identifier: MIT
#include "library/engine_open.h"

#include <memory>
#include <optional>
#include <string>

#include "common/file_access.h"
#include "installation/installation_lookup.h"
#include "library/own_file.h"
#include "library/safe_text.h"

namespace varneth {

void open_engine(varneth_engine& engine, const char* registry_file) {
  const InstallationOwner owner = library_owner();
  const std::string registry = registry_file != nullptr ? registry_file : registry_file_path(owner);
  std::string refusal;
  // Only a file the host named has to open. One found by registry_file_path may be missing, and
  // the lookup then falls back to the library's own path.
  if (registry_file != nullptr) {
    std::string reason;
    if (open_for_reading(registry_file, &reason) == nullptr) {
      refusal = registry + ": cannot open the registry file: " + reason;
    }
  }
  std::optional<InstallationPaths> paths;
  // Skipped after a refusal, so `paths` stays empty and both kinds of failure end in the branch
  // below.
  if (refusal.empty()) paths = look_up_installation(owner, registry, owner.path, &refusal);
  if (!paths) {
    engine.status = VARNETH_ERROR_INSTALLATION;
    // The refusal can contain the path as the host gave it, which need not be valid UTF-8 or free
    // of line feeds.
    engine.error = safe_text(refusal);
    // Its jobs fail with the status; the installation is never read.
    engine.installation = std::make_shared<const Installation>();
    return;
  }
  engine.installation = std::make_shared<const Installation>(
      make_installation(paths->data_path, paths->temp_html_path));
}

}  // namespace varneth
