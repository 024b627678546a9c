// One run's PDF printout, kept by calvorna-pdf from the first job to the
// last: the paper so far, its lines as glyphs, and the font. Each job adds
// its pages and the whole PDF is written again (a PDF cannot be added to in
// place); a job that cannot be written leaves the run and the file as before.
//
// The program talks to the printer port over two pipes. In: each job as
// "JOB <bytes>\n" followed by that many printer bytes; a fresh program may
// first get "PAGES <bytes>\n" and the jobs printed earlier in the run, taken
// without a word. Out: one line a job, "OK\n" or "ERROR <reason>\n". The end
// of its input ends it.
#pragma once
#include <string>
#include <vector>

#include "pdf/pdf_draw.h"
#include "pdf/pdf_pages.h"
#include "platform/host_save.h"

struct PdfRun {
  std::string path;
  PdfFont font;                   // loaded at the first job
  PageBuilder paper;              // every job so far
  std::vector<GlyphPage> shaped;  // paper.pages as glyphs, one for one
  std::string pdf;                // the last drawing, its memory reused
  SaveCalls calls;
};

namespace pdf_run {
// Earlier jobs of the run: onto the paper, nothing written yet.
void TakePages(PdfRun& run, const std::string& bytes);
bool AddJob(PdfRun& run, const std::string& bytes, std::string& error);
void Close(PdfRun& run);
// Serves jobs from in until its end; the exit status of the program.
int Serve(PdfRun& run, int in, int out);
}  // namespace pdf_run
