#include "exchange/cmd_serve.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#ifndef CVN_LIBEXEC_FROM_BIN
#define CVN_LIBEXEC_FROM_BIN "../libexec/calvorna"
#endif
#ifndef CVN_LIBEXEC_FROM_DISK
#define CVN_LIBEXEC_FROM_DISK "../../../libexec/calvorna"
#endif

std::string ServeProgramPath(const std::string& selfExe, const std::string& libexecFromBin) {
  const std::filesystem::path bin = std::filesystem::path(selfExe).parent_path();
  if (bin.empty()) return {};
  for (const std::filesystem::path& candidate :
       {bin / "calvorna-serve", (bin / libexecFromBin / "calvorna-serve").lexically_normal(),
        (bin / CVN_LIBEXEC_FROM_DISK / "calvorna-serve").lexically_normal()})
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  return {};
}

int RunServe(const std::vector<std::string>& args, CommandIo& io) {
  std::error_code ec;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  const std::string program = ServeProgramPath(self, CVN_LIBEXEC_FROM_BIN);
  if (program.empty()) {
    io.err << "calvorna serve: calvorna-serve is not installed (looked beside " << self << " and in "
           << CVN_LIBEXEC_FROM_BIN << " and " << CVN_LIBEXEC_FROM_DISK << " from there)\n";
    return exitcode::SomeFailed;
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  io.out.flush();
  io.err.flush();
  execv(program.c_str(), argv.data());
  io.err << "calvorna serve: cannot start " << program << ": " << std::strerror(errno) << "\n";
  return exitcode::SomeFailed;
}
