// What the tests need of the platform beyond the C++ library: this process's
// environment, which the programs it starts inherit, and what a file name may hold.
#pragma once

#include <string>

namespace varneth::test {

// Sets the variable `name` to `value`; an empty value removes it.
void set_environment(const std::string& name, const std::string& value);

// Whether a file name may hold a double quote (Windows allows none).
extern const bool FILE_NAMES_MAY_HOLD_QUOTES;

}  // namespace varneth::test
