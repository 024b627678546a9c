// Where the terminal face sends one printer port's bytes: appended to a file,
// each job (bytes up to and including a form feed) piped to a program's
// standard input, or each job added as pages to a PDF, which calvorna-pdf
// draws: started at the port's first job, it keeps the run's pages and
// writes the whole PDF again after each job. Nothing here blocks:
// bytes wait in memory and go out whenever the destination can take them,
// while the program keeps reading keys.
//
// A job is printed when the destination took every byte of it and, for a
// command, the command read its input to the end and exited with status 0.
// Anything else is a printer error; a retry sends the whole job again (on a
// fresh run of the command, or after cutting a regular file back to where
// the job began).
//
// A command runs in its own process group, and a job given up ends the whole
// group, so nothing it started stays behind. calvorna-pdf has its own group
// too, so the terminal's signals never stop it in the middle of a save.
#pragma once
#include <cstdint>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/printer.h"

enum class SinkKind { None, File, Command, Pdf };

struct PrinterSink {
  SinkKind kind = SinkKind::None;  // None: no printer on this port
  std::string file;                // File and Pdf
  std::vector<std::string> argv;   // Command; run directly, never by a shell
  std::string helper;              // Pdf: the drawing program; looked for when empty
  // A busy destination that takes nothing for this long has timed out.
  int stallLimitMs = 30000;
  // Milliseconds for the time-outs; the monotonic clock when empty, a clock
  // of their own in tests, so time-outs need no real waiting.
  std::function<int64_t()> clock;

  std::string job;       // the job in progress, from its first byte
  std::string later;     // bytes that came after its form feed, before it was done
  size_t written = 0;    // bytes of job the destination took in this attempt
  bool ended = false;    // the job's form feed came
  bool failed = false;   // this attempt failed; waits for a retry or a cancel
  bool cancelled = false;  // the last job was given up
  int64_t lastProgressMs = 0;

  int fd = -1;       // the open file, or our end of the command's pipe
  int readFd = -1;   // the pipe's reading end, kept to see what the command left unread
  pid_t pid = -1;    // the command of this attempt, or calvorna-pdf for the run
  pid_t group = -1;  // the command's process group, until it is printed or ended
  int pidFd = -1;    // readable once it has exited; -1 when the kernel has none
  off_t jobStart = -1;  // size of a regular file before the job

  // Pdf: what goes to calvorna-pdf and what it answers.
  int replyFd = -1;        // its answers, a line a job
  std::string outbox;      // jobs on their way to it, each with its header
  size_t outboxSent = 0;
  std::string replies;     // an answer not yet whole
  int repliesOwed = 0;     // answers still to come for jobs given up
  bool jobQueued = false;  // the job is in the outbox: its answer decides it
  // Every job it took this run: a fresh calvorna-pdf (after the first one
  // died) gets them again, so the PDF never loses the run's earlier pages.
  std::string document;
};

namespace printer_sink {
constexpr uint8_t Ready = prn::StatusReady;
constexpr uint8_t Failing = 0x29 | 0x10;  // time-out, I/O error and out of paper
// Unwritten bytes above this make the port busy.
constexpr size_t HighWater = 4096;

// "lp -d kitchen" -> {"lp", "-d", "kitchen"}; runs of blanks and tabs separate.
std::vector<std::string> SplitCommand(const std::string& command);
// True when the command's program can be run (a path, or found on PATH).
bool CommandRunnable(const std::string& program);

// The BIOS services. Print takes the byte and returns the status; Init gives
// up a failed or unfinished job.
uint8_t Print(PrinterSink& sink, uint8_t byte);
uint8_t Status(PrinterSink& sink);
uint8_t Init(PrinterSink& sink);
void Retry(PrinterSink& sink);
void Cancel(PrinterSink& sink);

// Moves the job on as far as it goes without waiting.
void Pump(PrinterSink& sink);
// True while the port holds a job it has not finished and has not failed.
bool Busy(const PrinterSink& sink);
// Descriptors whose readiness moves the job on (at most two), and how long a
// wait may last before the sink needs a look anyway (-1: no limit).
int PollFds(const PrinterSink& sink, pollfd* fds);
int PollTimeoutMs(const PrinterSink& sink);

// At the end of the run: an unfinished job's command gets its input closed
// and a moment to finish; the file is closed.
void Close(PrinterSink& sink);
}  // namespace printer_sink
