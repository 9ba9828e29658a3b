// SPDX-License-Identifier: MIT
// Labels: the WHATWG table (whitespace, case), the decision on the replacement labels
// and x-user-defined, names only iconv knows, and what is refused.
#include "encoding/encoding_label.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "encoding/label_table.h"

namespace varneth {
namespace {

// Checks how find_encoding turns a label into an encoding, and that the label table behind it is
// well formed. The first tests look up labels that must resolve through the table, names that are
// passed on to iconv as given, and labels that must be refused. The later ones walk
// ENCODING_LABELS itself, for duplicates, case and total, and then compare it with
// builtin_encoding and find_encoding, so that table and lookup cannot drift apart.
TEST(EncodingLabel, ResolvesTheLabelsOfTheStandard) {
  struct Case {
    const char* label;
    EncodingKind kind;
    const char* name;
  };
  const Case cases[] = {
      {"windows-1252", EncodingKind::windows_1252, "windows-1252"},
      {"iso-8859-1", EncodingKind::windows_1252, "windows-1252"},
      {"latin1", EncodingKind::windows_1252, "windows-1252"},
      {"us-ascii", EncodingKind::windows_1252, "windows-1252"},
      {"ascii", EncodingKind::windows_1252, "windows-1252"},
      {"ANSI_X3.4-1968", EncodingKind::windows_1252, "windows-1252"},
      {"utf-8", EncodingKind::utf_8, "UTF-8"},
      {"UTF8", EncodingKind::utf_8, "UTF-8"},
      {"unicode-1-1-utf-8", EncodingKind::utf_8, "UTF-8"},
      {"x-unicode20utf8", EncodingKind::utf_8, "UTF-8"},
      {" \t\n\f\rutf-8\r\n ", EncodingKind::utf_8, "UTF-8"},
      {"utf-16", EncodingKind::utf_16le, "UTF-16LE"},
      {"UTF-16LE", EncodingKind::utf_16le, "UTF-16LE"},
      {"ucs-2", EncodingKind::utf_16le, "UTF-16LE"},
      {"unicodefffe", EncodingKind::utf_16be, "UTF-16BE"},
      {"utf-16be", EncodingKind::utf_16be, "UTF-16BE"},
      {"x-user-defined", EncodingKind::x_user_defined, "x-user-defined"},
      {"iso-8859-15", EncodingKind::iconv, "ISO-8859-15"},
      {"latin2", EncodingKind::iconv, "ISO-8859-2"},
      {"cp1250", EncodingKind::iconv, "windows-1250"},
      {"iso-8859-9", EncodingKind::iconv, "windows-1254"},
      {"koi8-ru", EncodingKind::iconv, "KOI8-U"},
      {"sjis", EncodingKind::iconv, "Shift_JIS"},
      {"gb2312", EncodingKind::iconv, "GBK"},
      {"ks_c_5601-1987", EncodingKind::iconv, "EUC-KR"},
      {"csiso2022kr", EncodingKind::iconv, "ISO-2022-KR"},
      {"iso-2022-cn", EncodingKind::iconv, "ISO-2022-CN"},
  };
  for (const Case& c : cases) {
    const std::optional<Encoding> encoding = find_encoding(c.label);
    // Has to be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(encoding.has_value()) << c.label;
    EXPECT_EQ(encoding->kind, c.kind) << c.label;
    EXPECT_EQ(encoding->name, c.name) << c.label;
    // iconv_name is filled exactly when the kind is iconv; the other kinds leave it empty.
    EXPECT_EQ(encoding->iconv_name.empty(), c.kind != EncodingKind::iconv) << c.label;
  }
}

TEST(EncodingLabel, AcceptsNamesOnlyIconvKnowsUnderThoseNames) {
  for (const char* label : {"CP850", "ibm437", "UTF-32", "UTF-7", "EBCDIC-US"}) {
    const std::optional<Encoding> encoding = find_encoding(label);
    ASSERT_TRUE(encoding.has_value()) << label;
    EXPECT_EQ(encoding->kind, EncodingKind::iconv);
    // The spelling is kept as given, with no change of case: ibm437 stays in lower case and CP850
    // in upper case.
    EXPECT_EQ(encoding->name, label);
    EXPECT_EQ(encoding->iconv_name, label);
  }
  // Surrounding blanks are removed before the name is stored, so iconv is not handed the spaces.
  const std::optional<Encoding> trimmed = find_encoding("  CP850 ");
  ASSERT_TRUE(trimmed.has_value());
  EXPECT_EQ(trimmed->iconv_name, "CP850");
}

// The labels with a // suffix matter because glibc's iconv_open accepts such suffixes as options
// that change how errors are handled. A vertical tab is not whitespace to HTML, so it is not
// trimmed and spoils the label.
TEST(EncodingLabel, RefusesWhatNamesNoEncoding) {
  for (const char* label :
       {"", " ", "utf-9", "utf 8", "utf-8;", "\"utf-8\"", "replacement", "hz-gb-2312",
        "UTF-8//IGNORE", "UTF-8//TRANSLIT", "ISO-10646/UCS4", "\v\vutf-8", "utf-8\v",
        "latin-1-and-a-very-long-label-beyond-40-chars"}) {
    EXPECT_FALSE(find_encoding(label).has_value()) << '"' << label << '"';
  }
}

TEST(EncodingLabel, TableHasEachLabelOnceInLowerCase) {
  // Shared by all rows, so a label listed under two encodings fails just as one listed twice in a
  // row.
  std::set<std::string> seen;
  for (std::size_t i = 0; i < ENCODING_LABELS_COUNT; ++i) {
    const std::string labels = ENCODING_LABELS[i].labels;
    ASSERT_FALSE(labels.empty());
    // Each label ends with a space, the last one too. The walk below relies on it: without that
    // space find gives npos, npos + 1 wraps to 0 and the loop starts over for ever.
    ASSERT_EQ(labels.back(), ' ') << ENCODING_LABELS[i].name;
    for (std::size_t start = 0; start < labels.size();) {
      const std::size_t space = labels.find(' ', start);
      // In "utf-8 utf8 " the first space is at 5, which gives "utf-8"; the next start is 6, the
      // space at 10 gives "utf8", and start 11 equals the size and ends the loop.
      const std::string label = labels.substr(start, space - start);
      EXPECT_FALSE(label.empty()) << ENCODING_LABELS[i].name;
      EXPECT_TRUE(seen.insert(label).second) << label;
      for (const char c : label) EXPECT_FALSE(c >= 'A' && c <= 'Z') << label;
      start = space + 1;
    }
  }
  // Catches a label that was dropped or added, which the checks on single labels cannot notice.
  EXPECT_EQ(seen.size(), 228u);
}

TEST(EncodingLabel, NamesTheBuiltInEncodingsAsTheTableDoes) {
  EXPECT_EQ(builtin_encoding(EncodingKind::windows_1252).name, Encoding{}.name);
  for (const EncodingKind kind :
       {EncodingKind::windows_1252, EncodingKind::utf_8, EncodingKind::utf_16le,
        EncodingKind::utf_16be, EncodingKind::x_user_defined}) {
    const Encoding encoding = builtin_encoding(kind);
    EXPECT_EQ(encoding.kind, kind);
    // The way back from name to kind also needs the lookup to ignore case, since names such as
    // UTF-8 have capitals and the table does not.
    EXPECT_EQ(find_encoding(encoding.name)->kind, kind) << encoding.name;
  }
}

// Every encoding of the standard that has a decoder here can be opened.
TEST(EncodingLabel, IconvKnowsEveryEncodingItStandsIn) {
  for (std::size_t i = 0; i < ENCODING_LABELS_COUNT; ++i) {
    const EncodingLabels& row = ENCODING_LABELS[i];
    const std::string first(row.labels, std::string(row.labels).find(' '));
    // A row without an iconv name has no decoder, and HZ-GB-2312 is refused by decision. Both must
    // come back empty, so the check works in both directions.
    const bool decodable = row.kind != EncodingKind::iconv ||
                           (row.iconv_name != nullptr && std::string(row.name) != "HZ-GB-2312");
    EXPECT_EQ(find_encoding(first).has_value(), decodable) << row.name;
  }
}

}  // namespace
}  // namespace varneth
