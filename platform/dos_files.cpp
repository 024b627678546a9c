// Whole files, text lines, deleting and renaming.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos_host.h"

namespace dos {

ReplaceProbe ReplaceSteps;
PendingTempFile PendingTemp;

namespace {

// Services that make a name report one they cannot use as a path error (3),
// as the old services did; only reading reports "file not found".
int ForCreating(int rc) { return rc == doserr::FileNotFound ? doserr::PathNotFound : rc; }

void Step(const char* name, const std::string& hostPath) {
  if (ReplaceSteps.beforeStep) ReplaceSteps.beforeStep(name, hostPath.c_str());
}

constexpr char TempPrefix[] = ".cvn-";

// Published before the file exists, so that no moment is left in which a
// signal finds a temporary file it does not know of. The name holds our own
// pid, so a file that is there already under it is a stale one, never
// another live process's.
void ArmPendingTemp(const std::string& path) {
  PendingTemp.armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (path.size() >= sizeof PendingTemp.path) return;
  std::memcpy(PendingTemp.path, path.c_str(), path.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  PendingTemp.armed = 1;
}

void DisarmPendingTemp() {
  PendingTemp.armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// Only the replacement that armed the slot lets go of it, so ending one never
// leaves another still open without its clean-up.
void DisarmPendingTemp(const std::string& ownPath) {
  if (PendingTemp.armed && ownPath == PendingTemp.path) DisarmPendingTemp();
}

// A temporary file beside the target; its leading dot keeps it out of DOS's sight.
int OpenTemp(const std::string& hostDir, std::string& tempPath, int& fd) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = hostDir + "/" + TempPrefix + std::to_string(static_cast<long>(getpid())) + "-" + std::to_string(attempt);
    ArmPendingTemp(tempPath);
    fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return doserr::None;
    DisarmPendingTemp();
    if (errno != EEXIST) return ErrnoToDos(errno);
  }
  return doserr::AccessDenied;
}

// The pid of a name ".cvn-<pid>-<n>", or 0 when the name is not one of ours.
pid_t TempOwner(const std::string& name) {
  const size_t prefix = sizeof TempPrefix - 1;
  if (name.compare(0, prefix, TempPrefix) != 0) return 0;
  const size_t dash = name.find('-', prefix);
  if (dash == std::string::npos || dash == prefix || dash + 1 == name.size()) return 0;
  for (size_t i = prefix; i < name.size(); ++i)
    if (i != dash && (name[i] < '0' || name[i] > '9')) return 0;
  if (dash - prefix > 9) return 0;
  return static_cast<pid_t>(std::stol(name.substr(prefix, dash - prefix)));
}

}  // namespace

int ReadFileBytes(const std::string& name, std::string& bytes) {
  bytes.clear();
  RecordFile f;
  int rc = OpenExisting(f, name, 1, false);
  if (rc != doserr::None) return rc;
  uint8_t block[8192];
  int got = 0;
  while ((rc = ReadBlock(f, block, sizeof block, got)) == doserr::None && got > 0)
    bytes.append(reinterpret_cast<const char*>(block), static_cast<size_t>(got));
  Close(f);
  return rc;
}

int BeginReplace(Replacement& r, const std::string& name) {
  r = Replacement{};
  host::Located at;
  int rc = host::Locate(name, at);
  if (rc != doserr::None) return ForCreating(rc);
  if (at.IsRoot() || (at.found && (at.entry.IsDir() || at.entry.ReadOnly()))) return doserr::AccessDenied;
  struct stat st {};
  if (!at.found && lstat(at.HostPath().c_str(), &st) == 0) return doserr::AccessDenied;  // a link by that name
  Step("open", at.HostPath());
  rc = OpenTemp(at.hostDir, r.tempPath, r.fd);
  if (rc != doserr::None) return rc;
  if (at.found) fchmod(r.fd, at.entry.st.st_mode & 07777);  // keep the old file's permissions
  r.targetPath = at.HostPath();
  return doserr::None;
}

int WriteReplace(Replacement& r, const uint8_t* bytes, size_t count) {
  if (r.fd < 0) return doserr::InvalidHandle;
  return host::WriteAll(r.fd, bytes, count) == doserr::None ? doserr::None : doserr::DiskWrite;
}

void AbandonReplace(Replacement& r) {
  if (r.fd >= 0) close(r.fd);
  if (!r.tempPath.empty()) unlink(r.tempPath.c_str());
  DisarmPendingTemp(r.tempPath);
  r = Replacement{};
}

int CommitReplace(Replacement& r) {
  if (r.fd < 0) return doserr::InvalidHandle;
  Step("sync", r.targetPath);
  int rc = fsync(r.fd) == 0 ? doserr::None : doserr::DiskWrite;
  if (close(r.fd) != 0 && rc == doserr::None) rc = doserr::DiskWrite;
  r.fd = -1;
  if (rc == doserr::None) {
    Step("rename", r.targetPath);
    if (rename(r.tempPath.c_str(), r.targetPath.c_str()) != 0) rc = ErrnoToDos(errno);
  }
  if (rc != doserr::None) {
    AbandonReplace(r);
    return rc;
  }
  DisarmPendingTemp(r.tempPath);
  r = Replacement{};
  return doserr::None;
}

int WriteFileBytes(const std::string& name, const std::string& bytes) {
  Replacement r;
  int rc = BeginReplace(r, name);
  if (rc != doserr::None) return rc;
  rc = WriteReplace(r, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (rc != doserr::None) {
    AbandonReplace(r);
    return rc;
  }
  return CommitReplace(r);
}

void RemovePendingTemp() {
  if (!PendingTemp.armed) return;
  PendingTemp.armed = 0;
  unlink(PendingTemp.path);
}

int RemoveStaleTempFiles(const std::string& dir) {
  DosName name;
  std::string hostDir;
  if (NormalizeName(dir, Dos, name) != doserr::None || !DriveReady(name.drive) ||
      host::ResolveDir(name, hostDir) != doserr::None)
    return 0;
  DIR* d = opendir(hostDir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (const dirent* e = readdir(d)) {
    const pid_t owner = TempOwner(e->d_name);
    if (owner <= 0 || owner == getpid()) continue;
    if (kill(owner, 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to judge
    if (unlinkat(dirfd(d), e->d_name, 0) == 0) ++removed;
  }
  closedir(d);
  return removed;
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has started and not yet ended
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == 26) break;
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    line.push_back(c);
    open = true;
  }
  if (open) lines.push_back(line);
  return lines;
}

int ReadTextLines(const std::string& name, std::vector<std::string>& lines) {
  lines.clear();
  std::string bytes;
  int rc = ReadFileBytes(name, bytes);
  if (rc != doserr::None) return rc;
  lines = SplitTextLines(bytes);
  return doserr::None;
}

int WriteTextLines(const std::string& name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return WriteFileBytes(name, bytes);
}

bool TextFileExists(const std::string& name) {
  RecordFile f;
  if (OpenExisting(f, name, 1, false) != doserr::None) return false;
  Close(f);
  return true;
}

int Delete(const std::string& name) {
  host::Located at;
  int rc = host::Locate(name, at);
  if (rc != doserr::None) return rc;
  if (!at.found) return doserr::FileNotFound;
  if (at.IsRoot() || at.entry.IsDir() || at.entry.ReadOnly()) return doserr::AccessDenied;
  Step("delete", at.HostPath());
  if (unlink(at.HostPath().c_str()) != 0) return ErrnoToDos(errno);
  return doserr::None;
}

int Rename(const std::string& oldName, const std::string& newName) {
  host::Located from, to;
  int rc = host::Locate(oldName, from);
  if (rc != doserr::None) return rc;
  if (!from.found) return doserr::FileNotFound;
  if (from.IsRoot()) return doserr::AccessDenied;
  rc = host::Locate(newName, to);
  if (rc != doserr::None) return ForCreating(rc);
  if (to.name.drive != from.name.drive) return doserr::NotSameDevice;
  if (to.IsRoot() || to.found) return doserr::AccessDenied;
  Step("move", from.HostPath());
  // The new name must not appear between the check and the rename either.
  if (renameat2(AT_FDCWD, from.HostPath().c_str(), AT_FDCWD, to.HostPath().c_str(), RENAME_NOREPLACE) == 0)
    return doserr::None;
  if (errno != EINVAL && errno != ENOSYS) return ErrnoToDos(errno);
  if (rename(from.HostPath().c_str(), to.HostPath().c_str()) != 0) return ErrnoToDos(errno);
  return doserr::None;
}

}  // namespace dos
