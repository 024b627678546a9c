#include "book/journal_steps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>

#include "book/book_files.h"
#include "book/book_journal.h"
#include "platform/dos_host.h"

namespace bookjournal::steps {
namespace {

void Step(const char* name, const std::string& path) {
  if (dos::ReplaceSteps.beforeStep) dos::ReplaceSteps.beforeStep(name, path.c_str());
}

std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }

constexpr const char* Header = "calvorna book journal 1";

}  // namespace

std::string HostDir(const std::string& dosDir) {
  std::string probe = dosDir;
  if (!probe.empty() && probe.back() != '\\' && probe.back() != ':') probe += '\\';
  dos::host::Located at;
  if (dos::host::Locate(probe + bookfile::Index, at) != doserr::None) return "";
  return at.hostDir;
}

bool Paths(const Entry& e, const std::string& bookHostDir, std::string& staged, std::string& target) {
  if (e.Here) {
    staged = bookHostDir + "/" + StagedPrefix + e.DosLast;
    target = bookHostDir + "/" + e.HostName;
    return true;
  }
  dos::host::Located at;
  if (dos::host::Locate(e.DosName, at) != doserr::None) return false;
  staged = at.hostDir + "/" + StagedPrefix + e.DosLast;
  target = at.HostPath();
  return true;
}

std::string Format(const Journal& j) {
  std::string text = std::string(Header) + "\ntag\t" + j.Tag + "\n";
  for (const Entry& e : j.Entries)
    text += e.Here ? "here\t" + e.DosLast + "\t" + e.HostName + "\n" : "dos\t" + e.DosName + "\t" + e.DosLast + "\n";
  return text + "end\n";
}

bool Parse(const std::string& text, Journal& j) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != Header) return false;
  j = Journal{};
  while (std::getline(in, line)) {
    if (line == "end") return true;
    std::istringstream fields(line);
    std::string kind, a, b;
    std::getline(fields, kind, '\t');
    std::getline(fields, a, '\t');
    std::getline(fields, b, '\t');
    if (kind == "tag") j.Tag = a;
    else if (kind == "here" && !a.empty() && !b.empty()) j.Entries.push_back({"", a, b, true});
    else if (kind == "dos" && !a.empty() && !b.empty()) j.Entries.push_back({a, b, "", false});
    else return false;
  }
  return false;  // cut short: never renamed into place like that
}

int WriteStaged(const std::string& path, const std::string& bytes, const std::string& modeFrom, int& fd) {
  Step("open", path);
  unlink(path.c_str());  // a staged file left by a save that never committed
  fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return dos::ErrnoToDos(errno);
  struct stat st {};
  if (!modeFrom.empty() && stat(modeFrom.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
  if (dos::host::WriteAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) == doserr::None) {
    return doserr::None;
  }
  close(fd);
  fd = -1;
  unlink(path.c_str());
  return doserr::DiskWrite;
}

int SyncAll(const std::vector<int>& fds, const std::vector<std::string>& paths) {
  int rc = doserr::None;
  std::set<dev_t> synced;
  for (size_t k = 0; k < fds.size(); ++k) {
    Step("sync", paths[k]);
    struct stat st {};
    // One syncfs per file system: a device flush costs the same for one file
    // as for a hundred, and every file's write error shows in it.
    if (rc == doserr::None && (fstat(fds[k], &st) != 0 || (synced.insert(st.st_dev).second && syncfs(fds[k]) != 0)))
      rc = doserr::DiskWrite;
    if (close(fds[k]) != 0 && rc == doserr::None) rc = doserr::DiskWrite;
  }
  return rc;
}

bool ReadHostFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  char block[4096];
  ssize_t n;
  while ((n = read(fd, block, sizeof block)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) bytes.append(block, static_cast<size_t>(n));
  close(fd);
  return n == 0;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

int Move(const std::string& from, const std::string& to) {
  Step("rename", to);
  return rename(from.c_str(), to.c_str()) == 0 ? doserr::None : dos::ErrnoToDos(errno);
}

void Remove(const std::string& path) {
  Step("delete", path);
  unlink(path.c_str());
}

void SyncDir(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void RemoveStaged(const std::string& hostDir) {
  DIR* d = opendir(hostDir.c_str());
  if (!d) return;
  const size_t prefix = std::strlen(StagedPrefix);
  while (const dirent* e = readdir(d))
    if (std::strncmp(e->d_name, StagedPrefix, prefix) == 0) unlinkat(dirfd(d), e->d_name, 0);
  closedir(d);
}

namespace {

// A file whose staged copy and target are both missing lies on a disk that
// is not in the drive: what is left of the save is given up, so no disk
// gets an index that names a record this save did not write.
void GiveUpFrom(const Journal& j, size_t from, const std::string& bookHostDir) {
  for (size_t k = from; k < j.Entries.size(); ++k) {
    std::string staged, target;
    if (Paths(j.Entries[k], bookHostDir, staged, target) && Exists(staged)) Remove(staged);
  }
}

}  // namespace

bool Finish(const Journal& j, const std::string& bookHostDir) {
  std::set<std::string> dirs{bookHostDir};
  for (size_t k = 0; k < j.Entries.size(); ++k) {
    std::string staged, target;
    const bool reachable = Paths(j.Entries[k], bookHostDir, staged, target);
    if (reachable && Exists(staged)) {
      if (Move(staged, target) != doserr::None) return false;
      dirs.insert(Parent(target));
    } else if (!reachable || !Exists(target)) {
      GiveUpFrom(j, k, bookHostDir);
      break;
    }  // else renamed already, before the kill
  }
  const std::string stagedMark = bookHostDir + "/" + StagedMark;
  if (Exists(stagedMark) && Move(stagedMark, bookHostDir + "/" + MarkName) != doserr::None) return false;
  for (const std::string& dir : dirs) SyncDir(dir);
  // A removal lost to a power cut only means a start finds the journal
  // again: all its files are in place then, and finishing it is harmless.
  Remove(bookHostDir + "/" + JournalName);
  return true;
}

}  // namespace bookjournal::steps
