// The command line of the terminal program and what it sets up: the drive
// table, the printer destination and the display choices.
#pragma once
#include <string>
#include <vector>

#include "platform/drive_options.h"
#include "platform/terminal/terminal_host.h"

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
  bool noMouse = false;  // leave the terminal's mouse to its own selection
  std::vector<DriveMapping> drives;  // in the order given; a later one wins
  std::string dir;                  // --dir: start as if started there; empty: the working directory
  PrinterOption printers[PrinterPorts];  // LPT1 to LPT3; per port the last one wins
  std::string error;                // not empty: the line was refused
};

// Parses the arguments after the program name. "--opt value" and
// "--opt=value" are both accepted. --lptN, --lptN-command and --lptN-pdf set
// port N (1 to 3); --printer, --printer-command and --printer-pdf are LPT1's.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The printer file when none is given: in the directory the program starts in.
std::string DefaultPrinterFile(const std::string& workingDir);

// Monochrome when asked for, when NO_COLOR is set and not empty, or when the
// terminal type is one without colours. noColor and term may be null.
bool WantMonochrome(bool monoOption, const char* noColor, const char* term);

// Display and printer settings from the command line and the environment
// (NO_COLOR, TERM). LPT1 without a destination gets the default file; LPT2
// and LPT3 without one have no printer.
TerminalOptions MakeTerminalOptions(const CommandLine& line, const std::string& workingDir);
