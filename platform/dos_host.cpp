// Host lookup of DOS names: case-insensitive, uncached, never through a link.
#include "platform/dos_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace dos::host {

namespace {

// Reads a host directory; with `only` set, keeps just the entries of that DOS
// name, so a lookup does not stat the whole directory.
int ReadEntries(const std::string& hostDir, const std::string* only, std::vector<Entry>& out) {
  out.clear();
  DIR* d = opendir(hostDir.c_str());
  if (!d) return errno == ENOENT || errno == ENOTDIR ? doserr::PathNotFound : ErrnoToDos(errno);
  int fd = dirfd(d);
  while (dirent* e = readdir(d)) {
    Entry entry;
    entry.hostName = e->d_name;
    // Also drops "." and "..", and names with a leading dot.
    if (!HostNameToDos(entry.hostName, entry.dosName)) continue;
    if (only && entry.dosName != *only) continue;
    // An entry that vanished since readdir, or cannot be examined, is skipped rather than failing
    // the whole listing.
    if (fstatat(fd, e->d_name, &entry.st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(entry.st.st_mode) && !S_ISDIR(entry.st.st_mode)) continue;  // links, devices
    out.push_back(std::move(entry));
  }
  closedir(d);
  // Sorting must come first: unique only drops neighbours, and the host name as second key decides
  // which one survives. README sorts before readme, so README is kept.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
    return a.dosName != b.dosName ? a.dosName < b.dosName : a.hostName < b.hostName;
  });
  // Names that differ only in case: the first in byte order stands for them all.
  out.erase(std::unique(out.begin(), out.end(),
                        [](const Entry& a, const Entry& b) { return a.dosName == b.dosName; }),
            out.end());
  return doserr::None;
}

}  // namespace

int ListDir(const std::string& hostDir, std::vector<Entry>& out) { return ReadEntries(hostDir, nullptr, out); }

// An unreadable directory counts as not found, and `out` is then left untouched.
bool FindEntry(const std::string& hostDir, const std::string& dosName, Entry& out) {
  std::vector<Entry> entries;
  if (ReadEntries(hostDir, &dosName, entries) != doserr::None || entries.empty()) return false;
  out = entries.front();
  return true;
}

std::string Located::HostPath() const {
  if (IsRoot()) return hostDir;
  // An existing entry keeps its host spelling, such as notes.txt; a new one gets the upper-case
  // DOS name, NOTES.TXT.
  return hostDir + "/" + (found ? entry.hostName : Last());
}

namespace {

// Follows the first `count` parts from the drive's root, using the host spelling of each.
// `hostDir` is set only on success. With a count of 0 it checks just that the drive is mounted,
// not that its root exists.
int WalkDirs(const DosName& name, size_t count, std::string& hostDir) {
  const DosDrive& drive = Dos.drives[name.drive - 'A'];
  if (drive.hostRoot.empty()) return doserr::DriveNotReady;
  std::string dir = drive.hostRoot;
  for (size_t i = 0; i < count; ++i) {
    Entry e;
    if (!FindEntry(dir, name.parts[i], e) || !e.IsDir()) return doserr::PathNotFound;
    dir += "/" + e.hostName;
  }
  hostDir = dir;
  return doserr::None;
}

}  // namespace

int ResolveDir(const DosName& name, std::string& hostDir) {
  return WalkDirs(name, name.parts.size(), hostDir);
}

// A missing last part is not an error: the result is None with `found` false, so callers must test
// both. Only the directories before it have to exist.
int Locate(const std::string& name, Located& out, bool mask) {
  out = Located{};
  int rc = NormalizeName(name, Dos, out.name, mask);
  if (rc != doserr::None) return rc;
  if (out.IsRoot()) {
    rc = WalkDirs(out.name, 0, out.hostDir);
    out.found = rc == doserr::None;
    // The walk of zero parts never touched the host, so this is where a vanished root is noticed.
    if (out.found && stat(out.hostDir.c_str(), &out.entry.st) != 0) return ErrnoToDos(errno);
    return rc;
  }
  // The root case has returned already, so there is at least one part and the subtraction cannot
  // wrap.
  rc = WalkDirs(out.name, out.name.parts.size() - 1, out.hostDir);
  if (rc != doserr::None) return rc;
  if (!out.Last().empty()) out.found = FindEntry(out.hostDir, out.Last(), out.entry);
  return doserr::None;
}

// On an error `got` still holds the count read before it; a short count with None means the end of
// the file.
int ReadUpTo(int fd, uint8_t* buffer, size_t count, size_t& got) {
  got = 0;
  while (got < count) {
    ssize_t n = read(fd, buffer + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrnoToDos(errno);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return doserr::None;
}

// A failure can leave part of the buffer written. The hook runs before each attempt, including one
// repeated after EINTR.
int WriteAll(int fd, const uint8_t* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    size_t piece = count - done;
    if (ReplaceSteps.chunkBytes) piece = std::min(piece, ReplaceSteps.chunkBytes);
    if (ReplaceSteps.beforeStep) ReplaceSteps.beforeStep("write", "");
    ssize_t n = write(fd, buffer + done, piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == EBADF ? doserr::AccessDenied : ErrnoToDos(errno);  // EBADF: opened read-only
    // Without this, a write that takes nothing would loop forever.
    if (n == 0) return doserr::DiskWrite;
    done += static_cast<size_t>(n);
  }
  return doserr::None;
}

}  // namespace dos::host
