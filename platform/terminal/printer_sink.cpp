#include "platform/terminal/printer_sink.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace printer_sink {
namespace {

bool WriteByte(int fd, uint8_t byte) {
  for (;;) {
    ssize_t n = write(fd, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

bool OpenFile(PrinterSink& sink) {
  if (sink.fd >= 0) return true;
  sink.fd = open(sink.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  return sink.fd >= 0;
}

void CloseFd(PrinterSink& sink) {
  if (sink.fd >= 0) close(sink.fd);
  sink.fd = -1;
}

void EndJob(PrinterSink& sink) {
  CloseFd(sink);  // end of input tells the command the job is complete
  if (sink.job > 0) {
    int status = 0;
    while (waitpid(sink.job, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sink.job = -1;
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void RunChild(int input, int report, char* const* argv) {
  dup2(input, STDIN_FILENO);
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {  // its messages must not land on the cook's screen
    dup2(null, STDOUT_FILENO);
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

// Starts the command with a pipe on its stdin; false when it cannot run.
bool StartJob(PrinterSink& sink) {
  std::vector<char*> argv;
  for (auto& a : sink.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int data[2], report[2];
  if (pipe2(data, O_CLOEXEC) != 0) return false;
  if (pipe2(report, O_CLOEXEC) != 0) {
    close(data[0]);
    close(data[1]);
    return false;
  }
  pid_t pid = fork();
  if (pid == 0) RunChild(data[0], report[1], argv.data());
  close(data[0]);
  close(report[1]);
  int err = 0;
  ssize_t got;
  while ((got = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  sink.fd = data[1];
  sink.job = pid;
  if (pid < 0 || got > 0) {  // fork failed, or exec reported its errno
    EndJob(sink);
    return false;
  }
  return true;
}

uint8_t SendToCommand(PrinterSink& sink, uint8_t byte) {
  if (sink.job < 0 && !StartJob(sink)) return Failing;
  if (!WriteByte(sink.fd, byte)) {  // the command quit early
    EndJob(sink);
    return Failing;
  }
  if (byte == 12) EndJob(sink);
  return Ready;
}

uint8_t SendToFile(PrinterSink& sink, uint8_t byte) {
  if (!OpenFile(sink)) return Failing;
  if (!WriteByte(sink.fd, byte)) {
    CloseFd(sink);
    return Failing;
  }
  return Ready;
}

// Sends the waiting bytes in order, stopping at the first one refused.
uint8_t Deliver(PrinterSink& sink) {
  size_t sent = 0;
  uint8_t status = Ready;
  while (sent < sink.unsent.size() && status == Ready) {
    uint8_t byte = static_cast<uint8_t>(sink.unsent[sent]);
    status = sink.argv.empty() ? SendToFile(sink, byte) : SendToCommand(sink, byte);
    if (status == Ready) ++sent;
  }
  sink.unsent.erase(0, sent);
  return status;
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

uint8_t Print(PrinterSink& sink, uint8_t byte) {
  sink.unsent.push_back(static_cast<char>(byte));
  return Deliver(sink);
}

uint8_t Status(PrinterSink& sink) {
  if (!sink.unsent.empty()) return Deliver(sink);
  if (!sink.argv.empty()) return sink.job > 0 || CommandRunnable(sink.argv[0]) ? Ready : Failing;
  return OpenFile(sink) ? Ready : Failing;
}

void DropUnsent(PrinterSink& sink) { sink.unsent.clear(); }

void Close(PrinterSink& sink) {
  if (!sink.argv.empty())
    EndJob(sink);
  else
    CloseFd(sink);
}

}  // namespace printer_sink
