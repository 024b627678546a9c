// The printer ports' own cost: writing a whole run's PDF again after a job
// (the file grows with every job), and one recipe page through a file port
// and through a command port (a run of cat per job, to /dev/null).
#include <benchmark/benchmark.h>

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "platform/terminal/pdf_printout.h"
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

std::string Scratch(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void BM_PdfRewrite(benchmark::State& state) {
  std::string doc;
  for (int i = 0; i < state.range(0); ++i) doc += RecipePage();
  const std::string path = Scratch("calvorna-bench.pdf");
  for (auto _ : state)
    if (!WritePdf(doc, path)) state.SkipWithError("the PDF could not be written");
  state.counters["pages"] = static_cast<double>(state.range(0));
  std::filesystem::remove(path);
}
BENCHMARK(BM_PdfRewrite)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void PrintPage(PrinterSink& sink, const std::string& page) {
  for (char c : page) printer_sink::Print(sink, static_cast<uint8_t>(c));
  while (printer_sink::Busy(sink)) {
    pollfd fds[2];
    int n = printer_sink::PollFds(sink, fds);
    poll(fds, static_cast<nfds_t>(n), 100);
    printer_sink::Pump(sink);
  }
}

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
