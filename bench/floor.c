// SPDX-License-Identifier: MIT
/* The floor of the whole-process benchmark: a program that starts, opens the document
   named by its argument and reads it byte by byte with getc, and does nothing else. */
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* file = fopen(argv[1], "rb");
  if (file == NULL) return 1;
  while (getc(file) != EOF) {
  }
  fclose(file);
  return 0;
}
