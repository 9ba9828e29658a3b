// SPDX-License-Identifier: MIT
// Data only: the table of label_table.h. The iconv names are glibc's, chosen for the
// decoder closest to the standard's: GBK is read by the gb18030 decoder, Big5 with the
// Hong Kong extensions, Shift_JIS and EUC-KR as the Windows code pages 932 and 949,
// KOI8-U as KOI8-RU (which has the Belarusian short u at 0xAE and 0xBE), ISO-8859-8-I
// as ISO-8859-8 (the same bytes, in logical order). glibc's MAC-CYRILLIC reads 0xFF
// as the currency sign where the standard has the euro sign.
//
// The standard maps the labels of four ASCII-incompatible encodings (ISO-2022-KR,
// ISO-2022-CN, ISO-2022-CN-EXT and HZ-GB-2312) to its "replacement" encoding, which
// reads a whole document as one U+FFFD so that a browser cannot be tricked into
// running hidden markup. A summariser runs nothing, and a document in one of them is
// better read for its text: their labels name iconv's decoder of the same name (glibc
// has none for HZ-GB-2312, so that label is unknown), and the label "replacement"
// names no decoder at all.
#include "encoding/label_table.h"

#include <iterator>

namespace varneth {

// clang-format off
const EncodingLabels ENCODING_LABELS[] = {
    {"UTF-8", EncodingKind::utf_8, nullptr,
     "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8 "},
    {"IBM866", EncodingKind::iconv, "IBM866",
     "866 cp866 csibm866 ibm866 "},
    {"ISO-8859-2", EncodingKind::iconv, "ISO-8859-2",
     "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2 "},
    {"ISO-8859-3", EncodingKind::iconv, "ISO-8859-3",
     "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3 "},
    {"ISO-8859-4", EncodingKind::iconv, "ISO-8859-4",
     "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4 "},
    {"ISO-8859-5", EncodingKind::iconv, "ISO-8859-5",
     "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 "
     "iso_8859-5:1988 "},
    {"ISO-8859-6", EncodingKind::iconv, "ISO-8859-6",
     "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e "
     "iso-8859-6-i iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987 "},
    {"ISO-8859-7", EncodingKind::iconv, "ISO-8859-7",
     "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 "
     "iso_8859-7 iso_8859-7:1987 sun_eu_greek "},
    {"ISO-8859-8", EncodingKind::iconv, "ISO-8859-8",
     "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 "
     "iso_8859-8 iso_8859-8:1988 visual "},
    {"ISO-8859-8-I", EncodingKind::iconv, "ISO-8859-8",
     "csiso88598i iso-8859-8-i logical "},
    {"ISO-8859-10", EncodingKind::iconv, "ISO-8859-10",
     "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6 "},
    {"ISO-8859-13", EncodingKind::iconv, "ISO-8859-13",
     "iso-8859-13 iso8859-13 iso885913 "},
    {"ISO-8859-14", EncodingKind::iconv, "ISO-8859-14",
     "iso-8859-14 iso8859-14 iso885914 "},
    {"ISO-8859-15", EncodingKind::iconv, "ISO-8859-15",
     "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9 "},
    {"ISO-8859-16", EncodingKind::iconv, "ISO-8859-16",
     "iso-8859-16 "},
    {"KOI8-R", EncodingKind::iconv, "KOI8-R",
     "cskoi8r koi koi8 koi8-r koi8_r "},
    {"KOI8-U", EncodingKind::iconv, "KOI8-RU",
     "koi8-ru koi8-u "},
    {"macintosh", EncodingKind::iconv, "MACINTOSH",
     "csmacintosh mac macintosh x-mac-roman "},
    {"windows-874", EncodingKind::iconv, "WINDOWS-874",
     "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874 "},
    {"windows-1250", EncodingKind::iconv, "CP1250",
     "cp1250 windows-1250 x-cp1250 "},
    {"windows-1251", EncodingKind::iconv, "CP1251",
     "cp1251 windows-1251 x-cp1251 "},
    {"windows-1252", EncodingKind::windows_1252, nullptr,
     "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 "
     "iso88591 iso_8859-1 iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252 "},
    {"windows-1253", EncodingKind::iconv, "CP1253",
     "cp1253 windows-1253 x-cp1253 "},
    {"windows-1254", EncodingKind::iconv, "CP1254",
     "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 "
     "latin5 windows-1254 x-cp1254 "},
    {"windows-1255", EncodingKind::iconv, "CP1255",
     "cp1255 windows-1255 x-cp1255 "},
    {"windows-1256", EncodingKind::iconv, "CP1256",
     "cp1256 windows-1256 x-cp1256 "},
    {"windows-1257", EncodingKind::iconv, "CP1257",
     "cp1257 windows-1257 x-cp1257 "},
    {"windows-1258", EncodingKind::iconv, "CP1258",
     "cp1258 windows-1258 x-cp1258 "},
    {"x-mac-cyrillic", EncodingKind::iconv, "MAC-CYRILLIC",
     "x-mac-cyrillic x-mac-ukrainian "},
    {"GBK", EncodingKind::iconv, "GB18030",
     "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk "},
    {"gb18030", EncodingKind::iconv, "GB18030",
     "gb18030 "},
    {"Big5", EncodingKind::iconv, "BIG5-HKSCS",
     "big5 big5-hkscs cn-big5 csbig5 x-x-big5 "},
    {"EUC-JP", EncodingKind::iconv, "EUC-JP",
     "cseucpkdfmtjapanese euc-jp x-euc-jp "},
    {"ISO-2022-JP", EncodingKind::iconv, "ISO-2022-JP",
     "csiso2022jp iso-2022-jp "},
    {"Shift_JIS", EncodingKind::iconv, "CP932",
     "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis "},
    {"EUC-KR", EncodingKind::iconv, "CP949",
     "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 "
     "ksc_5601 windows-949 "},
    // The standard's "replacement" row, one row per decoder (see above).
    {"ISO-2022-KR", EncodingKind::iconv, "ISO-2022-KR",
     "csiso2022kr iso-2022-kr "},
    {"HZ-GB-2312", EncodingKind::iconv, "HZ-GB-2312",
     "hz-gb-2312 "},
    {"ISO-2022-CN", EncodingKind::iconv, "ISO-2022-CN",
     "iso-2022-cn "},
    {"ISO-2022-CN-EXT", EncodingKind::iconv, "ISO-2022-CN-EXT",
     "iso-2022-cn-ext "},
    {"replacement", EncodingKind::iconv, nullptr,
     "replacement "},
    {"UTF-16BE", EncodingKind::utf_16be, nullptr,
     "unicodefffe utf-16be "},
    {"UTF-16LE", EncodingKind::utf_16le, nullptr,
     "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le "},
    {"x-user-defined", EncodingKind::x_user_defined, nullptr,
     "x-user-defined "},
};
// clang-format on
const std::size_t ENCODING_LABELS_COUNT = std::size(ENCODING_LABELS);

}  // namespace varneth
