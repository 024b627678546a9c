/*
 * Replaces a file by writing a temporary one in the same directory and renaming it into place.
 * SaveWhole runs the steps in a fixed order: create, copy the mode, write, sync, close, rename,
 * sync the directory. The data is synced before the rename so that the name does not come to point
 * at content still missing from the disk. Write, sync, close and rename go through SaveCalls; the
 * other system calls are made directly.
 */
#include "platform/host_save.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>

namespace host_save {
namespace {

// "notes" gives ".", "/notes" gives "/" and "/a/notes" gives "/a".
std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Reason(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

// A hidden name beside the file that nobody can guess in advance; created
// only if nothing of that name is there, a link included.
int CreateBeside(const std::string& path, std::string& temp, std::string& error) {
  const size_t slash = path.rfind('/');
  // The directory part keeps its slash, so "/a/notes" leads to "/a/.notes." plus twelve hex
  // digits. Staying in that directory matters because rename cannot cross file systems.
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  for (int attempt = 0; attempt < 16; ++attempt) {
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
      error = Reason("cannot name a new file for", path, errno);
      return -1;
    }
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%02x%02x%02x%02x%02x%02x", random[0], random[1], random[2], random[3],
                  random[4], random[5]);
    temp = dir + "." + base + "." + suffix;
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    // Only a name already taken is worth another try; other errors would come back with a new
    // name.
    if (errno != EEXIST) {
      error = Reason("cannot create a new file beside", path, errno);
      return -1;
    }
  }
  error = "cannot create a new file beside " + path + ": every name taken";
  return -1;
}

bool WriteAll(int fd, const std::string& bytes, const SaveCalls& calls) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write took nothing and is repeated. A partial one moves done forward, and the
    // loop sends the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;  // a write that takes nothing is a full disk
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool SaveWhole(const std::string& path, const std::string& bytes, std::string& error, const SaveCalls& calls,
               int* errnum) {
  int ignored = 0;
  int& reason = errnum ? *errnum : ignored;
  std::string temp;
  int fd = CreateBeside(path, temp, error);
  if (fd < 0) {
    reason = errno;
    return false;
  }
  struct stat old {};
  // The umask has cut the mode given to open, so an existing file's permission bits are set
  // explicitly.
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);  // keep its mode
  // The first step that failed, and why; the file is closed whatever happened.
  const char* failed = nullptr;
  int err = 0;
  auto check = [&](bool ok, const char* what) {
    // Only the first failure is kept, with its errno read at once. A close that fails after a
    // failed write therefore does not hide the real cause.
    if (failed || ok) return;
    failed = what;
    err = errno;
  };
  check(WriteAll(fd, bytes, calls), "cannot write");
  if (!failed) check(calls.fsync(fd) == 0, "cannot sync");
  // Close runs even after a failure, so the descriptor is not leaked, and before the rename, so
  // that an error it reports still leaves the old file in place.
  check(calls.close(fd) == 0, "cannot close");
  if (!failed) check(calls.rename(temp.c_str(), path.c_str()) == 0, "cannot rename over");
  if (failed) {
    error = Reason(failed, path, err);
    reason = err;
    unlink(temp.c_str());
    return false;
  }
  // The rename changed the directory, which needs a sync of its own. Both failures below return
  // false with the new content already under the final name.
  const std::string dir = DirOf(path);
  const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) {
    reason = errno;
    error = Reason("cannot open the directory of", path, reason);
    return false;
  }
  const int synced = calls.fsync(dfd);
  // Saved before close, which may overwrite errno.
  const int syncErr = errno;
  close(dfd);
  // A file system that cannot sync a directory at all says so with EINVAL.
  if (synced != 0 && syncErr != EINVAL) {
    reason = syncErr;
    error = Reason("cannot sync the directory of", path, syncErr);
    return false;
  }
  return true;
}

}  // namespace host_save
