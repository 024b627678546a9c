#include "book/book_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/dos.h"

BookLockState BookLock;

namespace booklock {
namespace {

// The host directory of a DOS directory ("" for the current one); empty when
// it cannot be reached.
std::string HostDir(const std::string& dosDir) {
  std::string dir = dosDir.empty() ? dos::CurrentDir() : dosDir;
  while (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  return dos::HostPathOf(dir);
}

struct Place {
  std::string dir;
  dev_t dev = 0;
  ino_t ino = 0;
  bool book = false;
};

struct flock WholeFile(short type) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = 0;
  l.l_len = 0;
  return l;
}

// Who holds a write lock on the open file, 0 for nobody (this process never
// conflicts with itself).
pid_t Owner(int fd) {
  struct flock l = WholeFile(F_WRLCK);
  if (fcntl(fd, F_GETLK, &l) != 0 || l.l_type == F_UNLCK) return 0;
  return l.l_pid;
}

// Nobody can write there, so nobody needs to keep a writer out.
bool Unwritable(const std::string& dir, int err) {
  return err == EROFS || ((err == EACCES || err == EPERM) && access(dir.c_str(), W_OK) != 0);
}

std::string Describe(const std::string& path, int err) {
  if (err == ELOOP) return path + " is a symbolic link";
  if (err == EISDIR) return path + " is a directory";
  return path + ": " + std::strerror(err);
}

// Everyone who may write the book's directory must be able to lock it, past
// the umask: the classes the directory lets write when it is ours, anyone
// when it is another user's (the cook's, say, while root runs a command).
void ShareWithWriters(int fd, const struct stat& file, const std::string& dir) {
  struct stat d {};
  if (file.st_uid != geteuid() || stat(dir.c_str(), &d) != 0) return;
  mode_t mode = 0666;
  if (d.st_uid == geteuid()) mode = 0600 | ((d.st_mode & S_IWGRP) ? 0060 : 0) | ((d.st_mode & S_IWOTH) ? 0006 : 0);
  if ((file.st_mode & 0777) != mode) (void)!fchmod(fd, mode);
}

struct Attempt {
  int fd = -1;
  bool unwritable = false;
  pid_t holder = 0;
  std::string error;
};

Attempt LockOne(const std::string& dir) {
  const std::string path = dir + "/" + FileName;
  Attempt a;
  // The holder may end between the refusal and the question who it is: once more then.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) {
      const int err = errno;
      if (Unwritable(dir, err)) a.unwritable = true;
      else a.error = Describe(path, err);
      return a;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      a.error = path + " is not a regular file";
      return a;
    }
    ShareWithWriters(fd, st, dir);
    struct flock l = WholeFile(F_WRLCK);
    int rc;
    while ((rc = fcntl(fd, F_SETLK, &l)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
      a.fd = fd;
      return a;
    }
    const int err = errno;
    const pid_t holder = err == EACCES || err == EAGAIN ? Owner(fd) : 0;
    close(fd);
    if (err != EACCES && err != EAGAIN) {
      a.error = path + ": the file system keeps no locks (" + std::strerror(err) + ")";
      return a;
    }
    if (holder != 0) {
      a.holder = holder;
      return a;
    }
  }
  a.error = path + " cannot be locked";
  return a;
}

void Keep(int fd, const std::string& dir) {
  // The pid in the file is only for people looking; the lock itself decides.
  const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
  if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
  for (int i = 0; i < BookLockState::MaxFiles; ++i) {
    if (BookLock.fds[i] >= 0) continue;
    BookLock.fds[i] = fd;
    BookLock.hostDirs[i] = dir;
    return;
  }
}

// The directories to lock, each once, in the order of their identities.
std::vector<Place> Places(const std::string& bookDir, const std::string& startDir) {
  std::vector<Place> places;
  for (const auto& [dosDir, book] : {std::pair{bookDir, true}, std::pair{startDir, false}}) {
    Place p{HostDir(dosDir), 0, 0, book};
    struct stat st {};
    if (p.dir.empty() || stat(p.dir.c_str(), &st) != 0) {
      if (book) BookLock.readOnly = true;  // not there: nothing can be saved in it
      continue;
    }
    p.dev = st.st_dev;
    p.ino = st.st_ino;
    auto same = std::find_if(places.begin(), places.end(), [&](const Place& q) { return q.dev == p.dev && q.ino == p.ino; });
    if (same != places.end()) {
      same->book = same->book || book;
      continue;
    }
    places.push_back(p);
  }
  std::sort(places.begin(), places.end(),
            [](const Place& a, const Place& b) { return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino; });
  return places;
}

}  // namespace

Outcome Take(const std::string& bookDir, const std::string& startDir) {
  Release();
  Outcome outcome;
  for (const Place& p : Places(bookDir, startDir)) {
    Attempt a = LockOne(p.dir);
    if (a.fd >= 0) {
      Keep(a.fd, p.dir);
    } else if (a.unwritable) {
      if (p.book) BookLock.readOnly = true;
    } else {
      outcome.holder = a.holder;
      outcome.error = a.error;
      Release();
      return outcome;
    }
  }
  return outcome;
}

void Release() {
  for (int fd : BookLock.fds)
    if (fd >= 0) close(fd);
  BookLock = BookLockState{};
}

std::string ProcessName(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(static_cast<long>(pid)) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

std::string Refusal(const Outcome& outcome) {
  if (!outcome.error.empty()) return "cannot lock the book: " + outcome.error;
  if (outcome.holder == 0) return {};
  const std::string name = ProcessName(outcome.holder);
  return "the recipe book is open in another program (process " + std::to_string(static_cast<long>(outcome.holder)) +
         (name.empty() ? "" : ", " + name) + ")";
}

}  // namespace booklock
