// SPDX-License-Identifier: MIT
/* The floor of the batch benchmark (bench/run-batch): one process that reads the list
   of paths named by its argument, one a line, and reads each file byte by byte with
   getc, and does nothing else. */
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* list = fopen(argv[1], "r");
  if (list == NULL) return 1;
  char path[4096];
  unsigned long bytes = 0;
  while (fgets(path, sizeof path, list) != NULL) {
    path[strcspn(path, "\n")] = '\0';
    FILE* file = fopen(path, "rb");
    if (file == NULL) return 1;
    while (getc(file) != EOF) ++bytes;
    fclose(file);
  }
  fclose(list);
  return bytes > 0 ? 0 : 1;
}
