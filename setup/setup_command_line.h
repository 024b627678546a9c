// The installer's command line: its usage text and its drive table.
#pragma once
#include <string>

#include "platform/terminal/command_line.h"
#include "setup/setup_start.h"

// The installer's usage: the program's options, with the program disk as A:.
std::string SetupUsageText();

// The installer's drives: as MountDrives, and A: is the program disk that
// ChooseProgramDisk picks (the start directory, --drive A=DIR, the installed
// disk, or the writable copy of one that must not change).
std::string SetUpSetupDrives(const CommandLine& line, const std::string& home, const std::string& workingDir);
// The same with the program disks given.
std::string SetUpSetupDrivesWith(const CommandLine& line, const std::string& home, const std::string& workingDir,
                                 const InstallerPlaces& places);
