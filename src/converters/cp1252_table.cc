// SPDX-License-Identifier: MIT
// Data only: the tables of cp1252_table.h.
#include "converters/cp1252_table.h"

#include <iterator>

namespace varneth::convert {

// clang-format off
const CloseEquivalent CLOSE_EQUIVALENTS[] = {
    {0x00A0, " "},         // no-break space: a space, so that words stay apart
    {0x0132, "IJ"},        // the Dutch ligatures: both letters
    {0x0133, "ij"},
    {0x0150, "\xD6"},      // the double-acute letters of Hungarian: the umlauts
    {0x0151, "\xF6"},
    {0x0170, "\xDC"},
    {0x0171, "\xFC"},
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
    {0xF6BE, "j"},         // dotless j of the Adobe private range
    {0xF6D9, "\xA9"},      // copyright, registered and trade mark signs of Type 1
    {0xF6DA, "\xAE"},      // fonts, which poppler reports in the Adobe private range
    {0xF6DB, "\x99"},
    {0xF8E8, "\xAE"},
    {0xF8E9, "\xA9"},
    {0xF8EA, "\x99"},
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
// clang-format on
const std::size_t CLOSE_EQUIVALENT_COUNT = std::size(CLOSE_EQUIVALENTS);

}  // namespace varneth::convert
