// Reading a file named on the command line. It is opened without blocking,
// so a FIFO with no writer or a device cannot hold the run (and the book's
// lock) forever; only a regular file is read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "exchange/import_formats.h"

namespace {

std::string TooLarge() { return "larger than " + std::to_string(MaxImportBytes >> 20) + " MB, not read"; }

std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a named pipe (FIFO), not a file; not read";
  if (S_ISSOCK(mode)) return "is a socket, not a file; not read";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file; not read";
  return "is not a regular file; not read";
}

std::string OpenError(int error) {
  if (error == ENOENT) return "no such file";
  return std::string("cannot be opened (") + std::strerror(error) + ")";
}

std::string ReadAll(int fd, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
    if (got == 0) return {};
    text.append(buffer, static_cast<size_t>(got));
    // The size is checked again here because the file may have grown since fstat.
    if (text.size() > MaxImportBytes) return TooLarge();
  }
}

std::string ReadOpenFile(int fd, std::string& text) {
  struct stat st {};
  // Asks about the open descriptor, not the path, so the answer holds for the very file that is
  // read even if the name now points elsewhere.
  if (fstat(fd, &st) != 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
  if (!S_ISREG(st.st_mode)) return NotAFile(st.st_mode);
  if (static_cast<unsigned long long>(st.st_size) > MaxImportBytes) return TooLarge();
  const int flags = fcntl(fd, F_GETFL);
  // Non-blocking mode was needed only for opening; for a regular file it is switched off before
  // reading.
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    return std::string("cannot be read (") + std::strerror(errno) + ")";
  text.reserve(static_cast<size_t>(st.st_size));
  return ReadAll(fd, text);
}

}  // namespace

std::string ReadImportFile(const std::string& hostPath, std::string& text) {
  text.clear();
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
  // the descriptor out of programs started later.
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return OpenError(errno);
  std::string error = ReadOpenFile(fd, text);
  // ReadOpenFile returns its errors without closing, so this one close serves every outcome.
  close(fd);
  // A read that fails halfway leaves no partial text behind.
  if (!error.empty()) text.clear();
  return error;
}
