// SPDX-License-Identifier: MIT
// The character table: one row per byte value with the HTML entity name that HTML
// output writes for the byte and the letter class that the bigram histograms use.
// Upper and lower case share a class; bytes without a class (digits, punctuation,
// control bytes, ×, ÷, Ø, ø, Þ) have -1. Entity names are those of HTML 4.01 for
// ISO 8859-1; the apostrophe and the grave accent are written as "quot".
#include "stats/char_table.h"

namespace varneth {

// clang-format off
const CharEntry char_table[256] = {
    // entity   class      byte
    {"",        -1},  // 0x00 control
    {"",        -1},  // 0x01 control
    {"",        -1},  // 0x02 control
    {"",        -1},  // 0x03 control
    {"",        -1},  // 0x04 control
    {"",        -1},  // 0x05 control
    {"",        -1},  // 0x06 control
    {"",        -1},  // 0x07 control
    {"",        -1},  // 0x08 control
    {"",        -1},  // 0x09 control
    {"",        -1},  // 0x0A control
    {"",        -1},  // 0x0B control
    {"",        -1},  // 0x0C control
    {"",        -1},  // 0x0D control
    {"",        -1},  // 0x0E control
    {"",        -1},  // 0x0F control
    {"",        -1},  // 0x10 control
    {"",        -1},  // 0x11 control
    {"",        -1},  // 0x12 control
    {"",        -1},  // 0x13 control
    {"",        -1},  // 0x14 control
    {"",        -1},  // 0x15 control
    {"",        -1},  // 0x16 control
    {"",        -1},  // 0x17 control
    {"",        -1},  // 0x18 control
    {"",        -1},  // 0x19 control
    {"",        -1},  // 0x1A control
    {"",        -1},  // 0x1B control
    {"",        -1},  // 0x1C control
    {"",        -1},  // 0x1D control
    {"",        -1},  // 0x1E control
    {"",        -1},  // 0x1F control
    {"",        -1},  // 0x20 space
    {"",        -1},  // 0x21 !
    {"quot",    -1},  // 0x22 "
    {"",        -1},  // 0x23 #
    {"",        -1},  // 0x24 $
    {"",        -1},  // 0x25 %
    {"amp",     -1},  // 0x26 &
    {"quot",    -1},  // 0x27 '
    {"",        -1},  // 0x28 (
    {"",        -1},  // 0x29 )
    {"",        -1},  // 0x2A *
    {"",        -1},  // 0x2B +
    {"",        -1},  // 0x2C ,
    {"",        -1},  // 0x2D -
    {"",        -1},  // 0x2E .
    {"",        -1},  // 0x2F /
    {"",        -1},  // 0x30 0
    {"",        -1},  // 0x31 1
    {"",        -1},  // 0x32 2
    {"",        -1},  // 0x33 3
    {"",        -1},  // 0x34 4
    {"",        -1},  // 0x35 5
    {"",        -1},  // 0x36 6
    {"",        -1},  // 0x37 7
    {"",        -1},  // 0x38 8
    {"",        -1},  // 0x39 9
    {"",        -1},  // 0x3A :
    {"",        -1},  // 0x3B ;
    {"lt",      -1},  // 0x3C <
    {"",        -1},  // 0x3D =
    {"gt",      -1},  // 0x3E >
    {"",        -1},  // 0x3F ?
    {"",        -1},  // 0x40 @
    {"",         0},  // 0x41 A
    {"",         1},  // 0x42 B
    {"",         2},  // 0x43 C
    {"",         3},  // 0x44 D
    {"",         4},  // 0x45 E
    {"",         5},  // 0x46 F
    {"",         6},  // 0x47 G
    {"",         7},  // 0x48 H
    {"",         8},  // 0x49 I
    {"",         9},  // 0x4A J
    {"",        10},  // 0x4B K
    {"",        11},  // 0x4C L
    {"",        12},  // 0x4D M
    {"",        13},  // 0x4E N
    {"",        14},  // 0x4F O
    {"",        15},  // 0x50 P
    {"",        16},  // 0x51 Q
    {"",        17},  // 0x52 R
    {"",        18},  // 0x53 S
    {"",        19},  // 0x54 T
    {"",        20},  // 0x55 U
    {"",        21},  // 0x56 V
    {"",        22},  // 0x57 W
    {"",        23},  // 0x58 X
    {"",        24},  // 0x59 Y
    {"",        25},  // 0x5A Z
    {"",        -1},  // 0x5B [
    {"",        -1},  // 0x5C backslash
    {"",        -1},  // 0x5D ]
    {"",        -1},  // 0x5E ^
    {"",        -1},  // 0x5F _
    {"quot",    -1},  // 0x60 `
    {"",         0},  // 0x61 a
    {"",         1},  // 0x62 b
    {"",         2},  // 0x63 c
    {"",         3},  // 0x64 d
    {"",         4},  // 0x65 e
    {"",         5},  // 0x66 f
    {"",         6},  // 0x67 g
    {"",         7},  // 0x68 h
    {"",         8},  // 0x69 i
    {"",         9},  // 0x6A j
    {"",        10},  // 0x6B k
    {"",        11},  // 0x6C l
    {"",        12},  // 0x6D m
    {"",        13},  // 0x6E n
    {"",        14},  // 0x6F o
    {"",        15},  // 0x70 p
    {"",        16},  // 0x71 q
    {"",        17},  // 0x72 r
    {"",        18},  // 0x73 s
    {"",        19},  // 0x74 t
    {"",        20},  // 0x75 u
    {"",        21},  // 0x76 v
    {"",        22},  // 0x77 w
    {"",        23},  // 0x78 x
    {"",        24},  // 0x79 y
    {"",        25},  // 0x7A z
    {"",        -1},  // 0x7B {
    {"",        -1},  // 0x7C |
    {"",        -1},  // 0x7D }
    {"",        -1},  // 0x7E ~
    {"",        -1},  // 0x7F DEL
    {"",        -1},  // 0x80 C1 / cp1252
    {"",        -1},  // 0x81 C1 / cp1252
    {"",        -1},  // 0x82 C1 / cp1252
    {"",        -1},  // 0x83 C1 / cp1252
    {"",        -1},  // 0x84 C1 / cp1252
    {"",        -1},  // 0x85 C1 / cp1252
    {"",        -1},  // 0x86 C1 / cp1252
    {"",        -1},  // 0x87 C1 / cp1252
    {"",        -1},  // 0x88 C1 / cp1252
    {"",        -1},  // 0x89 C1 / cp1252
    {"",        -1},  // 0x8A C1 / cp1252
    {"",        -1},  // 0x8B C1 / cp1252
    {"",        -1},  // 0x8C C1 / cp1252
    {"",        -1},  // 0x8D C1 / cp1252
    {"",        -1},  // 0x8E C1 / cp1252
    {"",        -1},  // 0x8F C1 / cp1252
    {"",        -1},  // 0x90 C1 / cp1252
    {"",        -1},  // 0x91 C1 / cp1252
    {"",        -1},  // 0x92 C1 / cp1252
    {"",        -1},  // 0x93 C1 / cp1252
    {"",        -1},  // 0x94 C1 / cp1252
    {"",        -1},  // 0x95 C1 / cp1252
    {"",        -1},  // 0x96 C1 / cp1252
    {"",        -1},  // 0x97 C1 / cp1252
    {"",        -1},  // 0x98 C1 / cp1252
    {"",        -1},  // 0x99 C1 / cp1252
    {"",        -1},  // 0x9A C1 / cp1252
    {"",        -1},  // 0x9B C1 / cp1252
    {"",        -1},  // 0x9C C1 / cp1252
    {"",        -1},  // 0x9D C1 / cp1252
    {"",        -1},  // 0x9E C1 / cp1252
    {"",        -1},  // 0x9F C1 / cp1252
    {"",        -1},  // 0xA0 no-break space
    {"iexcl",   -1},  // 0xA1 ¡
    {"cent",    -1},  // 0xA2 ¢
    {"pound",   -1},  // 0xA3 £
    {"curren",  -1},  // 0xA4 ¤
    {"yen",     -1},  // 0xA5 ¥
    {"brvbar",  -1},  // 0xA6 ¦
    {"sect",    -1},  // 0xA7 §
    {"uml",     -1},  // 0xA8 ¨
    {"copy",    -1},  // 0xA9 ©
    {"ordf",    -1},  // 0xAA ª
    {"laquo",   -1},  // 0xAB «
    {"not",     -1},  // 0xAC ¬
    {"shy",     -1},  // 0xAD soft hyphen
    {"reg",     -1},  // 0xAE ®
    {"macr",    -1},  // 0xAF ¯
    {"deg",     -1},  // 0xB0 °
    {"plusmn",  -1},  // 0xB1 ±
    {"sup2",    -1},  // 0xB2 ²
    {"sup3",    -1},  // 0xB3 ³
    {"acute",   -1},  // 0xB4 ´
    {"micro",   -1},  // 0xB5 µ
    {"para",    -1},  // 0xB6 ¶
    {"middot",  -1},  // 0xB7 ·
    {"cedil",   -1},  // 0xB8 ¸
    {"sup1",    -1},  // 0xB9 ¹
    {"ordm",    -1},  // 0xBA º
    {"raquo",   -1},  // 0xBB »
    {"frac14",  -1},  // 0xBC ¼
    {"frac12",  -1},  // 0xBD ½
    {"frac34",  -1},  // 0xBE ¾
    {"iquest",  -1},  // 0xBF ¿
    {"Agrave",  26},  // 0xC0 À
    {"Aacute",  27},  // 0xC1 Á
    {"Acirc",   28},  // 0xC2 Â
    {"Atilde",  29},  // 0xC3 Ã
    {"Auml",    30},  // 0xC4 Ä
    {"Aring",   31},  // 0xC5 Å
    {"AElig",   32},  // 0xC6 Æ
    {"Ccedil",  33},  // 0xC7 Ç
    {"Egrave",  34},  // 0xC8 È
    {"Eacute",  35},  // 0xC9 É
    {"Ecirc",   36},  // 0xCA Ê
    {"Euml",    37},  // 0xCB Ë
    {"Igrave",  38},  // 0xCC Ì
    {"Iacute",  39},  // 0xCD Í
    {"Icirc",   40},  // 0xCE Î
    {"Iuml",    41},  // 0xCF Ï
    {"ETH",     42},  // 0xD0 Ð
    {"Ntilde",  43},  // 0xD1 Ñ
    {"Ograve",  44},  // 0xD2 Ò
    {"Oacute",  45},  // 0xD3 Ó
    {"Ocirc",   46},  // 0xD4 Ô
    {"Otilde",  47},  // 0xD5 Õ
    {"Ouml",    48},  // 0xD6 Ö
    {"times",   -1},  // 0xD7 ×
    {"Oslash",  -1},  // 0xD8 Ø
    {"Ugrave",  49},  // 0xD9 Ù
    {"Uacute",  50},  // 0xDA Ú
    {"Ucirc",   51},  // 0xDB Û
    {"Uuml",    52},  // 0xDC Ü
    {"Yacute",  53},  // 0xDD Ý
    {"THORN",   -1},  // 0xDE Þ
    {"szlig",   54},  // 0xDF ß
    {"agrave",  26},  // 0xE0 à
    {"aacute",  27},  // 0xE1 á
    {"acirc",   28},  // 0xE2 â
    {"atilde",  29},  // 0xE3 ã
    {"auml",    30},  // 0xE4 ä
    {"aring",   31},  // 0xE5 å
    {"aelig",   32},  // 0xE6 æ
    {"ccedil",  33},  // 0xE7 ç
    {"egrave",  34},  // 0xE8 è
    {"eacute",  35},  // 0xE9 é
    {"ecirc",   36},  // 0xEA ê
    {"euml",    37},  // 0xEB ë
    {"igrave",  38},  // 0xEC ì
    {"iacute",  39},  // 0xED í
    {"icirc",   40},  // 0xEE î
    {"iuml",    41},  // 0xEF ï
    {"eth",     42},  // 0xF0 ð
    {"ntilde",  43},  // 0xF1 ñ
    {"ograve",  44},  // 0xF2 ò
    {"oacute",  45},  // 0xF3 ó
    {"ocirc",   46},  // 0xF4 ô
    {"otilde",  47},  // 0xF5 õ
    {"ouml",    48},  // 0xF6 ö
    {"divide",  -1},  // 0xF7 ÷
    {"oslash",  -1},  // 0xF8 ø
    {"ugrave",  49},  // 0xF9 ù
    {"uacute",  50},  // 0xFA ú
    {"ucirc",   51},  // 0xFB û
    {"uuml",    52},  // 0xFC ü
    {"yacute",  53},  // 0xFD ý
    {"thorn",   55},  // 0xFE þ
    {"yuml",    56},  // 0xFF ÿ
};
// clang-format on

}  // namespace varneth
