// SPDX-License-Identifier: MIT
// Declarations in the first bytes of markup: the XML declaration, <meta charset> and
// content="...; charset=...", and the tricky ones.
#include "encoding/declaration.h"

#include <gtest/gtest.h>

#include <string>

namespace varneth {
namespace {

TEST(Declaration, FindsTheLabelOfTheXmlDeclarationOrTheFirstMetaCharset) {
  struct Case {
    const char* head;
    const char* label;  // null: no declaration
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", "ISO-8859-1"},
      {"<?xml version='1.0' encoding='utf-8'?>", "utf-8"},
      {"<?XML VERSION=\"1.0\" ENCODING = \"Latin1\" ?>", "Latin1"},
      {"<?xml\nencoding=\"koi8-r\"?>", "koi8-r"},
      {"<?xml version=\"1.0\" encoding=utf-8?>", nullptr},         // XML wants quotes
      {"<?xml version=\"1.0\"?><meta charset=koi8-r>", "koi8-r"},  // no encoding: the meta
      {"<?xml-stylesheet href=\"a\"?><meta charset=\"cp1251\">", "cp1251"},
      {" <?xml version=\"1.0\" encoding=\"utf-8\"?>", nullptr},  // not at the start
      {"<html><head><meta charset=\"utf-8\"></head>", "utf-8"},
      {"<meta charset='windows-1250'/>", "windows-1250"},
      {"<META CHARSET=UTF-8>", "UTF-8"},
      {"<meta charset = utf-8 >", "utf-8"},
      {"<meta\tcharset=utf-8>", "utf-8"},
      {"<meta/charset=utf-8>", "utf-8"},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">",
       "iso-8859-2"},
      {"<meta content='text/html;charset=UTF-8' http-equiv='content-type'>", "UTF-8"},
      {"<meta content=\"text/html; charset='koi8-u'\">", "koi8-u"},
      {"<meta name=\"description\" content=\"a page\"><meta charset=utf-8>", "utf-8"},
      {"<meta charset=\"\"><meta charset=utf-8>", ""},  // the first one decides
      {"<meta name=charset-info charset=big5>", "big5"},
      {"<metadata charset=utf-8>", nullptr},                             // not a meta tag
      {"<meta name=x>charset=utf-8", nullptr},                           // outside the tag
      {"<!-- <meta charset=koi8-r> --><meta charset=utf-8>", "koi8-r"},  // comments count
      {"<meta charset=\"utf-8>", nullptr},                               // unclosed quote
      {"<meta charset=", nullptr},
      {"", nullptr},
      {"plain text, charset=utf-8", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string_view> label = declared_label(c.head, true);
    if (c.label == nullptr) {
      EXPECT_FALSE(label.has_value()) << c.head;
    } else {
      EXPECT_EQ(label.value_or("(none)"), c.label) << c.head;
    }
  }
}

TEST(Declaration, TakesAnUnquotedLabelAtTheEndOnlyWhenTheFileEndsThere) {
  EXPECT_EQ(declared_label("<meta charset=utf-8", true).value_or("(none)"), "utf-8");
  EXPECT_FALSE(declared_label("<meta charset=iso-8859-1", false).has_value());  // may go on
  EXPECT_EQ(declared_label("<meta charset=\"utf-8\"", false).value_or("(none)"), "utf-8");
  EXPECT_EQ(declared_label("<meta charset=utf-8>", false).value_or("(none)"), "utf-8");
}

}  // namespace
}  // namespace varneth
