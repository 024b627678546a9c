// CALVORNA on a terminal, or one of its commands without one.
#include "exchange/commands.h"
#include "platform/terminal/terminal_main.h"
#include "shell/shell.h"
#include "shell/usage_text.h"

static std::string CalvornaUsage() { return UsageText() + "\n" + SubCommandsHelp(); }

int main(int argc, char** argv) {
  if (argc > 1 && FindSubCommand(argv[1])) return RunCommandLine(argc, argv);
  const TerminalProgram calvorna{"calvorna", "CALVORNA " CVN_VERSION, CalvornaUsage, SetUpDrives, RunCalvorna};
  return RunTerminalProgram(calvorna, argc, argv);
}
