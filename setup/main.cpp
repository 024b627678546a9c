// CVNSETUP on a terminal: options, drives (the start directory is the
// program disk in A: unless --drive A= says otherwise), then the installer.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/host.h"
#include "platform/terminal/command_line.h"
#include "platform/terminal/terminal_host.h"
#include "setup/setup.h"

namespace {

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "cvnsetup: %s\n%s", message.c_str(), SetupUsageText().c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) return Refuse(line.error);
  if (line.help) {
    std::fputs(SetupUsageText().c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::puts("CVNSETUP " CVN_VERSION);
    return 0;
  }
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  if (std::string err = SetUpSetupDrives(line, HomeDirectory(), cwd); !err.empty()) return Refuse(err);

  TerminalHost host(MakeTerminalOptions(line, cwd));
  if (!host.Start()) {
    std::fputs("cvnsetup: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  InstallHost(&host);
  int code = RunSetup();
  host.Stop();
  InstallHost(nullptr);
  std::fputs(SetupFinalReport().c_str(), stdout);  // the final screen went with the terminal's
  return code;
}
