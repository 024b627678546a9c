// The installer on a host: which host directory is the program disk, and
// the note of a finished hard-disk installation for the main program.
#pragma once
#include <string>

#include "platform/terminal/command_line.h"

struct InstallerPlaces {
  std::string installedDisk;  // the program disk installed with the programs; empty: none
  std::string writableDisk;   // where a program disk that must not change is copied
};

// Where the installed program disk lies, seen from the installed programs.
constexpr const char* InstalledDiskFromBin = "../share/calvorna/disk";

// $XDG_DATA_HOME/calvorna/program-disk (XDG_DATA_HOME unset, empty or relative:
// `home`/.local/share). xdgDataHome may be null.
std::string WritableDiskFor(const std::string& home, const char* xdgDataHome);
// The installed program disk for a program at `executable`:
// `relativeDisk` from its directory, when that is a directory.
std::string InstalledDiskFor(const std::string& executable, const std::string& relativeDisk);

// The program disk's host directory: --drive A=DIR, else the start directory
// when it holds RECIPE.INX, else the installed disk when there is one, else
// the start directory. A program disk that is the installed one, or that
// cannot be written to, is copied to the writable place first (files it
// lacks there are added, the two programs renewed, the cook's files kept),
// and the copy is used. Returns an error message, empty when all went well.
std::string ChooseProgramDisk(const CommandLine& line, const std::string& startDir, const InstallerPlaces& places,
                              std::string& disk);

// After a successful hard-disk installation: the drives and the install
// directory written to the installation record under `home`. Returns the
// lines to show the cook afterwards (empty when nothing was recorded).
std::string RecordInstallation(const std::string& recordPath);

// What the terminal shows once the installer has ended: the final screen's
// messages and what was recorded.
std::string SetupAfterwards();
