// Where CALVORNA starts on a host: the drive table and the DOS current
// directory, for the terminal program and for any caller that runs the
// program's modules on host directories without a terminal.
#pragma once
#include <string>
#include <vector>

#include "platform/install_record.h"

struct StartRequest {
  std::vector<DriveMapping> drives;  // given drives in order; a later one wins
  std::string startDir;              // host directory the program starts in
  std::string home;                  // C: when no given drive names C:
  std::string recordPath;            // the installation record; empty: none
};

struct StartPlace {
  bool fromRecord = false;  // the recorded installation was used
  std::string startDir;     // host directory the DOS current directory stands for
};

// Mounts the given drives (C: the home directory unless one names it) and
// starts in the start directory. When no drive is given and no CALVORNA.CFG
// lies in the start directory, the recorded installation is used instead, as
// long as its install directory and every drive directory still exist: its
// drives are mounted and the program starts in its install directory.
// Returns an error message (empty when all went well) for a given drive or
// home directory that is missing.
std::string FindInstallation(const StartRequest& request, StartPlace* place = nullptr);
