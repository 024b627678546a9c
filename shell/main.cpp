// CALVORNA on a terminal.
#include "platform/terminal/terminal_main.h"
#include "shell/shell.h"
#include "shell/usage_text.h"

int main(int argc, char** argv) {
  // The drive set-up and the program itself are handed over as functions for RunTerminalProgram to
  // use.
  const TerminalProgram calvorna{"calvorna", "CALVORNA " CVN_VERSION, UsageText, SetUpDrives, RunCalvorna};
  return RunTerminalProgram(calvorna, argc, argv);
}
