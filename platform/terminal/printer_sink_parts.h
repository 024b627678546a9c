// What the printer sink's files share: the clock, descriptors, starting a
// program in its own process group, and a job's end either way.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/printer_sink.h"

namespace printer_sink {
// The sink's clock, in milliseconds.
int64_t Now(const PrinterSink& s);
void CloseFd(int& fd);
void Reap(pid_t pid);

// A started program: our end of its input pipe, the far end of that pipe
// (kept to see what it left unread) and, when asked for, the reading end of
// its output.
struct Started {
  pid_t pid = -1;
  int input = -1;
  int inputFar = -1;
  int output = -1;
};
// Starts argv in a process group of its own; its stderr (and its stdout
// unless taken) goes to /dev/null, never to the cook's screen. False when it
// cannot run.
bool Spawn(const std::vector<std::string>& argv, bool takeOutput, Started& started);

// The job printed: the next one starts with what came behind it.
void Finish(PrinterSink& s);
void Fail(PrinterSink& s);

// The PDF port's side (printer_sink_pdf.cpp).
void PumpPdf(PrinterSink& s);
bool PdfReachable(PrinterSink& s);
void DropPdfJob(PrinterSink& s, bool keep);  // keep: the pages came out as far as they went
void StopPdf(PrinterSink& s);
int PdfPollFds(const PrinterSink& s, pollfd* fds);
void ClosePdf(PrinterSink& s, int graceMs);
}  // namespace printer_sink
