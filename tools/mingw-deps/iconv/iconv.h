// SPDX-License-Identifier: MIT
/* The part of iconv that poppler's C++ interface uses, for the Windows build, which has
   no iconv: conversions between UTF-8 and UTF-16 (big or little endian, no byte order
   mark), with glibc's errors (E2BIG, EILSEQ, EINVAL) and pointer updates. */
#ifndef VARNETH_MINGW_ICONV_H
#define VARNETH_MINGW_ICONV_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* iconv_t;

iconv_t iconv_open(const char* to_code, const char* from_code);
size_t iconv(iconv_t cd, char** in, size_t* in_left, char** out, size_t* out_left);
int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif

#endif
