// Drives, current directories, directory making and disk space.
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/dos.h"
#include "platform/dos_host.h"

namespace dos {

// The one state behind the layer: mounted roots, each drive's current directory, the current drive
// and the hooks. Relative names are resolved against it, so changing it changes what they mean.
DosState Dos;

namespace {

// Zero stands for the current drive; other values are only upper-cased, so callers check the
// result with IsLetter before indexing the drive table.
char DriveOf(char drive) {
  if (drive == 0) return Dos.current;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
}

bool IsLetter(char d) { return d >= 'A' && d <= 'Z'; }

std::string RealPath(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// Is `path` the directory `root` or below it? Both canonical.
bool Within(const std::string& path, const std::string& root) {
  if (path == root) return true;
  // The added slash makes the match end at a whole name: /data/work2 is not within /data/work.
  std::string prefix = root == "/" ? root : root + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

// The DOS parts of a host path below a root, as far as DOS can name them.
std::vector<std::string> VisibleParts(const std::string& root, const std::string& relative) {
  std::vector<std::string> parts;
  std::string dir = root;
  size_t pos = 0;
  while (pos < relative.size()) {
    size_t end = relative.find('/', pos);
    if (end == std::string::npos) end = relative.size();
    std::string hostName = relative.substr(pos, end - pos);
    pos = end + 1;
    if (hostName.empty()) continue;
    std::string dosName;
    host::Entry e;
    // Stops at the first directory DOS cannot name, so src/long-directory/x gives just SRC. The
    // host spelling must match too: if Src and src both exist, the lookup yields Src, and a start
    // in src ends at the parent.
    if (!HostNameToDos(hostName, dosName) || !host::FindEntry(dir, dosName, e) || e.hostName != hostName) break;
    parts.push_back(dosName);
    dir += "/" + hostName;
  }
  return parts;
}

bool HostSpace(const std::string& hostRoot, DriveSpace& out) {
  struct statvfs vfs {};
  if (statvfs(hostRoot.c_str(), &vfs) != 0) return false;
  out.total = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
  // Counts the blocks open to ordinary users, so space the file system reserves shows up as used.
  out.free = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  return true;
}

enum class Figure { Free, Total, Used };

// Returns -1 for a drive that is not ready or cannot be measured; other results are capped by
// CapBytes.
int64_t DriveFigure(char drive, Figure which) {
  char d = DriveOf(drive);
  if (!DriveReady(d)) return -1;
  DriveSpace space;
  const std::string& root = Dos.drives[d - 'A'].hostRoot;
  if (!(Dos.MeasureDrive ? Dos.MeasureDrive(root, space) : HostSpace(root, space))) return -1;
  switch (which) {
    case Figure::Free: return CapBytes(space.free);
    case Figure::Total: return CapBytes(space.total);
    // Subtract first, cap afterwards: 5,000,000,000 total and 4,000,000,000 free give
    // 1,000,000,000 used, while two capped figures would give 0. The comparison keeps the unsigned
    // difference from wrapping.
    case Figure::Used: return CapBytes(space.total > space.free ? space.total - space.free : 0);
  }
  return -1;
}

}  // namespace

// Hooks held in Dos go back to their defaults as well, so install them after this call.
void ResetDrives() { Dos = DosState{}; }

void MountDrive(char drive, const std::string& hostDir) {
  char d = DriveOf(drive);
  if (!IsLetter(d)) return;
  std::error_code ec;
  // Made absolute so that a later change of the process's working directory does not move the
  // drive.
  std::string root = std::filesystem::absolute(hostDir, ec).string();
  if (ec) root = hostDir;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // Mounting again replaces the whole entry, which puts the drive back at its root.
  Dos.drives[d - 'A'] = DosDrive{root, {}};
}

// Checks the host on each call, so a mounted drive stops being ready once its directory
// disappears.
bool DriveReady(char drive) {
  char d = DriveOf(drive);
  if (!IsLetter(d) || Dos.drives[d - 'A'].hostRoot.empty()) return false;
  struct stat st {};
  return stat(Dos.drives[d - 'A'].hostRoot.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HostRoot(char drive) {
  char d = DriveOf(drive);
  return IsLetter(d) ? Dos.drives[d - 'A'].hostRoot : std::string();
}

// Picks the drive whose root holds the host directory and makes it current there. If the path
// cannot be resolved or no root holds it, a fallback drive starts at its root.
void SetStartDirectory(const std::string& hostDir) {
  std::string start = RealPath(hostDir);
  char best = 0;
  std::string bestRoot;
  for (char d = 'A'; d <= 'Z' && !start.empty(); ++d) {
    std::string root = RealPath(Dos.drives[d - 'A'].hostRoot);
    if (root.empty() || !Within(start, root)) continue;
    // With nested mounts the deepest root wins: for C at /data and D at /data/work, a start in
    // /data/work/src lands on D. Equal roots keep the earlier letter.
    if (best == 0 || root.size() > bestRoot.size()) best = d, bestRoot = root;
  }
  if (best != 0) {
    Dos.current = best;
    Dos.drives[best - 'A'].dir = VisibleParts(Dos.drives[best - 'A'].hostRoot, start.substr(bestRoot.size()));
    return;
  }
  // C is preferred, then the first mounted letter; with nothing mounted it stays C.
  char fallback = 'C';
  if (Dos.drives['C' - 'A'].hostRoot.empty())
    for (char d = 'A'; d <= 'Z'; ++d)
      if (!Dos.drives[d - 'A'].hostRoot.empty()) {
        fallback = d;
        break;
      }
  Dos.current = fallback;
  Dos.drives[fallback - 'A'].dir.clear();
}

char CurrentDrive() { return Dos.current; }

std::string CurrentDir(char drive) {
  char d = DriveOf(drive);
  if (!IsLetter(d)) return std::string();
  return FormatName(DosName{d, Dos.drives[d - 'A'].dir});
}

// State changes only after the directory has been found on the host, so a failed call leaves both
// the drive and its directory as they were.
int ChangeDir(const std::string& path) {
  if (path.empty()) return doserr::PathNotFound;
  DosName n;
  int rc = NormalizeName(path, Dos, n);
  if (rc != doserr::None) return rc == doserr::FileNotFound ? doserr::PathNotFound : rc;
  if (!DriveReady(n.drive)) return doserr::DriveNotReady;
  std::string hostDir;
  rc = host::ResolveDir(n, hostDir);
  if (rc != doserr::None) return rc;
  Dos.drives[n.drive - 'A'].dir = n.parts;
  // Only a path with a drive letter switches drives; "D:" alone selects D at the directory it
  // already had.
  if (path.size() >= 2 && path[1] == ':') Dos.current = n.drive;
  return doserr::None;
}

int MakeDir(const std::string& path) {
  host::Located at;
  int rc = host::Locate(path, at);
  if (rc != doserr::None) return rc == doserr::FileNotFound ? doserr::PathNotFound : rc;
  if (at.IsRoot() || at.found) return doserr::AccessDenied;
  // A link or other entry that the lookup hides still makes mkdir fail with EEXIST, reported as
  // access denied.
  if (mkdir(at.HostPath().c_str(), 0777) != 0) return ErrnoToDos(errno);
  return doserr::None;
}

int RemoveDir(const std::string& path) {
  host::Located at;
  int rc = host::Locate(path, at);
  if (rc != doserr::None) return rc == doserr::FileNotFound ? doserr::PathNotFound : rc;
  if (at.IsRoot()) return doserr::RemoveCurrentDir;
  if (!at.found || !at.entry.IsDir()) return doserr::PathNotFound;
  // A drive's current directory, or one that holds it, stays.
  const auto& cwd = Dos.drives[at.name.drive - 'A'].dir;
  const auto& target = at.name.parts;
  // Compares leading parts: with current directory A\B, removing A or A\B is refused, while
  // removing A\B\C goes on to rmdir.
  if (cwd.size() >= target.size() && std::equal(target.begin(), target.end(), cwd.begin()))
    return doserr::RemoveCurrentDir;
  if (rmdir(at.HostPath().c_str()) != 0) return ErrnoToDos(errno);
  return doserr::None;
}

int64_t DiskFree(char drive) { return DriveFigure(drive, Figure::Free); }
int64_t DiskSize(char drive) { return DriveFigure(drive, Figure::Total); }
int64_t DiskUsed(char drive) { return DriveFigure(drive, Figure::Used); }

// Works on the name alone and needs no existing file. A name that breaks the rules comes back
// upper-cased but otherwise unchanged, so the result is not proof of a valid path.
std::string ExpandPath(const std::string& name) {
  DosName n;
  bool mask = name.find_first_of("*?") != std::string::npos;
  if (NormalizeName(name, Dos, n, mask) != doserr::None) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }
  return FormatName(n);
}

std::string HostPathOf(const std::string& name) {
  host::Located at;
  if (host::Locate(name, at) != doserr::None || !at.found) return {};
  return at.IsRoot() ? HostRoot(at.name.drive) : at.HostPath();
}

}  // namespace dos
