#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "stats/language_profile.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

// The file form of a profile, as written by the profile builder.
std::string file_bytes(const BigramProfile& profile) {
  std::string bytes;
  const auto put = [&bytes](int32_t value) {
    const auto word = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(word >> shift));
  };
  put(profile.format);
  put(profile.bin_count);
  for (const int32_t bin : profile.bins) put(bin);
  return bytes;
}

const std::string PROFILE_DIR = std::string(VARNETH_SOURCE_DIR) + "/data/profiles/";

TEST(BuiltinProfiles, AreTheProfileFilesByteForByte) {
  const std::string german = test::read_file(PROFILE_DIR + "varneth.de");
  const std::string english = test::read_file(PROFILE_DIR + "varneth.en");
  ASSERT_EQ(german.size(), static_cast<std::size_t>(PROFILE_FILE_SIZE));
  ASSERT_EQ(english.size(), static_cast<std::size_t>(PROFILE_FILE_SIZE));
  EXPECT_TRUE(file_bytes(GERMAN_PROFILE) == german);
  EXPECT_TRUE(file_bytes(ENGLISH_PROFILE) == english);
  EXPECT_EQ(GERMAN_PROFILE.language, 0);
  EXPECT_EQ(ENGLISH_PROFILE.language, 1);
}

TEST(BuiltinProfiles, ReadBackFromTheirFilesAsTheGermanComparisonProfile) {
  BigramProfile read{};
  ASSERT_EQ(read_profile_file((PROFILE_DIR + "varneth.en").c_str(), read), 1);
  EXPECT_EQ(read.language, 0);
  read.language = ENGLISH_PROFILE.language;
  EXPECT_TRUE(file_bytes(read) == file_bytes(ENGLISH_PROFILE));
}

}  // namespace
}  // namespace varneth
