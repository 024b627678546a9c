/*
 * Turns drive options into mounted DOS drives and finds the command word behind them.
 * ParseDriveOption checks only the form of a value; whether the directory exists is tested later,
 * in MountDrives, which resets the drives first and sets the start directory last, once the mounts
 * are in place.
 */
#include "platform/drive_options.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#include "platform/dos.h"

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string ParseDriveOption(const std::string& value, DriveMapping& out) {
  if (value.size() < 3 || value[1] != '=') return "--drive wants a letter and a directory, as in C=/home/cook";
  // Clearing bit 0x20 folds lower case to upper: 'c' (0x63) becomes 'C' (0x43). The range check
  // after it rejects whatever is still not a letter.
  const char letter = static_cast<char>(value[0] & ~0x20);
  if (letter < 'A' || letter > 'Z') return "--drive: '" + value.substr(0, 1) + "' is not a drive letter";
  out = DriveMapping{letter, value.substr(2)};
  return {};
}

std::string MountDrives(const std::vector<DriveMapping>& drives, const std::string& home, const std::string& startDir) {
  dos::ResetDrives();
  bool haveC = false;
  for (const DriveMapping& d : drives) {
    // A missing directory stops the loop at once, with the drives before it already mounted and
    // the start directory not set.
    if (!IsDirectory(d.hostDir)) return "--drive " + std::string(1, d.letter) + ": no directory " + d.hostDir;
    dos::MountDrive(d.letter, d.hostDir);
    haveC = haveC || d.letter == 'C';
  }
  if (!haveC) {
    if (!IsDirectory(home)) return "home directory " + home + " not found; give --drive C=DIR";
    dos::MountDrive('C', home);
  }
  dos::SetStartDirectory(startDir);
  return {};
}

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

int CommandWordAt(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.empty() && arg[0] != '-') return static_cast<int>(i);
    const std::string name = arg.substr(0, arg.find('='));
    if (name != "--drive" && name != "--dir") return -1;
    // For "--drive C=DIR list" this skips index 1 and the result is 2. "--drive=C=DIR list"
    // carries its value in the same argument, so nothing is skipped and the result is 1.
    if (arg.find('=') == std::string::npos) ++i;  // its value is the next argument
  }
  return -1;
}
