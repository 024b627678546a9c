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

// One printer port's destination as given: a file, a command line or a PDF.
struct PrinterOption {
  SinkKind kind = SinkKind::None;  // None: not given
  std::string value;
};

constexpr int PrinterPorts = 3;  // LPT1 to LPT3

struct CommandLine {
  bool help = false;
  bool version = false;
  bool mono = false;
  bool quiet = false;
  std::vector<DriveOption> drives;  // in the order given; a later one wins
  std::string dir;                  // --dir: start as if started there; empty: the working directory
  PrinterOption printers[PrinterPorts];  // LPT1 to LPT3; per port the last one wins
  std::string error;                // not empty: the line was refused
};

// Parses the arguments after the program name. "--opt value" and
// "--opt=value" are both accepted. --lptN, --lptN-command and --lptN-pdf set
// port N (1 to 3); --printer, --printer-command and --printer-pdf are LPT1's.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Where a command's name stands in the arguments after the program name:
// the first one when only --drive and --dir (with their values) come before
// it, as in "calvorna --drive C=DIR list"; -1 when no argument is a command
// word (the full-screen program's own options).
int CommandWordAt(const std::vector<std::string>& args);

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
// (NO_COLOR, TERM). LPT1 without a destination gets the default file; LPT2
// and LPT3 without one have no printer.
TerminalOptions MakeTerminalOptions(const CommandLine& line, const std::string& workingDir);
