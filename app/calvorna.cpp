// CALVORNA on a terminal, or one of its commands without one.
#include <cstdlib>

#include "common/program_state.h"
#include "exchange/commands.h"
#include "platform/terminal/terminal_main.h"
#include "shell/installation.h"
#include "shell/shell.h"
#include "shell/usage_text.h"

namespace {

std::string CalvornaUsage() { return UsageText() + "\n" + SubCommandsHelp(); }

std::string CalvornaFailure() { return Program.Failure; }

// The drives of the command line, or the recorded installation when they
// and the start directory give nothing to start with.
std::string SetUpCalvornaDrives(const CommandLine& line, const std::string& home, const std::string& startDir) {
  StartRequest request{{}, startDir, home, install_record::PathFor(home, std::getenv("XDG_CONFIG_HOME"))};
  for (const DriveOption& d : line.drives) request.drives.push_back(DriveMapping{d.letter, d.dir});
  return FindInstallation(request);
}

}  // namespace

int main(int argc, char** argv) {
  if (CommandWordAt(std::vector<std::string>(argv + 1, argv + argc)) >= 0) return RunCommandLine(argc, argv);
  const TerminalProgram calvorna{"calvorna", "calvorna " CVN_VERSION, CalvornaUsage, SetUpCalvornaDrives,
                                 RunCalvorna, nullptr, CalvornaFailure};
  return RunTerminalProgram(calvorna, argc, argv);
}
