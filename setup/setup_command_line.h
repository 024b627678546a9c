// The installer's command line: its usage text and its drive table.
#pragma once
#include <string>

#include "platform/terminal/command_line.h"

// The installer's usage: the program's options, with the program disk as A:.
std::string SetupUsageText();

// The installer's drives: as SetUpDrives, and A: is the start directory (the
// program disk) unless a --drive names A:.
std::string SetUpSetupDrives(const CommandLine& line, const std::string& home, const std::string& workingDir);
