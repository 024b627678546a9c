// The installer on a host: which host directory is the program disk, and
// the note of a finished hard-disk installation for the main program.
#pragma once
#include <string>

#include "platform/terminal/command_line.h"

struct InstallerPlaces {
  std::string installedDisk;  // the program disk installed with the programs; empty: none
  std::string writableDisk;   // where a program disk that must not change is copied
  std::string ownDisk;        // the program disk the installer itself lies on; empty: none
};

// An installation: a directory holding a CALVORNA.CFG whose install directory
// is that directory, with CALVORNA.EXE and without CVNSETUP.EXE. Never a
// program disk.
bool IsInstallation(const std::string& dir);
// The directory of the program at `executable` when it is a program disk
// (CVNSETUP.EXE and RECIPE.INX in it); empty otherwise.
std::string OwnDiskFor(const std::string& executable);

// Where the installed program disk lies, seen from the installed commands.
constexpr const char* InstalledDiskFromBin = "../lib/calvorna/disk";

// $XDG_DATA_HOME/calvorna/program-disk (XDG_DATA_HOME unset, empty or relative:
// `home`/.local/share). xdgDataHome may be null.
std::string WritableDiskFor(const std::string& home, const char* xdgDataHome);
// The installed program disk for a program at `executable` (links resolved):
// `relativeDisk` from its directory, when that is a directory, or the
// program's own directory when that is where `relativeDisk` leads from a
// bin/ beside it (the command is a link into the disk).
std::string InstalledDiskFor(const std::string& executable, const std::string& relativeDisk);

// The program disk's host directory: --drive A=DIR, else the start directory
// when it holds RECIPE.INX, else the installed disk when there is one, else
// the start directory. An installation is never taken: the installer's own
// disk or the installed one is used instead, and `note` (when given) says so.
// A program disk that is the installed one, or that cannot be written to, is
// copied to the writable place first (files it lacks there are added, the two
// programs renewed, the cook's files kept), and the copy is used. Returns an
// error message, empty when all went well.
std::string ChooseProgramDisk(const CommandLine& line, const std::string& startDir, const InstallerPlaces& places,
                              std::string& disk, std::string* note = nullptr);
// The places of this installer on this host.
InstallerPlaces InstallerPlacesHere(const std::string& home);

// After a successful hard-disk installation: the drives and the install
// directory written to the installation record under `home`. Returns the
// lines to show the cook afterwards (empty when nothing was recorded).
std::string RecordInstallation(const std::string& recordPath);

// How the cook starts the installed program: "calvorna" when the PATH finds
// it, else the installed CALVORNA.EXE.
std::string HowToStart(const std::string& installDir);

// What the terminal shows once the installer has ended: the final screen's
// messages, what was recorded and how to start it, or that nothing was
// installed. An installation aborted due to errors is one line on standard
// error instead.
std::string SetupAfterwards();
