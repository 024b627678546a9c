// One writer per book: an advisory lock on the book's own directory (where
// RECIPE.INX lies), and on the directory the program started in (where its
// CALVORNA.CFG was read), which an earlier version locked alone. The lock
// file's host name is one DOS cannot see, so the program never lists, copies
// or deletes it. The lock belongs to the process: it ends with it, however it
// ends, so a crash never leaves a book locked.
#pragma once
#include <string>
#include <sys/types.h>

struct BookLockState {
  static constexpr int MaxFiles = 2;
  int fds[MaxFiles] = {-1, -1};  // the open lock files while this process holds the book
  std::string hostDirs[MaxFiles];
  // The book's directory cannot be written at all (a read-only mount or
  // directory): opened without a lock, and nothing is saved.
  bool readOnly = false;
};
extern BookLockState BookLock;

namespace booklock {

constexpr const char* FileName = ".calvorna-lock";

struct Outcome {
  pid_t holder = 0;   // the process that has the book open; 0: none
  std::string error;  // why the lock cannot be taken; empty: no such reason
  bool Taken() const { return holder == 0 && error.empty(); }
};

// Takes the lock of the book in DOS directory `bookDir` and that of the start
// directory `startDir` ("" for the current directory; the same one counts
// once), in the order of the directories' identities, so two processes never
// each hold one and wait for the other. All or nothing: a refusal lets go of
// what it took. A directory that cannot be written at all is passed over; when
// that is the book's, BookLock.readOnly is set.
Outcome Take(const std::string& bookDir, const std::string& startDir = "");
// Lets go of the lock this process holds, if any.
void Release();
// The holder's program name as the host knows it, "" when it cannot tell.
std::string ProcessName(pid_t pid);
// What a writer tells the cook when Take refused: the holder or the reason.
std::string Refusal(const Outcome& outcome);

}  // namespace booklock
