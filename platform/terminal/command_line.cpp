/*
 * Turns the arguments into a CommandLine, then that and the environment into TerminalOptions.
 * ParseCommandLine asks TakesValue about each name and hands the argument to ApplyValue or
 * ApplyFlag. Both return an error text, empty on success, and the first error ends the parsing
 * with the earlier options already stored, so error has to be looked at before the rest is used.
 */
#include "platform/terminal/command_line.h"

#include <cstdlib>
#include <filesystem>

namespace {

// "--lpt2-pdf" -> port 1, Pdf; "--printer" -> port 0, File. False for other names.
bool PrinterOptionName(const std::string& name, int& port, SinkKind& kind) {
  std::string rest;
  if (name.rfind("--printer", 0) == 0) {
    port = 0;
    rest = name.substr(9);
  } else if (name.size() >= 6 && name.rfind("--lpt", 0) == 0 && name[5] >= '1' && name[5] <= '3') {
    port = name[5] - '1';
    rest = name.substr(6);
  } else {
    return false;
  }
  // What follows the port picks the kind; "--printers" leaves "s" and is no printer option.
  if (rest.empty()) kind = SinkKind::File;
  else if (rest == "-command") kind = SinkKind::Command;
  else if (rest == "-pdf") kind = SinkKind::Pdf;
  else return false;
  return true;
}

bool TakesValue(const std::string& name) {
  int port = 0;
  SinkKind kind{};
  return name == "--drive" || name == "--dir" || PrinterOptionName(name, port, kind);
}

std::string ParseDrive(const std::string& value, CommandLine& line) {
  DriveMapping drive;
  if (std::string error = ParseDriveOption(value, drive); !error.empty()) return error;
  line.drives.push_back(drive);
  return {};
}

std::string ApplyValue(const std::string& name, const std::string& value, CommandLine& line) {
  if (name == "--drive") return ParseDrive(value, line);
  // Tested after --drive, whose empty value is left to ParseDriveOption.
  if (value.empty()) return name + " wants a value";
  if (name == "--dir") {
    line.dir = value;
    return {};
  }
  int port = 0;
  SinkKind kind{};
  // The result can be ignored: TakesValue has accepted the name and the other two options are
  // handled above, so port is 0 to 2.
  PrinterOptionName(name, port, kind);
  line.printers[port] = PrinterOption{kind, value};
  return {};
}

// Gets the whole argument, so "--mono=1" is an unknown option.
std::string ApplyFlag(const std::string& arg, CommandLine& line) {
  if (arg == "--help" || arg == "-h") line.help = true;
  else if (arg == "--version") line.version = true;
  else if (arg == "--mono") line.mono = true;
  else if (arg == "--quiet") line.quiet = true;
  else if (arg == "--no-mouse") line.noMouse = true;
  else if (arg.rfind("-", 0) == 0) return "unknown option " + arg;
  else return "unexpected argument " + arg;
  return {};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    size_t eq = arg.find('=');
    std::string name = arg.substr(0, eq);
    if (TakesValue(name)) {
      if (eq == std::string::npos && i + 1 >= args.size()) {
        line.error = name + " wants a value";
      } else {
        // Only the first "=" splits: "--drive=A=/x" gives the value "A=/x". Without one, the next
        // argument is consumed as the value, even if it starts with a dash.
        std::string value = eq != std::string::npos ? arg.substr(eq + 1) : args[++i];
        line.error = ApplyValue(name, value, line);
      }
    } else {
      line.error = ApplyFlag(arg, line);
    }
  }
  return line;
}

std::string DefaultPrinterFile(const std::string& workingDir) {
  return (std::filesystem::path(workingDir) / "calvorna-printer.txt").string();
}

bool WantMonochrome(bool monoOption, const char* noColor, const char* term) {
  if (monoOption) return true;
  if (noColor && *noColor) return true;
  std::string t = term ? term : "";
  if (t.empty() || t == "dumb" || t == "unknown") return true;
  if (t.find("mono") != std::string::npos) return true;
  // A name ending in "-m", such as "xterm-m", counts as monochrome.
  if (t.size() > 2 && t.compare(t.size() - 2, 2, "-m") == 0) return true;
  // The classic serial terminals had no colours unless their name says so.
  return t.rfind("vt", 0) == 0 && t.find("color") == std::string::npos;
}

TerminalOptions MakeTerminalOptions(const CommandLine& line, const std::string& workingDir) {
  TerminalOptions o;
  const char* term = std::getenv("TERM");
  o.mono = WantMonochrome(line.mono, std::getenv("NO_COLOR"), term);
  o.quiet = line.quiet;
  o.mouse = !line.noMouse;
  o.style.mono = o.mono;
  o.style.boldBright = term && std::string(term) == "linux";  // no 90-97 colours there
  for (int port = 0; port < PrinterPorts; ++port) {
    // A copy, so filling in the default leaves the parsed line unchanged.
    PrinterOption given = line.printers[port];
    if (port == 0 && given.kind == SinkKind::None) given = {SinkKind::File, DefaultPrinterFile(workingDir)};
    PrinterSink& sink = o.printers[port];
    sink.kind = given.kind;
    if (given.kind == SinkKind::Command)
      sink.argv = printer_sink::SplitCommand(given.value);
    else if (given.kind != SinkKind::None)
      sink.file = std::filesystem::absolute(given.value).string();
  }
  return o;
}
