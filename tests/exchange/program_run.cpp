/*
 * Runs a program to its end in a forked child, its output sent to two files that are read back and
 * then removed. RunProgram feeds the child through a pipe, waits on a pidfd up to the timeout and
 * reaps it. StartChild works on the child's side and ends in execv or _exit, so the child does not
 * come back into the test.
 */
#include "exchange/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/rig.h"

namespace {

[[noreturn]] void StartChild(const std::vector<std::string>& args, const std::string& dir, const ProgramStart& start,
                             int input, const std::string& outPath, const std::string& errPath) {
  // Comes before the opens: a user switched to here must be able to write in the output directory.
  if (start.inChild) start.inChild();
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0 || dup2(input, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(dir.c_str()) != 0)
    _exit(127);
  setenv("HOME", (start.home.empty() ? dir : start.home).c_str(), 1);
  // The installation record is looked for under HOME only.
  setenv("XDG_CONFIG_HOME", "", 1);
  std::vector<char*> argv;
  std::string exe = start.exe.empty() ? CVN_CALVORNA_EXE : start.exe;
  argv.push_back(exe.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(exe.c_str(), argv.data());
  _exit(127);
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& dir, const ProgramStart& start) {
  ProgramRun run;
  const std::string outputDir = start.outputDir.empty() ? dir : start.outputDir;
  const std::string outPath = outputDir + "/.run-out", errPath = outputDir + "/.run-err";
  int feed[2];
  if (pipe(feed) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    // The child's own copy of the write end has to go, or its standard input would not reach end
    // of file.
    close(feed[1]);
    StartChild(args, dir, start, feed[0], outPath, errPath);
  }
  close(feed[0]);
  // Small inputs only: they fit the pipe, so writing never waits on the child.
  if (!start.input.empty()) (void)!write(feed[1], start.input.data(), start.input.size());
  close(feed[1]);
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd waitFor{pidfd, POLLIN, 0};
  // A pidfd turns readable when the process ends. Whatever else happens, the child is killed, so
  // that waitpid below can return.
  if (pidfd < 0 || poll(&waitFor, 1, start.timeoutMs) != 1) {
    run.timedOut = true;
    kill(pid, SIGKILL);
  }
  if (pidfd >= 0) close(pidfd);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!run.timedOut && WIFEXITED(status)) run.code = WEXITSTATUS(status);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return run;
}
