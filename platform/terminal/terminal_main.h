// What both programs' mains do on a terminal: options, drives, the terminal
// face, the program, and the terminal restored afterwards.
#pragma once
#include <string>

#include "platform/terminal/command_line.h"

struct TerminalProgram {
  const char* name;         // in messages: "calvorna: ..."
  const char* versionLine;  // printed by --version
  std::string (*usage)();
  std::string (*setUpDrives)(const CommandLine& line, const std::string& home, const std::string& workingDir);
  int (*run)();
  std::string (*afterwards)() = nullptr;  // printed once the terminal is restored
  // Why the run failed, one line for standard error once the terminal is
  // restored; empty when there is nothing to say.
  std::string (*failure)() = nullptr;
};

// The signal handlers, with the removal of a half-written temporary file on a
// signal that ends the program; RunTerminalProgram does this before it starts.
void PrepareSignalExits();

int RunTerminalProgram(const TerminalProgram& program, int argc, char** argv);
