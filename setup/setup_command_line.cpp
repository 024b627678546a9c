#include "setup/setup_command_line.h"

std::string SetupUsageText() {
  return "Usage: cvnsetup [options]\n"
         "  Run it in the program disk's directory, which becomes drive A:.\n"
         "  --drive X=DIR            DOS drive X: is the host directory DIR (repeatable);\n"
         "                           without --drive C=..., C: (the hard disk to install\n"
         "                           on) is your home directory; --drive A=DIR names the\n"
         "                           program disk instead of the start directory\n"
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
