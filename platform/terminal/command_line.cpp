#include "platform/terminal/command_line.h"

#include <cstdlib>
#include <filesystem>

#include "platform/dos.h"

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
  if (value.size() < 3 || value[1] != '=') return "--drive wants a letter and a directory, as in C=/home/cook";
  char letter = static_cast<char>(value[0] & ~0x20);
  if (letter < 'A' || letter > 'Z') return "--drive: '" + value.substr(0, 1) + "' is not a drive letter";
  line.drives.push_back(DriveOption{letter, value.substr(2)});
  return {};
}

std::string ApplyValue(const std::string& name, const std::string& value, CommandLine& line) {
  if (name == "--drive") return ParseDrive(value, line);
  if (value.empty()) return name + " wants a value";
  if (name == "--dir") {
    line.dir = value;
    return {};
  }
  int port = 0;
  SinkKind kind{};
  PrinterOptionName(name, port, kind);
  line.printers[port] = PrinterOption{kind, value};
  return {};
}

std::string ApplyFlag(const std::string& arg, CommandLine& line) {
  if (arg == "--help" || arg == "-h") line.help = true;
  else if (arg == "--version") line.version = true;
  else if (arg == "--mono") line.mono = true;
  else if (arg == "--quiet") line.quiet = true;
  else if (arg.rfind("-", 0) == 0) return "unknown option " + arg;
  else return "unexpected argument " + arg;
  return {};
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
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
        std::string value = eq != std::string::npos ? arg.substr(eq + 1) : args[++i];
        line.error = ApplyValue(name, value, line);
      }
    } else {
      line.error = ApplyFlag(arg, line);
    }
  }
  return line;
}

int CommandWordAt(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.empty() && arg[0] != '-') return static_cast<int>(i);
    const std::string name = arg.substr(0, arg.find('='));
    if (name != "--drive" && name != "--dir") return -1;
    if (arg.find('=') == std::string::npos) ++i;  // its value is the next argument
  }
  return -1;
}

std::string SetUpDrives(const CommandLine& line, const std::string& home, const std::string& workingDir) {
  dos::ResetDrives();
  bool haveC = false;
  for (const DriveOption& d : line.drives) {
    if (!IsDirectory(d.dir)) return "--drive " + std::string(1, d.letter) + ": no directory " + d.dir;
    dos::MountDrive(d.letter, d.dir);
    haveC = haveC || d.letter == 'C';
  }
  if (!haveC) {
    if (!IsDirectory(home)) return "home directory " + home + " not found; give --drive C=DIR";
    dos::MountDrive('C', home);
  }
  dos::SetStartDirectory(workingDir);
  return {};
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
  if (t.size() > 2 && t.compare(t.size() - 2, 2, "-m") == 0) return true;
  // The classic serial terminals had no colours unless their name says so.
  return t.rfind("vt", 0) == 0 && t.find("color") == std::string::npos;
}

TerminalOptions MakeTerminalOptions(const CommandLine& line, const std::string& workingDir) {
  TerminalOptions o;
  const char* term = std::getenv("TERM");
  o.mono = WantMonochrome(line.mono, std::getenv("NO_COLOR"), term);
  o.quiet = line.quiet;
  o.style.mono = o.mono;
  o.style.boldBright = term && std::string(term) == "linux";  // no 90-97 colours there
  for (int port = 0; port < PrinterPorts; ++port) {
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
