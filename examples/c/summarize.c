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
  /* One engine per process; a job per thread (here one). */
  varneth_engine* engine = varneth_engine_open(NULL);
  if (engine == NULL || varneth_engine_status(engine) != VARNETH_OK) {
    fprintf(stderr, "%s: %s\n", argv[0], engine ? varneth_engine_error(engine) : "out of memory");
    varneth_engine_close(engine);
    return 1;
  }
  varneth_options* options = varneth_options_new();
  if (varneth_options_set_sentences(options, atoi(argv[2])) != VARNETH_OK) {
    fprintf(stderr, "%s: COUNT must be 1 or more\n", argv[0]);
    varneth_options_free(options);
    varneth_engine_close(engine);
    return 2;
  }
  varneth_job* job = varneth_job_new(engine);

  varneth_summary* summary = varneth_job_summarize_file(job, argv[1], options);
  int status = 0;
  if (varneth_summary_status(summary) != VARNETH_OK) {
    fprintf(stderr, "%s: %s\n", argv[0], varneth_summary_error(summary));
    status = 1;
  }
  for (size_t i = 0; i < varneth_summary_count(summary); ++i) {
    printf("%d\t%s\n", (int)varneth_summary_relevance(summary, i),
           varneth_summary_text(summary, i));
  }
  varneth_summary_free(summary);
  varneth_job_free(job);
  varneth_options_free(options);
  varneth_engine_close(engine);
  return status;
}
