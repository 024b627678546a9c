#include "platform/terminal/command_line.h"

#include <cstdlib>
#include <filesystem>

#include "platform/dos.h"

namespace {

bool TakesValue(const std::string& name) {
  return name == "--drive" || name == "--dir" || name == "--printer" || name == "--printer-command";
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
  } else if (name == "--printer") {
    line.printerFile = value;
    line.printerCommand.clear();
  } else {
    line.printerCommand = value;
    line.printerFile.clear();
  }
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

std::string UsageText() {
  return "Usage: calvorna [options]\n"
         "  Starts where CALVORNA.CFG lies: in the start directory (the working\n"
         "  directory or --dir) when it holds one or any --drive is given, else in\n"
         "  the installation cvnsetup recorded in $XDG_CONFIG_HOME/calvorna/installation\n"
         "  (default ~/.config/calvorna/installation), with the drives it used.\n"
         "  --drive X=DIR            DOS drive X: is the host directory DIR (repeatable);\n"
         "                           without --drive C=..., C: is your home directory\n"
         "  --dir DIR                start as if started in the host directory DIR\n"
         "  --printer FILE           printed pages are appended to FILE\n"
         "                           (default: calvorna-printer.txt in the start directory)\n"
         "  --printer-command \"PROGRAM ARGS\"\n"
         "                           each printed job goes to PROGRAM's standard input\n"
         "                           (split on blanks, run without a shell)\n"
         "  --mono                   monochrome display (also when NO_COLOR is set)\n"
         "  --quiet                  no bells for the program's tones and beeps\n"
         "  --version                print the version and exit\n"
         "  --help                   print this help and exit\n"
         "Ctrl-C leaves the program at once.\n";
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

std::string SetupUsageText() {
  return "Usage: cvnsetup [options]\n"
         "  Run it in the program disk's directory, which becomes drive A:; started\n"
         "  elsewhere it uses the installed program disk (share/calvorna/disk beside\n"
         "  its bin/). A program disk it must not change (the installed one, or one\n"
         "  it cannot write to) is first copied to $XDG_DATA_HOME/calvorna/disk\n"
         "  (default ~/.local/share/calvorna/disk), and that copy is drive A:.\n"
         "  A hard-disk installation is recorded in $XDG_CONFIG_HOME/calvorna/installation\n"
         "  (default ~/.config/calvorna/installation), where calvorna finds it.\n"
         "  --drive X=DIR            DOS drive X: is the host directory DIR (repeatable);\n"
         "                           without --drive C=..., C: (the hard disk to install\n"
         "                           on) is your home directory; --drive A=DIR names the\n"
         "                           program disk instead of the start directory\n"
         "  --dir DIR                start as if started in the host directory DIR\n"
         "  --printer FILE, --printer-command \"PROGRAM ARGS\"\n"
         "                           the printer whose port the printer menu tests\n"
         "  --mono                   monochrome display (also when NO_COLOR is set)\n"
         "  --quiet                  no bells for the program's tones and beeps\n"
         "  --version                print the version and exit\n"
         "  --help                   print this help and exit\n"
         "Ctrl-C leaves the program at once.\n";
}

std::string SetUpSetupDrives(const CommandLine& line, const std::string& home, const std::string& workingDir) {
  CommandLine withDisk = line;
  std::string disk = workingDir;
  bool haveA = false;
  for (const DriveOption& d : line.drives)
    if (d.letter == 'A') haveA = true, disk = d.dir;  // the last one wins, as when mounting
  if (!haveA) withDisk.drives.insert(withDisk.drives.begin(), DriveOption{'A', workingDir});
  // Setup starts at the program disk's root wherever it was run from.
  return SetUpDrives(withDisk, home, disk);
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
  if (!line.printerCommand.empty())
    o.printer.argv = printer_sink::SplitCommand(line.printerCommand);
  else
    o.printer.file = line.printerFile.empty() ? DefaultPrinterFile(workingDir)
                                              : std::filesystem::absolute(line.printerFile).string();
  return o;
}
