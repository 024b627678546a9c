/*
 * Joins a program's screen, input, sound and printer calls to a real terminal. Present keeps the
 * wanted buffer and sends what PaintScreen finds changed, while WaitEvent and PrinterWait both
 * loop over signal flags, overdue input bytes and PollOnce, which also keeps the printers moving.
 * The resize and continue handlers only set flags in the shared Tty and poke its wake pipe;
 * HandleSignals does the real work later, outside the handler. Start has to succeed before the
 * other calls make sense, and Stop hands the terminal back.
 */
#include "platform/terminal/terminal_host.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <unistd.h>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/tty.h"

namespace {

void LeaveAtExit() { tty::Leave(); }

}  // namespace

TerminalHost::TerminalHost(TerminalOptions options) : options_(std::move(options)) {
  for (PrinterSink& sink : options_.printers) {
    if (!sink.clock) sink.clock = options_.clock;
  }
}

TerminalHost::~TerminalHost() { Stop(); }

bool TerminalHost::Start() {
  // Set before tty::Enter, which reads it to decide whether to turn mouse reports on.
  Tty.mouse = options_.mouse ? 1 : 0;
  if (!tty::Enter()) return false;
  if (!started_) std::atexit(LeaveAtExit);  // also when something calls exit()
  started_ = true;
  paint_ = PaintState{};
  CheckSize(false);  // nothing to draw before the program's first Present
  return true;
}

void TerminalHost::Stop() {
  for (PrinterSink& sink : options_.printers) printer_sink::Close(sink);
  tty::Leave();
}

int64_t TerminalHost::NowMs() {
  if (options_.clock) return options_.clock();
  timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// --- Screen ---

void TerminalHost::Present(const ScreenBuffer& screen) {
  // Stored before the signals are handled, because a pending resize repaints from wanted_ and
  // would otherwise draw the previous screen.
  wanted_ = screen;
  HandleSignals();
  if (!tooSmall_) Paint();
}

void TerminalHost::Paint() {
  std::string out;
  PaintScreen(wanted_, paint_, options_.style, out);
  if (!out.empty()) tty::WriteAll(out);
}

void TerminalHost::HandleSignals() {
  if (Tty.continued) {  // back from a stop: the terminal was given back meanwhile
    // Cleared before the work, so a signal that arrives meanwhile sets it again and is not lost.
    // Entering again also reinstalls the stop handler, which SA_RESETHAND dropped when it ran.
    Tty.continued = 0;
    tty::Enter();
    Tty.resized = 1;
  }
  if (Tty.resized) {
    Tty.resized = 0;
    CheckSize(true);
  }
}

void TerminalHost::CheckSize(bool repaint) {
  int cols = ScreenCols, rows = ScreenRows;
  tty::Size(cols, rows);  // unknown size: assume it fits
  bool small = cols < ScreenCols || rows < ScreenRows;
  paint_.known = false;  // a resized terminal may have lost anything
  if (small) {
    events_.clear();
    ShowSizeNotice(cols, rows);
  }
  // Set before the repaint. While it holds, Present only stores its buffer and TakeInput discards
  // decoded events, so 79 x 25 shows just the notice until a resize brings enough room.
  tooSmall_ = small;
  if (!small && repaint) {
    Paint();
    events_.push_back(ResizeEvent(cols, rows));
  }
}

void TerminalHost::ShowSizeNotice(int cols, int rows) {
  std::string out = "\x1b[0m\x1b[2J\x1b[H";
  out += "Calvorna Kitchen needs at least 80 x 25.\r\n";
  out += "This terminal is " + std::to_string(cols) + " x " + std::to_string(rows) + ".\r\n";
  out += "Please make it larger.\r\n";
  out += "Ctrl-C quits.";
  tty::WriteAll(out);
  paint_.attr = -1;
}

// --- Input ---

void TerminalHost::TakeInput(bool final) {
  DecodedInput d = DecodeInput(pending_, final);
  if (!tooSmall_) {  // the cook cannot see what the keys would do
    const int64_t now = NowMs();
    for (InputEvent& e : d.events) {
      if (e.kind == InputKind::Mouse) e.mouse.atMs = now;
      events_.push_back(e);
    }
  }
  // Bytes left over begin a new sequence, so their Esc delay is counted from now.
  if (d.consumed > 0) pendingSince_ = NowMs();
  pending_.erase(0, d.consumed);
}

bool TerminalHost::ReadInput() {
  char buf[4096];
  ssize_t n = read(Tty.in, buf, sizeof buf);
  if (n == 0) return false;
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  if (pending_.empty()) pendingSince_ = NowMs();
  pending_.append(buf, static_cast<size_t>(n));
  TakeInput(false);
  return true;
}

// Gives poll the nearer of the caller's deadline and the moment pending bytes fall due; -1 means
// no limit. At 900 with deadline 1000, bytes pending since 890 and a 40 ms delay, the waits are
// 100 and 30, so it returns 30.
int TerminalHost::PollTimeout(int64_t deadline) {
  int64_t now = NowMs();
  int64_t wait = deadline < 0 ? -1 : std::max<int64_t>(0, deadline - now);
  if (!pending_.empty()) {
    int64_t esc = std::max<int64_t>(0, pendingSince_ + options_.escDelayMs - now);
    wait = wait < 0 ? esc : std::min(wait, esc);
  }
  return static_cast<int>(wait);
}

void TerminalHost::PumpPrinters() {
  for (PrinterSink& sink : options_.printers) printer_sink::Pump(sink);
}

void TerminalHost::PollOnce(int64_t deadline) {
  pollfd fds[2 + 2 * 3] = {{Tty.in, POLLIN, 0}, {Tty.wake[0], POLLIN, 0}};
  int count = 2;
  int timeout = PollTimeout(deadline);
  for (const PrinterSink& sink : options_.printers) {
    count += printer_sink::PollFds(sink, fds + count);
    int t = printer_sink::PollTimeoutMs(sink);
    // A negative timeout means forever, so a plain minimum would let it win over a real one.
    if (t >= 0) timeout = timeout < 0 ? t : std::min(timeout, t);
  }
  int n = poll(fds, static_cast<nfds_t>(count), timeout);
  // Left unread, these bytes would make each later poll return at once.
  if (n > 0 && fds[1].revents) tty::DrainWake();
  if (n > 0 && fds[0].revents && !ReadInput()) {
    // The terminal is gone (stdin at its end): leave quietly.
    Stop();
    std::exit(0);
  }
  PumpPrinters();
}

std::optional<InputEvent> TerminalHost::WaitEvent(int timeoutMs) {
  int64_t deadline = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
  for (;;) {
    HandleSignals();
    // No more bytes came in time, so what is pending is decoded as final; this is how a lone Esc
    // becomes a key.
    if (!pending_.empty() && NowMs() - pendingSince_ >= options_.escDelayMs) TakeInput(true);
    if (!events_.empty()) {
      InputEvent e = events_.front();
      events_.pop_front();
      return e;
    }
    PollOnce(deadline);
    // Even past the deadline, a queued event or an Esc that has fallen due gets another turn of
    // the loop and is returned instead of nothing. A timeout of 0 still polls once.
    if (deadline >= 0 && NowMs() >= deadline && events_.empty() &&
        (pending_.empty() || NowMs() - pendingSince_ < options_.escDelayMs))
      return std::nullopt;
  }
}

// --- Time and sound ---

void TerminalHost::Sleep(int ms) {
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  // nanosleep leaves the unslept time in left, so an interrupting signal does not lengthen the
  // whole sleep.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

void TerminalHost::Tone(int hz) {
  // A terminal has no speaker: the start of a tone rings the bell, not too often.
  bool starts = hz > 0 && toneHz_ == 0;
  // Recorded even when no bell rings: going from 440 to 880 is no new start, and only a return to
  // 0 or below lets the next tone ring.
  toneHz_ = hz;
  if (!starts || options_.quiet) return;
  int64_t now = NowMs();
  if (now - lastBellMs_ < BellGapMs) return;
  lastBellMs_ = now;
  tty::WriteAll("\a");
}

void TerminalHost::Bell() {
  if (!options_.quiet) tty::WriteAll("\a");
}

// --- Printer ---

PrinterSink* TerminalHost::Port(int port) { return port >= 0 && port <= 2 ? &options_.printers[port] : nullptr; }

uint8_t TerminalHost::PrinterPrint(int port, uint8_t byte) {
  PrinterSink* sink = Port(port);
  return sink ? printer_sink::Print(*sink, byte) : prn::StatusNotPresent;
}

uint8_t TerminalHost::PrinterInit(int port) {
  PrinterSink* sink = Port(port);
  return sink ? printer_sink::Init(*sink) : prn::StatusNotPresent;
}

uint8_t TerminalHost::PrinterStatus(int port) {
  PrinterSink* sink = Port(port);
  return sink ? printer_sink::Status(*sink) : prn::StatusNotPresent;
}

void TerminalHost::PrinterWait(int port, int timeoutMs) {
  PrinterSink* sink = Port(port);
  int64_t deadline = NowMs() + std::max(0, timeoutMs);
  for (;;) {
    HandleSignals();
    if (!pending_.empty() && NowMs() - pendingSince_ >= options_.escDelayMs) TakeInput(true);
    // A queued event ends the wait but stays in the queue for WaitEvent to hand out.
    if (!events_.empty() || !sink || !printer_sink::Busy(*sink) || NowMs() >= deadline) return;
    PollOnce(deadline);
  }
}

void TerminalHost::PrinterRetry(int port) {
  if (PrinterSink* sink = Port(port)) printer_sink::Retry(*sink);
}

void TerminalHost::PrinterCancel(int port) {
  if (PrinterSink* sink = Port(port)) printer_sink::Cancel(*sink);
}

// --- Ending ---

void TerminalHost::Abort(int errorCode, const std::string& detail) {
  Stop();
  std::fprintf(stderr, "Runtime error %d\n", errorCode);
  if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
  // An exit status keeps only eight bits: 256 would become 0 and look like success, so it turns
  // into 1.
  int code = errorCode & 0xFF;
  std::exit(code != 0 ? code : 1);
}
