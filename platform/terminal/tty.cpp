#include "platform/terminal/tty.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

TtyState Tty;

namespace tty {
namespace {

// Alternate screen on, line wrap off (so the last column never scrolls), line
// feed only down (so the screen writer may move with it), clear.
constexpr char EnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[20l\x1b[0m\x1b[2J";
constexpr char LeaveSequence[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";
// Clicks and the wheel reported (1000) in the SGR form (1006), which has no
// limit of 223 columns and tells which button went up.
constexpr char MouseOnSequence[] = "\x1b[?1000h\x1b[?1006h";
constexpr char MouseOffSequence[] = "\x1b[?1006l\x1b[?1000l";

void WriteRaw(const char* bytes, size_t size) {
  ssize_t ignored = write(Tty.out, bytes, size);
  (void)ignored;
}

void Poke() {
  if (Tty.wake[1] < 0) return;
  char c = 1;
  ssize_t ignored = write(Tty.wake[1], &c, 1);
  (void)ignored;
}

void OnResize(int) {
  Tty.resized = 1;
  Poke();
}

void OnContinue(int) {
  Tty.continued = 1;
  Poke();
}

// SA_RESETHAND has put back the default action, which runs once this returns.
void OnFatal(int sig) {
  int saved = errno;
  if (Tty.onFatal) Tty.onFatal();
  Leave();
  raise(sig);
  errno = saved;
}

void OnStop(int sig) {
  Leave();
  raise(sig);  // default action now: the process stops; SIGCONT brings it back
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}


bool MakeRaw() {
  termios raw = Tty.saved;
  raw.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_cflag |= CS8;
  // Signals stay on so Ctrl-C always leaves; suspend and quit keys become keys.
  raw.c_lflag &= ~(ECHO | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return tcsetattr(Tty.in, TCSANOW, &raw) == 0;
}

}  // namespace

void InstallHandlers() {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE})
    Install(sig, OnFatal, SA_RESETHAND);
  Install(SIGTSTP, OnStop, SA_RESETHAND);
  Install(SIGWINCH, OnResize, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
  signal(SIGPIPE, SIG_IGN);  // a printer command that quits early is an error, not our end
}

bool Enter() {
  if (!isatty(Tty.in) || !isatty(Tty.out)) return false;
  if (!Tty.active && tcgetattr(Tty.in, &Tty.saved) != 0) return false;
  if (Tty.wake[0] < 0 && pipe2(Tty.wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  InstallHandlers();
  if (!MakeRaw()) return false;
  Tty.active = 1;
  static_cast<void>(WriteAll(EnterSequence));
  if (Tty.mouse) static_cast<void>(WriteAll(MouseOnSequence));
  return true;
}

void Leave() {
  if (!Tty.active) return;
  Tty.active = 0;
  if (Tty.mouse) WriteRaw(MouseOffSequence, sizeof MouseOffSequence - 1);
  WriteRaw(LeaveSequence, sizeof LeaveSequence - 1);
  tcsetattr(Tty.in, TCSANOW, &Tty.saved);
}

bool Size(int& cols, int& rows) {
  winsize ws {};
  if (ioctl(Tty.out, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0) return false;
  cols = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

void DrainWake() {
  char buf[64];
  while (read(Tty.wake[0], buf, sizeof buf) > 0) {
  }
}

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(Tty.out, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{Tty.out, POLLOUT, 0};
      poll(&p, 1, 1000);
    } else if (!(n < 0 && errno == EINTR)) {
      return false;
    }
  }
  return true;
}

}  // namespace tty
