// mkdisk: builds the program disk directory from the sources in data/, or
// writes a CALVORNA.CFG as an installation would.
//
//   mkdisk --data DIR --exe FILE [--setup FILE] --out DIR
//   mkdisk --config FILE [--dir INSTALLDIR] [--drives PD] [--printer 0|1]
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "tools/mkdisk/config_file.h"
#include "tools/mkdisk/disk_image.h"

namespace {

constexpr const char* Usage =
    "usage: mkdisk --data DIR --exe FILE [--setup FILE] --out DIR\n"
    "       mkdisk --config FILE [--dir INSTALLDIR] [--drives PD] [--printer 0|1]\n";

bool IsKnownOption(const std::string& key) {
  for (const char* known : {"data", "exe", "setup", "out", "config", "dir", "drives", "printer"})
    if (key == known) return true;
  return false;
}

// Reads the arguments as pairs of option and value. An unknown option, a word without the leading
// dashes or a last option without a value fails the whole command line; an option given twice
// keeps its last value.
bool ReadOptions(int argc, char** argv, std::map<std::string, std::string>& options) {
  for (int i = 1; i < argc; i += 2) {
    std::string key = argv[i];
    if (key.rfind("--", 0) != 0 || !IsKnownOption(key.substr(2)) || i + 1 >= argc) return false;
    options[key.substr(2)] = argv[i + 1];
  }
  return true;
}

int MakeDisk(std::map<std::string, std::string>& options) {
  // Looking up a missing key creates an empty value, so an option left out and one given as an
  // empty string are refused alike.
  if (options["data"].empty() || options["exe"].empty() || options["out"].empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  // Without --setup the path is empty, and BuildProgramDisk then leaves the installer out.
  DiskSources sources{options["data"], options["exe"], options["setup"]};
  std::vector<DiskFile> files;
  std::vector<SourceError> errors;
  if (!BuildProgramDisk(sources, files, errors)) {
    for (const auto& error : errors) std::fprintf(stderr, "mkdisk: %s\n", FormatError(error).c_str());
    return 1;
  }
  std::string why;
  if (!WriteDiskFiles(files, options["out"], why)) {
    std::fprintf(stderr, "mkdisk: %s\n", why.c_str());
    return 1;
  }
  return 0;
}

// Fills in defaults for options not given, so --config alone yields drives C and C, printer 0 and
// directory CALVORNA.
int MakeConfig(std::map<std::string, std::string>& options) {
  std::string drives = options.count("drives") ? options["drives"] : "CC";
  std::string printer = options.count("printer") ? options["printer"] : "0";
  std::string dir = options.count("dir") ? options["dir"] : "CALVORNA";
  std::string bytes, why;
  // The lengths are settled here, before single characters are picked out of both strings below;
  // printer "1" becomes 1 by subtracting '0'.
  bool ok = drives.size() == 2 && (printer == "0" || printer == "1");
  if (!ok) why = "--drives takes two letters (program, data) and --printer 0 or 1";
  if (ok) ok = BuildConfigFile(static_cast<uint8_t>(printer[0] - '0'), dir, drives[0], drives[1], bytes, why);
  if (ok) {
    // Opening truncates the file, so it happens only after the values were accepted; a refused
    // value leaves an existing file alone.
    std::ofstream out(options["config"], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ok = static_cast<bool>(out.flush());
    if (!ok) why = options["config"] + ": cannot be written";
  }
  if (!ok) std::fprintf(stderr, "mkdisk: %s\n", why.c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  if (argc < 2 || !ReadOptions(argc, argv, options)) {
    std::fputs(Usage, stderr);
    return 2;
  }
  // --config decides the mode even when disk options are given too; those are then ignored.
  return options.count("config") ? MakeConfig(options) : MakeDisk(options);
}
