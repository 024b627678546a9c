// The installer without a terminal, for scripts: `--install X:\DIR` makes a
// hard-disk installation as SAVE SETUP/INSTALL does, `--upgrade` renews the
// program files of an installation after a new version came.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "setup/setup_start.h"

struct SetupCommandPlaces {
  std::string home;        // C: unless --drive C= says otherwise
  std::string workingDir;  // where it was started
  std::string recordPath;  // the installation record
  InstallerPlaces disks;
};

// True when the arguments ask for --install or --upgrade.
bool IsSetupCommand(const std::vector<std::string>& args);
// Runs it; the exit code: 0 done, 1 refused or failed, 2 a usage error.
int RunSetupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const SetupCommandPlaces& places);

// The files an upgrade renews, in the install list's order: the program, the
// logo, the help pages and the glossary; never the configuration, the
// recipes or the meal plan.
std::vector<std::string> UpgradedFiles();
