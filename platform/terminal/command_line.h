// The command line of the terminal program and what it sets up: the drive
// table, the printer destination and the display choices.
#pragma once
#include <string>
#include <vector>

#include "platform/terminal/terminal_host.h"

struct DriveOption {
  char letter = 'C';
  std::string dir;
};

struct CommandLine {
  bool help = false;
  bool version = false;
  bool mono = false;
  bool quiet = false;
  std::vector<DriveOption> drives;  // in the order given; a later one wins
  std::string printerFile;          // empty: the default file
  std::string printerCommand;       // not empty: print through this program
  std::string error;                // not empty: the line was refused
};

// Parses the arguments after the program name. "--opt value" and
// "--opt=value" are both accepted; of --printer and --printer-command the last wins.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Maps the drives: every --drive, C: as home when no --drive names it, then
// the start directory from the host working directory. Returns an error
// message (empty when all went well), e.g. for a directory that is missing.
std::string SetUpDrives(const CommandLine& line, const std::string& home, const std::string& workingDir);

// The printer file when none is given: in the directory the program starts in.
std::string DefaultPrinterFile(const std::string& workingDir);

// Monochrome when asked for, when NO_COLOR is set and not empty, or when the
// terminal type is one without colours. noColor and term may be null.
bool WantMonochrome(bool monoOption, const char* noColor, const char* term);

// Display and printer settings from the command line and the environment
// (NO_COLOR, TERM).
TerminalOptions MakeTerminalOptions(const CommandLine& line, const std::string& workingDir);
