// SPDX-License-Identifier: MIT
// The registry on Windows: the keys below Software\Varneth\Tests are imported from
// registry_win32_test.reg into the registry of the Wine prefix before the tests run.
#include <gtest/gtest.h>

#include <string>

#include "installation/registry.h"

namespace varneth {
namespace {

struct Lookup {
  int result;
  std::string value;
};

Lookup look_up(const std::string& key, const char* value_name = "Path", int capacity = 1024,
               const char* root = HKEY_LOCAL_MACHINE) {
  std::string buffer(static_cast<std::size_t>(capacity), 'x');
  const int result = read_registry_string("", root, ("Software\\Varneth\\Tests\\" + key).c_str(),
                                          value_name, buffer.data(), capacity);
  return {result, buffer.substr(0, buffer.find('\0'))};
}

TEST(ReadRegistryString, ReadsTheValueWhateverItsType) {
  struct Case {
    const char* key;
    int result;
    std::string value;
  };
  const Case cases[] = {
      {"String", 1, "C:\\Program Files\\Varneth"},
      {"STRING", 1, "C:\\Program Files\\Varneth"},  // key names ignore case
      {"Empty", 1, ""},
      {"Dword", 1, "ABC"},      // the bytes 41 42 43 00
      {"Binary", 1, "ABCD"},    // stored without a terminator
      {"Expand", 1, "%TEMP%"},  // not expanded
      {"NoPath", 0, ""},
      {"Missing", 0, ""},
  };
  for (const Case& c : cases) {
    const Lookup lookup = look_up(c.key);
    EXPECT_EQ(lookup.result, c.result) << c.key;
    EXPECT_EQ(lookup.value, c.value) << c.key;
  }
  EXPECT_EQ(look_up("String", "PATH").result, 1);
  EXPECT_EQ(look_up("String", "Path", 1024, "HKEY_CURRENT_USER").result, 0);
}

TEST(ReadRegistryString, ReportsAValueThatDoesNotFitAndLeavesTheBufferEmpty) {
  struct Case {
    const char* key;
    int capacity;
    int result;
    std::string value;
  };
  const Case cases[] = {
      {"Nine", 10, 1, "abcdefghi"},
      {"Nine", 9, REGISTRY_VALUE_TOO_LONG, ""},
      {"Binary", 5, 1, "ABCD"},
      {"Binary", 4, REGISTRY_VALUE_TOO_LONG, ""},  // no room for the terminator
  };
  for (const Case& c : cases) {
    const Lookup lookup = look_up(c.key, "Path", c.capacity);
    EXPECT_EQ(lookup.result, c.result) << c.key << " in " << c.capacity;
    EXPECT_EQ(lookup.value, c.value) << c.key << " in " << c.capacity;
  }
}

}  // namespace
}  // namespace varneth
