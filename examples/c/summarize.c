// SPDX-License-Identifier: MIT
/* The smallest program of libvarneth: summarises the document at PATH in at most COUNT
 * sentences and prints one line "RELEVANCE<TAB>TEXT" for each, best first. A document
 * that cannot be summarised prints why on standard error and exits with status 1.
 *
 *   cc summarize.c $(pkg-config --cflags --libs varneth) -o summarize
 *   ./summarize report.pdf 5
 */
#include <stdio.h>
#include <stdlib.h>
#include <varneth/varneth.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s PATH COUNT\n", argv[0]);
    return 2;
  }
  varneth_options options;
  varneth_options_init(&options);
  options.sentences = atoi(argv[2]);

  varneth_summary* summary = varneth_summarize_file(argv[1], &options);
  if (!varneth_summary_ok(summary)) {
    fprintf(stderr, "%s: %s\n", argv[0], varneth_summary_error(summary));
    varneth_summary_free(summary);
    return 1;
  }
  for (size_t i = 0; i < varneth_summary_count(summary); ++i) {
    printf("%d\t%s\n", (int)varneth_summary_relevance(summary, i),
           varneth_summary_text(summary, i));
  }
  varneth_summary_free(summary);
  return 0;
}
