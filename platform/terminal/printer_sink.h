// Where the terminal face sends the BIOS printer's bytes: appended to a file,
// or each job (bytes up to and including a form feed) piped to a program's
// standard input. The program is started directly, never through a shell.
#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct PrinterSink {
  // Destination: a command when argv is not empty, else the file.
  std::string file;
  std::vector<std::string> argv;

  int fd = -1;     // the open file, or the pipe to the running job
  pid_t job = -1;  // the command of the job in progress
  // Bytes taken but not yet delivered: the program never sends a byte twice,
  // so a refused byte waits here until the destination takes it again.
  std::string unsent{};
};

namespace printer_sink {
constexpr uint8_t Ready = 0x90;
constexpr uint8_t Failing = 0x29;  // time-out, I/O error and out of paper

// "lp -d kitchen" -> {"lp", "-d", "kitchen"}; runs of blanks and tabs separate.
std::vector<std::string> SplitCommand(const std::string& command);
// True when the command's program can be run (a path, or found on PATH).
bool CommandRunnable(const std::string& program);

// Each call returns the printer status. A byte the destination refuses is
// kept and delivered, before anything newer, once it takes bytes again; until
// then the status is Failing.
uint8_t Print(PrinterSink& sink, uint8_t byte);
uint8_t Status(PrinterSink& sink);
// A new job starts: bytes of an abandoned one are dropped.
void DropUnsent(PrinterSink& sink);
// Ends an unfinished job (its command gets what came) and closes the file.
void Close(PrinterSink& sink);
}  // namespace printer_sink
