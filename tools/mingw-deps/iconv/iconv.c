// SPDX-License-Identifier: MIT
#include "iconv.h"

#include <errno.h>
#include <stdint.h>
#include <string.h>

/* The conversion is the handle's value: never a pointer to memory. */
enum { UTF8_TO_UTF16LE = 1, UTF8_TO_UTF16BE, UTF16LE_TO_UTF8, UTF16BE_TO_UTF8 };

// Compares without regard to ASCII case, and folds the letters by hand so that the locale has no
// influence.
static int same_name(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'a' && x <= 'z') x = (char)(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = (char)(y - 'a' + 'A');
    if (x != y) return 0;
  }
  // The loop ends at the shorter name, so this is true only when both end together: "UTF-16" does
  // not match "UTF-16LE".
  return *a == *b;
}

iconv_t iconv_open(const char* to_code, const char* from_code) {
  intptr_t kind = 0;
  if (same_name(from_code, "UTF-8") && same_name(to_code, "UTF-16LE")) kind = UTF8_TO_UTF16LE;
  if (same_name(from_code, "UTF-8") && same_name(to_code, "UTF-16BE")) kind = UTF8_TO_UTF16BE;
  if (same_name(from_code, "UTF-16LE") && same_name(to_code, "UTF-8")) kind = UTF16LE_TO_UTF8;
  if (same_name(from_code, "UTF-16BE") && same_name(to_code, "UTF-8")) kind = UTF16BE_TO_UTF8;
  // No pair matched. A kind is never 0 or -1, so neither can be mistaken for a conversion.
  if (kind == 0) {
    errno = EINVAL;
    return (iconv_t)-1;
  }
  return (iconv_t)kind;
}

// The handle is a plain number, so there is nothing to free.
int iconv_close(iconv_t cd) {
  (void)cd;
  return 0;
}

/* Decodes one UTF-8 character: its length, 0 for an incomplete one at the end, -1 for an
   invalid one (overlong forms, surrogates and values above U+10FFFF included). */
static int decode_utf8(const unsigned char* s, size_t left, unsigned long* code) {
  int length;
  unsigned long value;
  if (s[0] < 0x80) {
    *code = s[0];
    return 1;
  }
  // 0xC0 and 0xC1 could only begin overlong forms and fall through to -1, which is why the check
  // at the end needs no case for length 2.
  if (s[0] >= 0xC2 && s[0] <= 0xDF) {
    length = 2;
    value = s[0] & 0x1F;
  } else if (s[0] >= 0xE0 && s[0] <= 0xEF) {
    length = 3;
    value = s[0] & 0x0F;
  } else if (s[0] >= 0xF0 && s[0] <= 0xF4) {
    length = 4;
    value = s[0] & 0x07;
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    // Tested before s[i] is read. A wrong byte found earlier wins over a missing one: E2 82 at the
    // end is incomplete, E2 41 is invalid.
    if ((size_t)i >= left) return 0;
    if ((s[i] & 0xC0) != 0x80) return -1;
    // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (s[i] & 0x3F);
  }
  // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, and F4 90 80 80 to 0x110000.
  if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000) || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return -1;
  }
  *code = value;
  return length;
}

static void put_unit(unsigned char* out, unsigned long unit, int big_endian) {
  out[big_endian ? 0 : 1] = (unsigned char)(unit >> 8);
  out[big_endian ? 1 : 0] = (unsigned char)(unit & 0xFF);
}

// Pointers and counts move only after a whole character is written. On an error `*in` therefore
// stands at the first character not converted, and the caller can go on from there.
static size_t from_utf8(int big_endian, char** in, size_t* in_left, char** out, size_t* out_left) {
  while (*in_left > 0) {
    unsigned long code = 0;
    const int length = decode_utf8((const unsigned char*)*in, *in_left, &code);
    if (length <= 0) {
      // An incomplete character may be completed by more input, so it gets a different error from
      // an invalid one.
      errno = length == 0 ? EINVAL : EILSEQ;
      return (size_t)-1;
    }
    const size_t needed = code >= 0x10000 ? 4 : 2;
    // Checked for the whole character, so a surrogate pair is never half written.
    if (*out_left < needed) {
      errno = E2BIG;
      return (size_t)-1;
    }
    unsigned char* o = (unsigned char*)*out;
    if (code >= 0x10000) {
      // For U+1F600 the rest is 0xF600: its upper bits, 0x3D, give 0xD83D, and its lower ten,
      // 0x200, give 0xDE00.
      put_unit(o, 0xD800 + ((code - 0x10000) >> 10), big_endian);
      put_unit(o + 2, 0xDC00 + ((code - 0x10000) & 0x3FF), big_endian);
    } else {
      put_unit(o, code, big_endian);
    }
    *in += length;
    *in_left -= (size_t)length;
    *out += needed;
    *out_left -= needed;
  }
  return 0;
}

static unsigned long get_unit(const unsigned char* in, int big_endian) {
  return big_endian ? ((unsigned long)in[0] << 8 | in[1]) : ((unsigned long)in[1] << 8 | in[0]);
}

/* Decodes one UTF-16 character: the bytes it takes, 0 for an incomplete one, -1 for a
   lone surrogate. */
static int decode_utf16(const unsigned char* s, size_t left, int big_endian, unsigned long* code) {
  // A single byte left over is half a unit.
  if (left < 2) return 0;
  const unsigned long first = get_unit(s, big_endian);
  // A low surrogate must follow a high one, so it cannot begin a character.
  if (first >= 0xDC00 && first <= 0xDFFF) return -1;
  if (first < 0xD800 || first > 0xDBFF) {
    *code = first;
    return 2;
  }
  // A high surrogate at the end of the input counts as incomplete, not as lone, since its partner
  // may still come.
  if (left < 4) return 0;
  const unsigned long second = get_unit(s + 2, big_endian);
  if (second < 0xDC00 || second > 0xDFFF) return -1;
  *code = 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  return 4;
}

// `out` must have room for four bytes. U+20AC takes the third branch and becomes E2 82 AC.
static size_t encode_utf8(unsigned long code, unsigned char* out) {
  if (code < 0x80) {
    out[0] = (unsigned char)code;
    return 1;
  }
  if (code < 0x800) {
    out[0] = (unsigned char)(0xC0 | (code >> 6));
    out[1] = (unsigned char)(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = (unsigned char)(0xE0 | (code >> 12));
    out[1] = (unsigned char)(0x80 | ((code >> 6) & 0x3F));
    out[2] = (unsigned char)(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = (unsigned char)(0xF0 | (code >> 18));
  out[1] = (unsigned char)(0x80 | ((code >> 12) & 0x3F));
  out[2] = (unsigned char)(0x80 | ((code >> 6) & 0x3F));
  out[3] = (unsigned char)(0x80 | (code & 0x3F));
  return 4;
}

static size_t to_utf8(int big_endian, char** in, size_t* in_left, char** out, size_t* out_left) {
  while (*in_left > 0) {
    unsigned long code = 0;
    const int length = decode_utf16((const unsigned char*)*in, *in_left, big_endian, &code);
    if (length <= 0) {
      errno = length == 0 ? EINVAL : EILSEQ;
      return (size_t)-1;
    }
    // Encoded here first, because the length must be known before the room is checked; with E2BIG
    // the caller's output stays untouched.
    unsigned char bytes[4];
    const size_t needed = encode_utf8(code, bytes);
    if (*out_left < needed) {
      errno = E2BIG;
      return (size_t)-1;
    }
    memcpy(*out, bytes, needed);
    *in += length;
    *in_left -= (size_t)length;
    *out += needed;
    *out_left -= needed;
  }
  return 0;
}

size_t iconv(iconv_t cd, char** in, size_t* in_left, char** out, size_t* out_left) {
  if (in == NULL || *in == NULL) return 0; /* no shift state to reset */
  switch ((intptr_t)cd) {
    case UTF8_TO_UTF16LE:
      return from_utf8(0, in, in_left, out, out_left);
    case UTF8_TO_UTF16BE:
      return from_utf8(1, in, in_left, out, out_left);
    case UTF16LE_TO_UTF8:
      return to_utf8(0, in, in_left, out, out_left);
    case UTF16BE_TO_UTF8:
      return to_utf8(1, in, in_left, out, out_left);
    // This also catches the -1 of a failed iconv_open.
    default:
      errno = EBADF;
      return (size_t)-1;
  }
}
