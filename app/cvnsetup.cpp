// CVNSETUP on a terminal: the start directory is the program disk in A:
// unless --drive A= says otherwise.
#include "platform/terminal/terminal_main.h"
#include "setup/setup.h"
#include "setup/setup_command_line.h"
#include "setup/setup_start.h"

int main(int argc, char** argv) {
  const TerminalProgram cvnsetup{"cvnsetup", "CVNSETUP " CVN_VERSION, SetupUsageText, SetUpSetupDrives, RunSetup,
                                 SetupAfterwards};  // the final screen went with the terminal's
  return RunTerminalProgram(cvnsetup, argc, argv);
}
