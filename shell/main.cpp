// CALVORNA on a terminal: options, drives, the terminal face, then the program.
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
#include "shell/shell.h"

namespace {

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "calvorna: %s\n%s", message.c_str(), UsageText().c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) return Refuse(line.error);
  if (line.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::puts("CALVORNA " CVN_VERSION);
    return 0;
  }
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  if (std::string err = SetUpDrives(line, HomeDirectory(), cwd); !err.empty()) return Refuse(err);

  TerminalHost host(MakeTerminalOptions(line, cwd));
  if (!host.Start()) {
    std::fputs("calvorna: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  InstallHost(&host);
  int code = RunCalvorna();
  host.Stop();
  InstallHost(nullptr);
  return code;
}
