/*
 * Turns a program's arguments into a loaded configuration in two calls. TakeBookOptions cuts the
 * drive and directory options out of the argument list and parses them. FindBook then mounts
 * drives from the result, loads the configuration and applies it to the program-wide paths. Both
 * report failure as a message and success as an empty string.
 */
#include "book/book_open.h"

#include <cstdlib>
#include <filesystem>

#include "book/book_config.h"
#include "book/installation.h"
#include "platform/dos.h"
#include "platform/install_record.h"

namespace {

// Needs the bare name or the name followed by "=", so "--dir=x" matches while "--directory" stays
// with the command.
bool IsBookOption(const std::string& arg, const std::string& name) {
  return arg == name || arg.rfind(name + "=", 0) == 0;
}

// The options as taken out, each "--opt=value" or "--opt" and its value.
std::string ReadBookOptions(const std::vector<std::string>& taken, BookOptions& out) {
  for (size_t i = 0; i < taken.size(); ++i) {
    const size_t eq = taken[i].find('=');
    const std::string name = taken[i].substr(0, eq);
    if (eq == std::string::npos && i + 1 >= taken.size()) return name + " wants a value";
    // A bare option consumes the next element whatever it looks like, and ++i keeps that element
    // from being read as an option itself.
    const std::string value = eq != std::string::npos ? taken[i].substr(eq + 1) : taken[++i];
    if (name == "--drive") {
      DriveMapping drive;
      if (std::string error = ParseDriveOption(value, drive); !error.empty()) return error;
      out.drives.push_back(drive);
    } else if (value.empty()) {
      return name + " wants a value";
    } else {
      out.dir = value;
    }
  }
  return {};
}

}  // namespace

std::string TakeBookOptions(std::vector<std::string>& args, BookOptions& out) {
  std::vector<std::string> taken;
  for (size_t i = 0; i < args.size();) {
    if (args[i] == "--") break;  // what follows is the command's own
    if (!IsBookOption(args[i], "--drive") && !IsBookOption(args[i], "--dir")) {
      ++i;
      continue;
    }
    // A bare option at the very end is taken alone, so that ReadBookOptions can report its missing
    // value.
    const bool separateValue = args[i].find('=') == std::string::npos && i + 1 < args.size();
    taken.insert(taken.end(), args.begin() + i, args.begin() + i + (separateValue ? 2 : 1));
    // The index stays put here, because erasing moves the next unread argument into this position.
    args.erase(args.begin() + i, args.begin() + i + (separateValue ? 2 : 1));
  }
  BookOptions read = out;
  if (std::string error = ReadBookOptions(taken, read); !error.empty()) return error;
  out = read;
  return {};
}

std::string FindBook(const BookOptions& options, const std::string& home, const std::string& workingDir,
                     FoundBook& found) {
  std::error_code ec;
  std::string start = options.dir.empty() ? workingDir : std::filesystem::absolute(options.dir, ec).string();
  if (!std::filesystem::is_directory(start, ec)) return "--dir: no directory " + options.dir;
  StartRequest request{options.drives, start, home, install_record::PathFor(home, std::getenv("XDG_CONFIG_HOME"))};
  StartPlace place;
  if (std::string err = FindInstallation(request, &place); !err.empty()) return err;
  // A recorded installation moves the start, and the messages below must name the directory really
  // searched.
  start = place.startDir.empty() ? start : place.startDir;

  auto config = LoadConfiguration();
  if (!config && request.drives.empty() && !std::filesystem::exists(request.recordPath, ec))
    return "no CALVORNA.CFG in " + start + " and no installation yet; run cvnsetup first";
  if (!config) return "no CALVORNA.CFG in " + start + " (run the command where the program starts, or give --dir)";
  found.configDir = dos::CurrentDir();  // before the configuration moves it
  ApplyConfiguration(*config);
  return {};
}
