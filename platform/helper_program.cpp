/*
 * Locates a helper program by trying a list of directories in order and replaces the current
 * process with it. SearchDirs builds the list from the running program's path, Find takes the
 * first usable match, and NotFoundMessage walks the same list so that its text agrees with the
 * search. Exec ties them together and returns only on failure.
 */
#include "platform/helper_program.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

// platform/CMakeLists.txt sets them from the install rules.
#ifndef CVN_LIBEXEC_FROM_BIN
#define CVN_LIBEXEC_FROM_BIN "../libexec/calvorna"
#endif
#ifndef CVN_LIBEXEC_FROM_DISK
#define CVN_LIBEXEC_FROM_DISK "../../../libexec/calvorna"
#endif

namespace fs = std::filesystem;

namespace helper {

std::vector<std::string> SearchDirs(const std::string& selfExe) {
  std::vector<std::string> dirs;
  auto add = [&dirs](const fs::path& dir) {
    // Paths are normalized as text before they are compared, so "/opt/bin/../libexec/calvorna" and
    // "/opt/libexec/calvorna" count as one directory and are listed once.
    const std::string d = dir.lexically_normal().string();
    if (!d.empty() && std::find(dirs.begin(), dirs.end(), d) == dirs.end()) dirs.push_back(d);
  };
  const fs::path bin = fs::path(selfExe).parent_path();
  // An empty selfExe has no parent directory, which leaves only the directories fixed at build
  // time.
  if (!bin.empty()) {
    add(bin);
    add(bin / CVN_LIBEXEC_FROM_BIN);
    add(bin / CVN_LIBEXEC_FROM_DISK);  // the program disk's copy, which bin/ links to
  }
#ifdef CVN_LIBEXEC_DIR
  add(CVN_LIBEXEC_DIR);
#endif
#ifdef CVN_PACKAGE_LIBEXEC_DIR
  add(CVN_PACKAGE_LIBEXEC_DIR);
#endif
  return dirs;
}

std::string SelfExe() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).string();
}

std::string Find(const std::string& name) {
  for (const std::string& dir : SearchDirs(SelfExe())) {
    const fs::path candidate = fs::path(dir) / name;
    std::error_code ec;
    // The regular-file test is needed because a directory can pass the X_OK check as well.
    if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

std::string NotFoundMessage(const std::string& name) {
  std::string looked;
  for (const std::string& dir : SearchDirs(SelfExe())) looked += (looked.empty() ? "" : ", ") + dir;
  return name + " is not installed (looked in " + looked + ")";
}

std::string Exec(const std::string& name, const std::vector<std::string>& args) {
  const std::string path = Find(name);
  if (path.empty()) return NotFoundMessage(name);
  // The array borrows the characters of name and args, which both outlive the execv call. The
  // casts only satisfy its signature; it does not change the strings.
  std::vector<char*> argv{const_cast<char*>(name.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // A successful execv discards this process's memory, and unwritten stdio buffers with it.
  std::fflush(nullptr);
  execv(path.c_str(), argv.data());
  return "cannot start " + path + ": " + std::strerror(errno);
}

}  // namespace helper
