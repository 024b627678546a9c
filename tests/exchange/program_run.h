// The built program run as a child process, as a cook's script runs it:
// in `dir` with HOME there, its output into files, its standard input fed
// from a pipe, and killed when it has not ended within the timeout.
#pragma once
#include <string>
#include <vector>

struct ProgramRun {
  int code = -1;          // exit status; -1 when it did not exit by itself
  bool timedOut = false;  // killed at the timeout
  std::string out, err;
};

ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& dir, const std::string& input = "",
                      int timeoutMs = 10000);
