// SPDX-License-Identifier: MIT
// What the library says of itself: the names of its statuses, its version as a text
// and as a number, and the names of the documents it reads.
#include <gtest/gtest.h>

#include <string>

#include "varneth/varneth.h"

namespace varneth {
namespace {

TEST(StatusNames, NameEveryStatusAndNoOther) {
  const std::pair<varneth_status, const char*> names[] = {
      {VARNETH_OK, "ok"},
      {VARNETH_ERROR_NOT_FOUND, "not found"},
      {VARNETH_ERROR_NOT_READ, "not read"},
      {VARNETH_ERROR_NO_SENTENCES, "no sentences"},
      {VARNETH_ERROR_CONVERTER, "converter failed"},
      {VARNETH_ERROR_ENCODING, "unknown encoding"},
      {VARNETH_ERROR_INSTALLATION, "installation unusable"},
      {VARNETH_ERROR_CANCELLED, "cancelled"},
      {VARNETH_ERROR_ARGUMENT, "bad argument"},
      {VARNETH_ERROR_MEMORY, "out of memory"},
  };
  for (const auto& [status, name] : names) EXPECT_STREQ(varneth_status_name(status), name);
  EXPECT_STREQ(varneth_status_name(static_cast<varneth_status>(VARNETH_ERROR_MEMORY + 1)),
               "unknown status");
  EXPECT_STREQ(varneth_status_name(static_cast<varneth_status>(-1)), "unknown status");
}

TEST(StatusNames, TheVersionAsATextAndAsANumber) {
  EXPECT_STREQ(varneth_version(), VARNETH_VERSION_STRING);
  EXPECT_STREQ(varneth_version(), VARNETH_TEST_VERSION);
  EXPECT_EQ(std::to_string(VARNETH_VERSION_MAJOR) + "." + std::to_string(VARNETH_VERSION_MINOR) +
                "." + std::to_string(VARNETH_VERSION_PATCH),
            VARNETH_VERSION_STRING);
  EXPECT_EQ(varneth_version_number(), VARNETH_VERSION_NUMBER);
  EXPECT_EQ(varneth_version_number(),
            10000 * VARNETH_VERSION_MAJOR + 100 * VARNETH_VERSION_MINOR + VARNETH_VERSION_PATCH);
}

// The extensions read, in any case of letters; the name alone is looked at.
TEST(StatusNames, KnowTheNamesOfDocumentsRead) {
  const std::pair<const char*, int> cases[] = {
      {"a.htm", 1}, {"b.HTML", 1},  {"c.xml", 1},     {"/no/such/d.txt", 1},
      {"e.Pdf", 1}, {"f.doc", 1},   {"g.xyz", 0},     {"h.html.xyz", 0},
      {"txt", 0},   {"i.txt\"", 0}, {"dir.pdf/j", 0}, {"", 0},
  };
  for (const auto& [name, read] : cases) EXPECT_EQ(varneth_is_document_name(name), read) << name;
  EXPECT_EQ(varneth_is_document_name(nullptr), 0);
}

}  // namespace
}  // namespace varneth
