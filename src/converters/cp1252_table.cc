// Data only: the tables of cp1252_table.h.
#include "converters/cp1252_table.h"

#include <iterator>

namespace varneth::convert {

// clang-format off
// Bytes 0x80 to 0x9F, eight to a line.
const char32_t CP1252_HIGH[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

const CloseEquivalent CLOSE_EQUIVALENTS[] = {
    {0x00A0, " "},         // no-break space: a space, so that words stay apart
    {0x2000, " "},         // en quad
    {0x2001, " "},         // em quad
    {0x2002, " "},         // en space
    {0x2003, " "},         // em space
    {0x2004, " "},         // three-per-em space
    {0x2005, " "},         // four-per-em space
    {0x2006, " "},         // six-per-em space
    {0x2007, " "},         // figure space
    {0x2008, " "},         // punctuation space
    {0x2009, " "},         // thin space
    {0x200A, " "},         // hair space
    {0x2010, "-"},         // hyphen
    {0x2011, "-"},         // non-breaking hyphen
    {0x2012, "\x96"},      // figure dash: en dash
    {0x2015, "\x97"},      // horizontal bar: em dash
    {0x201B, "\x91"},      // single high-reversed-9 quotation mark
    {0x201F, "\x93"},      // double high-reversed-9 quotation mark
    {0x2023, "\x95"},      // triangular bullet
    {0x2027, "\xB7"},      // hyphenation point
    {0x2028, " "},         // line separator
    {0x2029, " "},         // paragraph separator
    {0x202F, " "},         // narrow no-break space
    {0x2032, "'"},         // prime
    {0x2033, "\""},        // double prime
    {0x2035, "'"},         // reversed prime
    {0x2043, "-"},         // hyphen bullet
    {0x2044, "/"},         // fraction slash
    {0x205F, " "},         // medium mathematical space
    {0x2116, "No"},        // numero sign
    {0x2212, "-"},         // minus sign
    {0x2215, "/"},         // division slash
    {0x2219, "\xB7"},      // bullet operator
    {0x22EF, "\x85"},      // midline horizontal ellipsis
    {0x25CF, "\x95"},      // black circle
    {0x25E6, "\x95"},      // white bullet
    {0x3000, " "},         // ideographic space
    {0xFB00, "ff"},        // ligatures
    {0xFB01, "fi"},
    {0xFB02, "fl"},
    {0xFB03, "ffi"},
    {0xFB04, "ffl"},
    {0xFB05, "st"},
    {0xFB06, "st"},
    {0xFE58, "-"},         // small em dash
    {0xFE63, "-"},         // small hyphen-minus
    {0xFF02, "\""},        // fullwidth quotation mark
    {0xFF07, "'"},         // fullwidth apostrophe
    {0xFF0D, "-"},         // fullwidth hyphen-minus
};
const std::size_t CLOSE_EQUIVALENT_COUNT = std::size(CLOSE_EQUIVALENTS);

// U+0100 to U+017F, eight to a line; the double-acute letters of Hungarian become
// the umlauts, the others their base letter.
const char* const LATIN_EXTENDED_A[128] = {
    "A", "a", "A", "a", "A", "a", "C", "c",          // 0100-0107
    "C", "c", "C", "c", "C", "c", "D", "d",          // 0108-010F
    "D", "d", "E", "e", "E", "e", "E", "e",          // 0110-0117
    "E", "e", "E", "e", "G", "g", "G", "g",          // 0118-011F
    "G", "g", "G", "g", "H", "h", "H", "h",          // 0120-0127
    "I", "i", "I", "i", "I", "i", "I", "i",          // 0128-012F
    "I", "i", "IJ", "ij", "J", "j", "K", "k",        // 0130-0137
    "k", "L", "l", "L", "l", "L", "l", "L",          // 0138-013F
    "l", "L", "l", "N", "n", "N", "n", "N",          // 0140-0147
    "n", "n", "N", "n", "O", "o", "O", "o",          // 0148-014F
    "\xD6", "\xF6", nullptr, nullptr, "R", "r", "R", "r",  // 0150-0157
    "R", "r", "S", "s", "S", "s", "S", "s",          // 0158-015F
    nullptr, nullptr, "T", "t", "T", "t", "T", "t",  // 0160-0167
    "U", "u", "U", "u", "U", "u", "U", "u",          // 0168-016F
    "\xDC", "\xFC", "U", "u", "W", "w", "Y", "y",    // 0170-0177
    nullptr, "Z", "z", "Z", "z", nullptr, nullptr, "s",  // 0178-017F
};

// clang-format on

}  // namespace varneth::convert
