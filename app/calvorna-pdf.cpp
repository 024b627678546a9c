// calvorna-pdf FILE: a printer port's PDF for one run of calvorna, which
// starts it at the first job and feeds it the jobs on its standard input.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "pdf/pdf_run.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0' || std::strcmp(argv[1], "--help") == 0) {
    std::fprintf(stderr, "usage: calvorna-pdf FILE (started by calvorna for a PDF printer port)\n");
    return 2;
  }
  // The port gone, or a file past its size limit, is a failed write, not a death mid-save.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  PdfRun run;
  run.path = argv[1];
  const int status = pdf_run::Serve(run, 0, 1);
  pdf_run::Close(run);
  return status;
}
