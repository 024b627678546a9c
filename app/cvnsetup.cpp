// CVNSETUP on a terminal: the start directory is the program disk in A:
// unless --drive A= says otherwise. --install and --upgrade run without one.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/install_record.h"
#include "platform/terminal/terminal_main.h"
#include "setup/setup.h"
#include "setup/setup_command_line.h"
#include "setup/setup_commands.h"
#include "setup/setup_start.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (IsSetupCommand(args)) {
    std::error_code ec;
    const std::string home = HomeDirectory();
    const SetupCommandPlaces places{home, std::filesystem::current_path(ec).string(),
                                    install_record::PathFor(home, std::getenv("XDG_CONFIG_HOME")),
                                    InstallerPlacesHere(home)};
    return RunSetupCommand(args, std::cout, std::cerr, places);
  }
  const TerminalProgram cvnsetup{"cvnsetup", "CVNSETUP " CVN_VERSION, SetupUsageText, SetUpSetupDrives, RunSetup,
                                 SetupAfterwards};  // the final screen went with the terminal's
  return RunTerminalProgram(cvnsetup, argc, argv);
}
