/*
 * Runs a second process that holds the book lock, kept in step with the test over two pipes. The
 * child takes the lock and answers y or n on one pipe, then blocks on the other until the test
 * lets it go. The constructor waits for that answer, so Holds is settled by the time it returns.
 */
#include "support/book_holder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "book/book_lock.h"
#include "platform/dos.h"

Channel::Channel() { EXPECT_EQ(pipe(fds), 0); }

Channel::~Channel() {
  for (int fd : fds)
    if (fd >= 0) close(fd);
}

void Channel::Send(char c) { EXPECT_EQ(write(fds[1], &c, 1), 1); }

void Channel::Send(const std::string& bytes) {
  EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

char Channel::Receive() {
  char c = 0;
  return read(fds[0], &c, 1) == 1 ? c : 0;
}

std::string Channel::ReceiveAll() {
  // The read below ends only when every writer is closed, this process's own copy included.
  // Nothing can be sent from this side afterwards.
  if (fds[1] >= 0) close(fds[1]);
  fds[1] = -1;
  std::string all;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<size_t>(n));
  return all;
}

BookHolder::BookHolder(const std::function<bool()>& take, const std::function<void()>& end) {
  pid_ = fork();
  if (pid_ == 0) {
    // Its own copy of the writer closed, the child also goes when the test
    // process ends without letting go.
    close(release_.fds[1]);
    const bool took = take();
    const char answer = took ? 'y' : 'n';
    (void)!write(ready_.fds[1], &answer, 1);
    // Without the lock there is nothing to hold, so the child leaves at once instead of waiting to
    // be let go.
    if (!took) _exit(2);
    char c;
    (void)!read(release_.fds[0], &c, 1);
    if (end) end();
    // _exit ends the child here, without running the exit handlers it copied from the test
    // process.
    _exit(0);
  }
  EXPECT_GT(pid_, 0) << "fork failed";
  holds_ = pid_ > 0 && ready_.Receive() == 'y';
}

BookHolder::~BookHolder() { LetGo(); }

void BookHolder::LetGo() {
  // A second call does nothing, so the destructor may follow an explicit LetGo.
  if (pid_ <= 0 || gone_) return;
  // This process still has the pipe's read end open, so sending to a child that has already ended
  // raises no SIGPIPE.
  release_.Send('G');
  waitpid(pid_, nullptr, 0);
  gone_ = true;
  holds_ = false;
}

// Run in the child, the reset and mount change only its copy of the drive table, not the test's.
bool TakeAsProgramStartedIn(const std::string& dir) {
  dos::ResetDrives();
  dos::MountDrive('C', dir);
  dos::SetStartDirectory(dir);
  return booklock::Take("").Taken();
}
