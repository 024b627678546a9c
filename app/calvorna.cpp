// CALVORNA on a terminal. Its commands run in calvorna-exchange, which holds
// the libraries they need, so this program starts with none of them.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "book/installation.h"
#include "common/program_state.h"
#include "platform/helper_program.h"
#include "platform/terminal/terminal_main.h"
#include "shell/shell.h"
#include "shell/usage_text.h"

namespace {

constexpr const char* Commands = "calvorna-exchange";

std::string CalvornaUsage() { return UsageText(); }

std::string CalvornaFailure() { return Program.Failure; }

// The drives of the command line, or the recorded installation when they
// and the start directory give nothing to start with.
std::string SetUpCalvornaDrives(const CommandLine& line, const std::string& home, const std::string& startDir) {
  StartRequest request{{}, startDir, home, install_record::PathFor(home, std::getenv("XDG_CONFIG_HOME"))};
  request.drives = line.drives;
  return FindInstallation(request);
}

// Hands the line to the commands' program; returns only when it cannot start.
int RunCommands(const std::vector<std::string>& args, const std::string& what) {
  const std::string why = helper::Exec(Commands, args);
  std::fprintf(stderr, "calvorna%s: %s\n", what.empty() ? "" : (" " + what).c_str(), why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const int at = CommandWordAt(args); at >= 0) return RunCommands(args, args[at]);
  if (const CommandLine line = ParseCommandLine(args); line.error.empty() && line.help) {
    std::fputs((UsageText() + "\n").c_str(), stdout);
    return RunCommands({"help"}, "");  // the commands' own list
  }
  const TerminalProgram calvorna{"calvorna", "calvorna " CVN_VERSION, CalvornaUsage, SetUpCalvornaDrives,
                                 RunCalvorna, nullptr, CalvornaFailure};
  return RunTerminalProgram(calvorna, argc, argv);
}
