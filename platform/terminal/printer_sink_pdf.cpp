// The PDF port's side of the talk with calvorna-pdf (see pdf/pdf_run.h): it
// is started at the port's first job and lives for the run; each whole job
// goes to it and its answer decides whether the job is printed.
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <unistd.h>

#include "platform/helper_program.h"
#include "platform/terminal/printer_sink_parts.h"


namespace printer_sink {
namespace {

constexpr const char* HelperName = "calvorna-pdf";

void Queue(PrinterSink& s, const char* kind, const std::string& bytes) {
  s.outbox += std::string(kind) + " " + std::to_string(bytes.size()) + "\n";
  s.outbox += bytes;
}

bool StartHelper(PrinterSink& s) {
  if (s.helper.empty()) s.helper = helper::Find(HelperName);
  Started st;
  if (s.helper.empty() || !Spawn({s.helper, s.file}, true, st)) return false;
  CloseFd(st.inputFar);
  s.pid = st.pid;
  s.fd = st.input;
  s.replyFd = st.output;
  s.outbox.clear();
  s.outboxSent = 0;
  s.replies.clear();
  s.repliesOwed = 0;
  // A fresh one knows nothing of the run: it gets the pages so far first.
  if (!s.document.empty()) Queue(s, "PAGES", s.document);
  return true;
}

// Moves the outbox on and reads what came back; false when calvorna-pdf is gone.
bool Talk(PrinterSink& s) {
  while (s.fd >= 0 && s.outboxSent < s.outbox.size()) {
    const ssize_t n = write(s.fd, s.outbox.data() + s.outboxSent, s.outbox.size() - s.outboxSent);
    if (n > 0) {
      s.outboxSent += static_cast<size_t>(n);
      s.lastProgressMs = Now(s);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else {
      return false;
    }
  }
  if (s.outboxSent == s.outbox.size()) {
    s.outbox.clear();
    s.outboxSent = 0;
  }
  char buf[512];
  for (;;) {
    const ssize_t n = read(s.replyFd, buf, sizeof buf);
    if (n > 0) s.replies.append(buf, static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

// The answers come in the order the jobs went: first those of jobs given up,
// then the job's own. 1: printed, -1: not, 0: no answer yet.
int TakeAnswer(PrinterSink& s) {
  for (size_t eol; (eol = s.replies.find('\n')) != std::string::npos;) {
    const std::string line = s.replies.substr(0, eol);
    s.replies.erase(0, eol + 1);
    if (s.repliesOwed > 0) --s.repliesOwed;
    else if (s.jobQueued) return line == "OK" ? 1 : -1;
  }
  return 0;
}

}  // namespace

void StopPdf(PrinterSink& s) {
  CloseFd(s.fd);
  CloseFd(s.replyFd);
  if (s.pid > 0) {
    kill(s.pid, SIGKILL);
    Reap(s.pid);
  }
  s.pid = -1;
  s.outbox.clear();
  s.outboxSent = 0;
  s.replies.clear();
  s.repliesOwed = 0;
}

void PumpPdf(PrinterSink& s) {
  s.written = s.job.size();  // the bytes wait here until the job is whole
  if (s.pid > 0 && !Talk(s)) {
    const bool mine = s.jobQueued;
    StopPdf(s);
    if (mine) return Fail(s);
  }
  if (s.failed || !s.ended) return;
  if (!s.jobQueued) {
    if (s.pid < 0 && !StartHelper(s)) return Fail(s);
    Queue(s, "JOB", s.job);
    s.jobQueued = true;
    if (!Talk(s)) {
      StopPdf(s);
      return Fail(s);
    }
  }
  const int answer = TakeAnswer(s);
  if (answer < 0) return Fail(s);
  if (answer == 0) return;
  s.jobQueued = false;
  s.document += s.job;
  Finish(s);
}

bool PdfReachable(PrinterSink& s) {
  if (s.pid < 0 && s.helper.empty()) s.helper = helper::Find(HelperName);
  if (s.helper.empty()) return false;
  std::filesystem::path p(s.file);
  std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
  return access(dir.c_str(), W_OK) == 0 && (access(s.file.c_str(), F_OK) != 0 || access(s.file.c_str(), W_OK) == 0);
}

void DropPdfJob(PrinterSink& s, bool keep) {
  if (s.jobQueued) {  // on its way already: it comes out, its answer no longer matters
    ++s.repliesOwed;
    s.jobQueued = false;
    s.document += s.job;
  } else if (keep && !s.job.empty()) {  // best effort: the cook gave this job up
    if (s.pid > 0 || StartHelper(s)) {
      Queue(s, "JOB", s.job);
      ++s.repliesOwed;
      if (!Talk(s)) StopPdf(s);
    }
    s.document += s.job;
  }
}

int PdfPollFds(const PrinterSink& s, pollfd* fds) {
  int n = 0;
  if (s.pid < 0) return 0;
  if (s.fd >= 0 && s.outboxSent < s.outbox.size()) fds[n++] = {s.fd, POLLOUT, 0};
  if (s.replyFd >= 0 && (s.jobQueued || s.repliesOwed > 0)) fds[n++] = {s.replyFd, POLLIN, 0};
  return n;
}

void ClosePdf(PrinterSink& s, int graceMs) {
  if (!s.job.empty() && !s.failed) DropPdfJob(s, true);  // the last job still comes out
  if (s.pid < 0) return;
  // It gets what is on its way; the end of its input then ends it once the
  // last PDF is written.
  const int64_t until = Now(s) + graceMs;
  for (bool alive = true; alive && Now(s) < until;) {
    alive = Talk(s);
    if (s.fd >= 0 && s.outboxSent == s.outbox.size()) CloseFd(s.fd);
    pollfd fds[2];
    int n = 0;
    if (s.fd >= 0) fds[n++] = {s.fd, POLLOUT, 0};
    fds[n++] = {s.replyFd, POLLIN, 0};
    if (alive) poll(fds, static_cast<nfds_t>(n), static_cast<int>(std::max<int64_t>(0, until - Now(s))));
  }
  StopPdf(s);
}

}  // namespace printer_sink
