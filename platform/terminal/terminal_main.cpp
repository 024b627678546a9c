/*
 * Runs a terminal program from its command line to its exit code. Bad options, help and version
 * are answered before the terminal is touched; then the drives are set up, the host is started and
 * installed, and the program runs. Its closing messages wait until the host has stopped.
 */
#include "platform/terminal/terminal_main.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/dos.h"
#include "platform/drive_options.h"
#include "platform/host.h"
#include "platform/printable.h"
#include "platform/terminal/terminal_host.h"
#include "platform/terminal/tty.h"

namespace {

// One line and where to read more, as a usage error should be: the whole
// help would push the reason off the screen.
int Refuse(const TerminalProgram& program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.name, Printable(message).c_str(), program.name);
  return 2;
}

}  // namespace

void PrepareSignalExits() {
  // Set before the handlers go in, so a fatal signal arriving right after still finds the cleanup
  // to call.
  Tty.onFatal = dos::RemovePendingTemp;
  tty::InstallHandlers();
}

int RunTerminalProgram(const TerminalProgram& program, int argc, char** argv) {
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) return Refuse(program, line.error);
  if (line.help) {
    std::fputs(program.usage().c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::puts(program.versionLine);
    return 0;
  }
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  if (!line.dir.empty()) {
    if (!std::filesystem::is_directory(line.dir, ec)) return Refuse(program, "--dir: no directory " + line.dir);
    cwd = std::filesystem::absolute(line.dir, ec).lexically_normal().string();
  }
  // Needs the final cwd, which --dir may have replaced just above.
  if (std::string err = program.setUpDrives(line, HomeDirectory(), cwd); !err.empty()) return Refuse(program, err);

  TerminalHost host(MakeTerminalOptions(line, cwd));
  PrepareSignalExits();
  if (!host.Start()) {
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n", program.name);
    return 1;
  }
  InstallHost(&host);
  int code = program.run();
  // Stopped first, since text written earlier would land on the alternate screen and vanish with
  // it.
  host.Stop();
  InstallHost(nullptr);
  if (program.afterwards) std::fputs(program.afterwards().c_str(), stdout);
  if (program.failure)
    if (std::string why = program.failure(); !why.empty()) std::fprintf(stderr, "%s: %s\n", program.name, why.c_str());
  return code;
}
