#include "book/book_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/dos_host.h"

BookLockState BookLock;

namespace booklock {
namespace {

// The host path of the lock file for a DOS directory; empty when the
// directory cannot be reached.
std::string LockPath(const std::string& dosDir) {
  std::string probe = dosDir;
  if (!probe.empty() && probe.back() != '\\' && probe.back() != ':') probe += '\\';
  dos::host::Located at;
  if (dos::host::Locate(probe + "CALVORNA.CFG", at) != doserr::None) return "";
  return at.hostDir + "/" + FileName;
}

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

}  // namespace

pid_t Take(const std::string& dosDir) {
  const std::string path = LockPath(dosDir);
  if (path.empty()) return 0;
  if (BookLock.fd >= 0 && BookLock.hostPath == path) return 0;
  Release();
  // Closing any descriptor of the file drops this process's lock, so the
  // file is opened once per attempt and kept open while the lock is held.
  int fd = -1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return 0;  // read-only: nobody can write here
    struct flock l = WholeFile(F_WRLCK);
    int rc;
    while ((rc = fcntl(fd, F_SETLK, &l)) != 0 && errno == EINTR) {
    }
    if (rc == 0) break;
    if (errno != EACCES && errno != EAGAIN) {  // the file system keeps no locks
      close(fd);
      return 0;
    }
    pid_t holder = Owner(fd);
    close(fd);
    fd = -1;
    if (holder != 0) return holder;
    // The holder ended between the two calls: try once more.
  }
  if (fd < 0) return 0;
  // The pid in the file is only for people looking; the lock itself decides.
  const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
  if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
  BookLock.fd = fd;
  BookLock.hostPath = path;
  return 0;
}

void Release() {
  if (BookLock.fd >= 0) close(BookLock.fd);
  BookLock = BookLockState{};
}

std::string ProcessName(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(static_cast<long>(pid)) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

}  // namespace booklock
