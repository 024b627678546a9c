// Another program with the book open, as a real process: a forked child
// takes the lock the way the program it stands for would, says whether it
// got it, and holds it until the test lets it go.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

// A pipe between the test and a child process, one way.
struct Channel {
  int fds[2] = {-1, -1};
  Channel();
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  void Send(char c);
  void Send(const std::string& bytes);
  // One byte; 0 once no writer is left.
  char Receive();
  // Everything the child sends until it ends (closes this side's writer first).
  std::string ReceiveAll();
};

class BookHolder {
 public:
  // `take` runs in the child and takes the lock (drives, start directory and
  // process name set as it needs); `end` runs there once let go, before the
  // child exits (to end it some other way: a signal, a crash).
  explicit BookHolder(const std::function<bool()>& take, const std::function<void()>& end = {});
  // Lets go, when the test has not.
  ~BookHolder();
  BookHolder(const BookHolder&) = delete;
  BookHolder& operator=(const BookHolder&) = delete;

  // The child's process id, still known once it has gone.
  pid_t pid() const { return pid_; }
  // The child took the lock and holds it.
  bool Holds() const { return holds_; }
  // Tells the child to go and waits until it has.
  void LetGo();

 private:
  Channel ready_, release_;
  pid_t pid_ = -1;
  bool holds_ = false;
  bool gone_ = false;
};

// For `take`: the full-screen program's start with host directory `dir` as
// drive C: and its root as the start directory, which locks that directory.
bool TakeAsProgramStartedIn(const std::string& dir);
