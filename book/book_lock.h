// One writer per book: an advisory lock on the installation, the host
// directory that holds CALVORNA.CFG. The lock file's host name is one DOS
// cannot see, so the program never lists, copies or deletes it. The lock
// belongs to the process: it ends with it, however it ends, so a crash never
// leaves a book locked.
#pragma once
#include <string>
#include <sys/types.h>

struct BookLockState {
  int fd = -1;           // the open lock file while this process holds a lock
  std::string hostPath;  // its host path
};
extern BookLockState BookLock;

namespace booklock {

constexpr const char* FileName = ".calvorna-lock";

// Takes the lock of the installation in DOS directory `dosDir` ("" for the
// current one). Returns 0 when this process holds it now, or when the
// directory cannot take a lock file (a read-only disk has no writer to fear);
// otherwise the process id of the program that holds it.
pid_t Take(const std::string& dosDir = "");
// Lets go of the lock this process holds, if any.
void Release();
// The holder's program name as the host knows it, "" when it cannot tell.
std::string ProcessName(pid_t pid);

}  // namespace booklock
