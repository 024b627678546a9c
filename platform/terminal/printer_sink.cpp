#include "platform/terminal/printer_sink.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/terminal/printer_sink_parts.h"

namespace printer_sink {

int64_t Now(const PrinterSink& s) {
  if (s.clock) return s.clock();
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void Reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

namespace {

// Without a descriptor that shows the command's end, look this often.
constexpr int ExitCheckMs = 50;
// At the end of the run an unfinished job's command gets this long.
constexpr int CloseGraceMs = 2000;
// calvorna-pdf gets longer: it may be writing a long run's PDF.
constexpr int PdfCloseGraceMs = 10000;

// Ends this attempt's command and everything it started, whatever they were doing.
void StopCommand(PrinterSink& s) {
  CloseFd(s.fd);
  if (s.group > 0) kill(-s.group, SIGKILL);
  if (s.pid > 0) {
    kill(s.pid, SIGKILL);
    Reap(s.pid);
  }
  s.pid = -1;
  s.group = -1;
  CloseFd(s.pidFd);
  CloseFd(s.readFd);
}

void Take(PrinterSink& s, uint8_t byte) {
  if (s.ended) {
    s.later.push_back(static_cast<char>(byte));
    return;
  }
  if (s.job.empty()) {
    s.lastProgressMs = Now(s);
    if (byte != 12) s.cancelled = false;  // only a lone form feed belongs to a given-up job
  }
  s.job.push_back(static_cast<char>(byte));
  if (byte == 12) s.ended = true;
}

void ClearJob(PrinterSink& s) {
  s.job.clear();
  s.written = 0;
  s.ended = false;
  s.failed = false;
  s.jobStart = -1;
}

}  // namespace

void Fail(PrinterSink& s) {
  s.failed = true;
  s.jobQueued = false;
  if (s.kind == SinkKind::Command)
    StopCommand(s);
  else if (s.kind == SinkKind::File)
    CloseFd(s.fd);
}

void Finish(PrinterSink& s) {
  if (s.kind == SinkKind::File) CloseFd(s.fd);  // a reader of a FIFO sees the job's end
  std::string rest = std::move(s.later);
  s.later.clear();
  ClearJob(s);
  s.cancelled = false;
  for (char c : rest) Take(s, static_cast<uint8_t>(c));
}

namespace {

// Writes what it can of the job; false when the destination refused.
bool WriteOut(PrinterSink& s) {
  if (s.written == 0 && s.jobStart < 0) {
    struct stat st {};
    if (fstat(s.fd, &st) == 0 && S_ISREG(st.st_mode)) s.jobStart = st.st_size;
  }
  while (s.written < s.job.size()) {
    ssize_t n = write(s.fd, s.job.data() + s.written, s.job.size() - s.written);
    if (n > 0) {
      s.written += static_cast<size_t>(n);
      s.lastProgressMs = Now(s);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }
  return true;
}

// Non-blocking, so a FIFO without a reader is an error and not a hang.
bool OpenFile(PrinterSink& s) {
  if (s.fd < 0) s.fd = open(s.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
  return s.fd >= 0;
}

void PumpFile(PrinterSink& s) {
  if (!OpenFile(s) || !WriteOut(s)) return Fail(s);
  if (!s.ended || s.written < s.job.size()) return;
  const bool closed = close(s.fd) == 0;
  s.fd = -1;
  closed ? Finish(s) : Fail(s);
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void RunChild(int input, int output, int report, char* const* argv) {
  setpgid(0, 0);  // its own group, which a job given up ends as a whole
  dup2(input, STDIN_FILENO);
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {  // its messages must not land on the cook's screen
    dup2(output >= 0 ? output : null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execvp(argv[0], argv);
  int err = errno;
  ssize_t ignored = write(report, &err, sizeof err);
  (void)ignored;
  _exit(127);
}

void ClosePipe(int p[2]) {
  CloseFd(p[0]);
  CloseFd(p[1]);
}

}  // namespace

bool Spawn(const std::vector<std::string>& args, bool takeOutput, Started& started) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int data[2] = {-1, -1}, out[2] = {-1, -1}, report[2] = {-1, -1};
  if (pipe2(data, O_CLOEXEC) != 0 || (takeOutput && pipe2(out, O_CLOEXEC) != 0) || pipe2(report, O_CLOEXEC) != 0) {
    ClosePipe(data);
    ClosePipe(out);
    ClosePipe(report);
    return false;
  }
  pid_t pid = fork();
  if (pid == 0) RunChild(data[0], out[1], report[1], argv.data());
  if (pid > 0) setpgid(pid, pid);  // also here, so no kill of the group can come before it exists
  CloseFd(report[1]);
  CloseFd(out[1]);
  int err = 0;
  ssize_t got = 0;
  while (pid > 0 && (got = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  CloseFd(report[0]);
  if (pid < 0 || got > 0) {  // fork failed, or exec reported its errno
    if (pid > 0) Reap(pid);
    ClosePipe(data);
    ClosePipe(out);
    return false;
  }
  fcntl(data[1], F_SETFL, fcntl(data[1], F_GETFL) | O_NONBLOCK);
  if (out[0] >= 0) fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
  started = Started{pid, data[1], data[0], out[0]};
  return true;
}

namespace {

// Starts the command with a pipe on its stdin; false when it cannot run.
bool StartCommand(PrinterSink& s) {
  Started st;
  if (!Spawn(s.argv, false, st)) return false;
  s.pid = st.pid;
  s.group = st.pid;
  s.fd = st.input;
  s.readFd = st.inputFar;
  s.pidFd = static_cast<int>(syscall(SYS_pidfd_open, st.pid, 0));
  return true;
}

int Unread(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : 1;
}

void PumpCommand(PrinterSink& s) {
  // The command gets whole jobs only, so a job given up halfway never reaches it.
  if (!s.ended) return;
  if (s.cancelled && s.job == "\f") return Finish(s);  // nothing left to eject
  if (s.pid < 0 && !StartCommand(s)) return Fail(s);
  if (s.fd >= 0) {
    if (!WriteOut(s)) return Fail(s);
    if (s.ended && s.written == s.job.size()) CloseFd(s.fd);  // end of input: the job is complete
  }
  int status = 0;
  pid_t r = waitpid(s.pid, &status, WNOHANG);
  if (r != s.pid) return;
  s.pid = -1;
  const bool readAll = s.ended && s.written == s.job.size() && Unread(s.readFd) == 0;
  const bool ok = readAll && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (ok) s.group = -1;  // printed: what it left running is its own business, as with lp
  StopCommand(s);
  ok ? Finish(s) : Fail(s);
}

// Whether an idle port could take a job now.
bool Reachable(PrinterSink& s) {
  switch (s.kind) {
    case SinkKind::File:
      return OpenFile(s);
    case SinkKind::Command:
      return !s.argv.empty() && CommandRunnable(s.argv[0]);
    case SinkKind::Pdf:
      return PdfReachable(s);
    case SinkKind::None:
      break;
  }
  return false;
}

// Bytes wait for a destination that takes none: the time-out counts only then,
// not while a command that has its whole job is still at work.
bool Stalling(const PrinterSink& s) {
  return Busy(s) && (s.written < s.job.size() || (s.jobQueued && s.outboxSent < s.outbox.size()));
}

uint8_t Quick(const PrinterSink& s) {
  if (s.kind == SinkKind::None) return prn::StatusNotPresent;
  if (s.failed) return Failing;
  return Busy(s) ? prn::StatusBusy : prn::StatusReady;
}

}  // namespace

std::vector<std::string> SplitCommand(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  for (char c : command) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool CommandRunnable(const std::string& program) {
  auto runnable = [](const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
  };
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return runnable(program);
  const char* env = std::getenv("PATH");
  std::string path = env ? env : "/usr/bin:/bin";
  size_t start = 0;
  for (;;) {
    size_t end = path.find(':', start);
    std::string dir = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (runnable((dir.empty() ? "." : dir) + "/" + program)) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

void Pump(PrinterSink& s) {
  if (s.kind == SinkKind::Pdf && (s.job.empty() || s.failed)) PumpPdf(s);  // answers of jobs given up
  // Each round either finishes a job (and may start the next) or stops.
  for (int round = 0; round < 64 && !s.failed && !s.job.empty(); ++round) {
    const size_t before = s.job.size() + s.later.size();
    const bool wasEnded = s.ended;
    if (s.kind == SinkKind::File) PumpFile(s);
    else if (s.kind == SinkKind::Command) PumpCommand(s);
    else if (s.kind == SinkKind::Pdf) PumpPdf(s);
    else return;
    const bool finished = wasEnded && s.job.size() + s.later.size() < before;
    if (!finished) break;
  }
  if (Stalling(s) && Now(s) - s.lastProgressMs > s.stallLimitMs) Fail(s);  // the time-out of a real port
}

bool Busy(const PrinterSink& s) {
  if (s.kind == SinkKind::None || s.failed || s.job.empty()) return false;
  // A command gets whole jobs: until the form feed the job is only held here.
  if (s.kind == SinkKind::Command && !s.ended) return false;
  return s.ended || s.job.size() - s.written > HighWater;
}

uint8_t Print(PrinterSink& s, uint8_t byte) {
  if (s.kind == SinkKind::None) return prn::StatusNotPresent;
  if (s.failed) return Failing;  // refused: the channel waits for a retry first
  Take(s, byte);
  Pump(s);
  return Quick(s);
}

uint8_t Status(PrinterSink& s) {
  if (s.kind == SinkKind::None) return prn::StatusNotPresent;
  Pump(s);
  if (!s.failed && s.job.empty() && !Reachable(s)) return Failing;
  return Quick(s);
}

uint8_t Init(PrinterSink& s) {
  if (s.kind == SinkKind::None) return prn::StatusNotPresent;
  if (s.failed || !s.job.empty()) {
    if (s.kind == SinkKind::Command) StopCommand(s);
    if (s.kind == SinkKind::Pdf) DropPdfJob(s, false);
    if (s.kind == SinkKind::File) CloseFd(s.fd);
    s.later.clear();
    ClearJob(s);
  }
  return Status(s);
}

void Retry(PrinterSink& s) {
  if (!s.failed) return;
  if (s.kind == SinkKind::File && s.jobStart >= 0 && truncate(s.file.c_str(), s.jobStart) != 0) s.jobStart = -1;
  s.written = 0;
  s.failed = false;
  s.lastProgressMs = Now(s);
  Pump(s);
}

void Cancel(PrinterSink& s) {
  if (s.kind == SinkKind::Command) StopCommand(s);  // and all it started
  if (s.kind == SinkKind::File) CloseFd(s.fd);  // what reached a file stays there, as paper that came out
  if (s.kind == SinkKind::Pdf) DropPdfJob(s, true);  // so do the pages of a PDF
  s.cancelled = !s.job.empty();
  s.later.clear();
  ClearJob(s);
}

int PollFds(const PrinterSink& s, pollfd* fds) {
  if (s.kind == SinkKind::Pdf) return PdfPollFds(s, fds);
  int n = 0;
  if (s.fd >= 0 && s.written < s.job.size()) fds[n++] = {s.fd, POLLOUT, 0};
  if (s.pidFd >= 0) fds[n++] = {s.pidFd, POLLIN, 0};
  return n;
}

int PollTimeoutMs(const PrinterSink& s) {
  int wait = -1;
  if (s.kind == SinkKind::Command && s.pid > 0 && s.pidFd < 0) wait = ExitCheckMs;
  if (Stalling(s)) {
    int64_t left = std::max<int64_t>(0, s.lastProgressMs + s.stallLimitMs - Now(s) + 1);
    wait = wait < 0 ? static_cast<int>(left) : std::min(wait, static_cast<int>(left));
  }
  return wait;
}

void Close(PrinterSink& s) {
  if (s.kind == SinkKind::Pdf) ClosePdf(s, PdfCloseGraceMs);
  if (s.kind == SinkKind::Command && !s.job.empty() && !s.failed) {
    s.ended = true;  // the run is over: what came is the job
    for (int64_t until = Now(s) + CloseGraceMs; Busy(s) && Now(s) < until;) {
      Pump(s);
      pollfd fds[2];
      const int n = PollFds(s, fds);
      const int t = PollTimeoutMs(s);
      const int left = static_cast<int>(std::max<int64_t>(0, until - Now(s)));
      if (Busy(s)) poll(fds, static_cast<nfds_t>(n), t < 0 ? left : std::min(t, left));
    }
  }
  if (s.kind == SinkKind::Command) StopCommand(s);
  CloseFd(s.fd);
  s.later.clear();
  ClearJob(s);
}

}  // namespace printer_sink
