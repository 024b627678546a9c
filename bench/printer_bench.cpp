// The printer ports' own cost: one more job on a PDF port, whose whole PDF
// is drawn and written again by calvorna-pdf (the file grows with every job),
// measured inside calvorna-pdf and through the port; and one recipe page
// through a file port and through a command port (a run of cat per job, to
// /dev/null).
#include <benchmark/benchmark.h>

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "pdf/pdf_run.h"
#include "platform/terminal/printer_sink.h"

namespace {

// About what a recipe page holds: a title, twenty ingredients, ten instruction lines.
std::string RecipePage() {
  std::string page = "\n\n\n                              BUTTERMILK PANCAKES\n\n";
  for (int i = 0; i < 20; ++i) page += "      2  1/2  CUP      FLOUR NUMBER " + std::to_string(i) + "\n";
  page += "\n";
  for (int i = 0; i < 10; ++i) page += "  Whisk the buttermilk, eggs and butter, then fold in the dry mix.\n";
  page += "\n" + std::string(38, ' ') + std::string(30, ' ') + " SERVES: 4\f";
  return page;
}

std::string Pages(int n) {
  std::string doc;
  for (int i = 0; i < n; ++i) doc += RecipePage();
  return doc;
}

std::string Scratch(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Inside calvorna-pdf: the run holds N - 1 pages, each iteration adds one
// (a few iterations, so the run stays at about N pages).
void BM_PdfJobInRun(benchmark::State& state) {
  PdfRun run;
  run.path = Scratch("calvorna-bench.pdf");
  std::string error;
  if (state.range(0) > 1 && !pdf_run::AddJob(run, Pages(static_cast<int>(state.range(0)) - 1), error))
    state.SkipWithError(error.c_str());
  const std::string page = RecipePage();
  for (auto _ : state)
    if (!pdf_run::AddJob(run, page, error)) state.SkipWithError(error.c_str());
  state.counters["pages"] = static_cast<double>(run.paper.pages.size());
  pdf_run::Close(run);
  std::filesystem::remove(Scratch("calvorna-bench.pdf"));
}
BENCHMARK(BM_PdfJobInRun)->Arg(1)->Arg(100)->Arg(500)->Iterations(8)->Unit(benchmark::kMillisecond);

void PrintPage(PrinterSink& sink, const std::string& page) {
  for (char c : page) printer_sink::Print(sink, static_cast<uint8_t>(c));
  while (printer_sink::Busy(sink)) {
    pollfd fds[2];
    int n = printer_sink::PollFds(sink, fds);
    poll(fds, static_cast<nfds_t>(n), 100);
    printer_sink::Pump(sink);
  }
}

// Through the port, as the cook waits for it: the job to calvorna-pdf, the
// PDF written, the answer back.
void BM_PdfJobThroughPort(benchmark::State& state) {
  signal(SIGPIPE, SIG_IGN);
  PrinterSink sink;
  sink.kind = SinkKind::Pdf;
  sink.file = Scratch("calvorna-bench-port.pdf");
  sink.helper = CVN_PDF_EXE;
  if (state.range(0) > 1) PrintPage(sink, Pages(static_cast<int>(state.range(0)) - 1));
  const std::string page = RecipePage();
  for (auto _ : state) {
    PrintPage(sink, page);
    if (sink.failed) state.SkipWithError("the PDF port failed");
  }
  printer_sink::Close(sink);
  std::filesystem::remove(sink.file);
}
BENCHMARK(BM_PdfJobThroughPort)->Arg(1)->Arg(500)->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_PageToFile(benchmark::State& state) {
  PrinterSink sink;
  sink.kind = SinkKind::File;
  sink.file = Scratch("calvorna-bench.txt");
  const std::string page = RecipePage();
  for (auto _ : state) PrintPage(sink, page);
  printer_sink::Close(sink);
  std::filesystem::remove(sink.file);
}
BENCHMARK(BM_PageToFile)->Unit(benchmark::kMicrosecond);

void BM_PageToCommand(benchmark::State& state) {
  signal(SIGPIPE, SIG_IGN);
  PrinterSink sink;
  sink.kind = SinkKind::Command;
  sink.argv = {"cat"};
  const std::string page = RecipePage();
  for (auto _ : state) {
    PrintPage(sink, page);
    if (sink.failed) state.SkipWithError("cat did not take the page");
  }
  printer_sink::Close(sink);
}
BENCHMARK(BM_PageToCommand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
