// _putenv_s changes the C runtime's copy of the environment and the system's, which
// GetTempPathA and the programs started read.
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>

#include "support/test_platform.h"

namespace varneth::test {

const bool FILE_NAMES_MAY_HOLD_QUOTES = false;

bool make_pipe(int fds[2]) { return _pipe(fds, 65536, _O_BINARY) == 0; }

void set_environment(const std::string& name, const std::string& value) {
  _putenv_s(name.c_str(), value.c_str());
}

}  // namespace varneth::test
