// The built program run as a child process, as a cook's script runs it:
// in `dir` with HOME there, its output into files, its standard input fed
// from a pipe, and killed when it has not ended within the timeout.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct ProgramRun {
  int code = -1;          // exit status; -1 when it did not exit by itself
  bool timedOut = false;  // killed at the timeout
  std::string out, err;
};

// What may differ from that script's start.
struct ProgramStart {
  std::string exe;                // the program; empty: the built calvorna
  std::string home;               // HOME; empty: the directory it runs in
  std::string outputDir;          // where its output is caught; empty: the directory it runs in
  std::string input;              // its standard input, small enough to fit the pipe
  std::function<void()> inChild;  // runs first in the child (to become another user)
  int timeoutMs = 30000;
};

ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& dir, const ProgramStart& start = {});
