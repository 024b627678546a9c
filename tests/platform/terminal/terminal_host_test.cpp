// The terminal face on a real pseudo-terminal: the Esc delay, sequences split
// over reads, resizes, a too-small terminal, bells, and the ways out.
#include "platform/terminal/terminal_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

#include "platform/terminal/tty.h"

namespace {

using Clock = std::chrono::steady_clock;

// Opens a pseudo-terminal pair for each test and names its slave end as input and output in the
// global Tty, which the host works on. Type() plays the keyboard by writing to the master, and
// Output() reads there what the host has drawn.
class TerminalHostTest : public ::testing::Test {
 protected:
  TerminalHostTest() {
    // winsize takes rows before columns: this is 80 columns by 25 rows, the smallest size that
    // does not bring up the notice.
    winsize ws{25, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) ADD_FAILURE() << "no pseudo-terminal";
    Tty.in = slave;
    Tty.out = slave;
  }
  ~TerminalHostTest() override {
    // Leaving comes first, while Tty still names the slave and both ends are open. Tty outlives
    // the test, so its descriptors and flags are put back for the next one.
    tty::Leave();
    Tty.in = 0;
    Tty.out = 1;
    Tty.resized = 0;
    Tty.continued = 0;
    close(master);
    close(slave);
  }

  void Type(const std::string& bytes) { ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

  // What the host wrote to the terminal so far.
  std::string Output() {
    std::string out;
    pollfd p{master, POLLIN, 0};
    // Twenty milliseconds of silence count as the end of the output. Reading also drains it, so
    // each call returns only what came since the last, and a bare Output() discards what a test
    // does not want to compare.
    while (poll(&p, 1, 20) > 0) {
      char buf[8192];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }

  void Resize(unsigned short cols, unsigned short rows) {
    winsize ws{rows, cols, 0, 0};
    ioctl(master, TIOCSWINSZ, &ws);
    raise(SIGWINCH);  // this process is not the terminal's foreground group
  }

  static long Ms(Clock::time_point since) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
  }

  int master = -1, slave = -1;
};

TEST_F(TerminalHostTest, LoneEscIsAnsweredAfterTheShortDelay) {
  TerminalHost host({});
  ASSERT_TRUE(host.Start());
  Type("\x1b");
  auto t0 = Clock::now();
  auto k = host.WaitEvent(2000);
  long ms = Ms(t0);
  ASSERT_TRUE(k);
  EXPECT_EQ(*k, KeyEvent(PlainKey(key::Esc)));
  // The lower bound shows that the host held the Esc back to see whether a sequence would follow.
  EXPECT_GE(ms, TerminalOptions{}.escDelayMs - 5);
  EXPECT_LT(ms, 100);  // 40 ms by design; the margin is for a busy machine
}

TEST_F(TerminalHostTest, SequencesAreOneKeyEvenWhenSplitOverReads) {
  // The split comes 15 ms apart by a thread's sleep, which a loaded machine
  // may stretch past the usual delay; the rule is the same at any delay.
  TerminalOptions options;
  options.escDelayMs = 1000;
  TerminalHost host(std::move(options));
  ASSERT_TRUE(host.Start());
  // One write carries three keys, so the later waits must hand out what the first read left over.
  Type("\x1b[A\x1b[1;5Hq");
  EXPECT_EQ(host.WaitEvent(500), KeyEvent(ExtKey(key::Up)));
  EXPECT_EQ(host.WaitEvent(500), KeyEvent(ExtKey(key::CtrlHome)));
  EXPECT_EQ(host.WaitEvent(500), KeyEvent(PlainKey('q')));
  // The thread supplies the tail of Esc [ 6 ~ while the main thread already waits on the head. It
  // must be joined before the test ends because it uses the fixture.
  std::thread rest([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    Type("6~");
  });
  Type("\x1b[");
  auto k = host.WaitEvent(1000);
  rest.join();
  EXPECT_EQ(k, KeyEvent(ExtKey(key::PgDn)));
  // Nothing may remain, or a piece of the split sequence would have come through as a key of its
  // own.
  EXPECT_EQ(host.WaitEvent(0), std::nullopt);
}

TEST_F(TerminalHostTest, WaitWithoutKeysEndsAtItsTimeout) {
  TerminalHost host({});
  ASSERT_TRUE(host.Start());
  auto t0 = Clock::now();
  EXPECT_EQ(host.WaitEvent(80), std::nullopt);
  long ms = Ms(t0);
  // Ms() cuts off fractions, hence 79 for a wait of 80.
  EXPECT_GE(ms, 79);
  EXPECT_LT(ms, 300);
}

TEST_F(TerminalHostTest, PresentWritesDifferencesAndResizeRepaintsAll) {
  TerminalHost host({});
  ASSERT_TRUE(host.Start());
  ScreenBuffer screen;
  screen.cursorVisible = false;
  host.Present(screen);
  EXPECT_NE(Output().find("\x1b[2J"), std::string::npos);
  // Cells count from zero and the terminal from one, so row 4, column 9 becomes 5;10 in the move.
  screen.cells[4][9] = Cell{'X', 0x07};
  host.Present(screen);
  EXPECT_EQ(Output(), "\x1b[5;10HX");
  host.Present(screen);
  EXPECT_EQ(Output(), "");
  Resize(100, 30);
  EXPECT_EQ(host.WaitEvent(10), ResizeEvent(100, 30)) << "the size comes as an event once repainted";
  std::string repaint = Output();
  EXPECT_EQ(repaint.rfind("\x1b[0m\x1b[2J", 0), 0u);
  EXPECT_NE(repaint.find('X'), std::string::npos);
  // Every cell takes at least one byte, so a full repaint cannot be shorter than the cell count.
  EXPECT_GE(repaint.size(), size_t(ScreenCols * ScreenRows));
}

TEST_F(TerminalHostTest, TooSmallTerminalShowsANoticeAndIgnoresKeys) {
  TerminalHost host({});
  ASSERT_TRUE(host.Start());
  ScreenBuffer screen;
  screen.cells[0][0] = Cell{'T', 0x1E};
  host.Present(screen);
  Output();
  Resize(60, 20);
  // This x must be dropped, not queued: after the terminal grows again, the first key to arrive is
  // y.
  Type("x");
  EXPECT_EQ(host.WaitEvent(60), std::nullopt);
  std::string notice = Output();
  EXPECT_NE(notice.find("needs at least 80 x 25"), std::string::npos) << notice;
  EXPECT_NE(notice.find("This terminal is 60 x 20."), std::string::npos) << notice;
  screen.cells[0][1] = Cell{'U', 0x1E};
  host.Present(screen);  // kept for later, not drawn over the notice
  EXPECT_EQ(Output(), "");
  Resize(80, 25);
  Type("y");
  EXPECT_EQ(host.WaitEvent(500), ResizeEvent(80, 25));
  EXPECT_EQ(host.WaitEvent(500), KeyEvent(PlainKey('y')));
  std::string back = Output();
  // T and U are neighbours with one attribute, so a full repaint sends them with nothing between.
  EXPECT_NE(back.find("TU"), std::string::npos) << "latest screen not repainted";
}

TEST_F(TerminalHostTest, TonesRingTheBellAtTheirStartAndNotTooOften) {
  int64_t nowMs = 5000;  // the host's clock, moved by hand
  TerminalOptions options;
  options.clock = [&] { return nowMs; };
  TerminalHost host(options);
  ASSERT_TRUE(host.Start());
  Output();
  host.Tone(1000);
  host.Tone(1200);  // still the same tone
  host.Tone(0);
  host.Tone(1000);  // a new tone, but too soon
  host.Tone(0);
  EXPECT_EQ(Output(), "\a");
  // The gap runs from the last bell that rang, at 5000, and not from the tone suppressed since;
  // that is why one more millisecond is enough below.
  nowMs += TerminalHost::BellGapMs - 1;
  host.Tone(1000);  // still too soon
  host.Tone(0);
  EXPECT_EQ(Output(), "");
  nowMs += 1;
  host.Tone(1000);
  host.Tone(0);
  // Bell() rings in the same millisecond as the tone before it, so the gap does not hold it back.
  host.Bell();
  EXPECT_EQ(Output(), "\a\a");

  TerminalOptions quietOptions;
  quietOptions.quiet = true;
  quietOptions.clock = options.clock;
  TerminalHost quiet(quietOptions);
  // Well past the gap, so that only the quiet option can explain the silence.
  nowMs += 10 * TerminalHost::BellGapMs;
  quiet.Tone(1000);
  quiet.Bell();
  EXPECT_EQ(Output(), "");
}

TEST_F(TerminalHostTest, MouseReportsAreOnWhileTheProgramRunsUnlessTurnedOff) {
  // Mode 1000 asks for button reports and 1006 for their decimal form; they are switched off in
  // the reverse order.
  const std::string on = "\x1b[?1000h\x1b[?1006h", off = "\x1b[?1006l\x1b[?1000l";
  {
    TerminalHost host({});
    ASSERT_TRUE(host.Start());
    std::string started = Output();
    EXPECT_NE(started.find(on), std::string::npos) << started;
    EXPECT_EQ(started.find(off), std::string::npos);
    host.Stop();
    std::string stopped = Output();
    EXPECT_NE(stopped.find(off), std::string::npos) << stopped;
    EXPECT_LT(stopped.find(off), stopped.find("\x1b[?1049l")) << "off before the alternate screen is left";
  }
  TerminalOptions noMouse;
  noMouse.mouse = false;
  TerminalHost host(noMouse);
  ASSERT_TRUE(host.Start());
  host.Stop();
  std::string out = Output();
  // The search text stops before the final h or l, so it catches switching on as well as off.
  EXPECT_EQ(out.find("\x1b[?1000"), std::string::npos) << "the terminal's own selection must stay: " << out;
  EXPECT_EQ(out.find("\x1b[?1006"), std::string::npos) << out;
}

TEST_F(TerminalHostTest, AClickComesAsAMouseReportWithTheHostsTime) {
  int64_t nowMs = 7000;
  TerminalOptions options;
  options.clock = [&] { return nowMs; };
  TerminalHost host(options);
  ASSERT_TRUE(host.Start());
  // Button 0 at column 24, row 12: a capital M ends the press and a small m the release. The z
  // behind them shows that no bytes of the reports are left over as keys.
  Type("\x1b[<0;24;12M\x1b[<0;24;12mz");
  std::optional<InputEvent> press = host.WaitEvent(500);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->kind, InputKind::Mouse);
  EXPECT_EQ(press->mouse, (MouseReport{MouseAction::Press, 0, 24, 12, 7000}));
  EXPECT_TRUE(IsMouse(*host.WaitEvent(500), MouseAction::Release));
  EXPECT_EQ(host.WaitEvent(500), KeyEvent(PlainKey('z')));
}

TEST_F(TerminalHostTest, VideoModeFollowsMonochrome) {
  TerminalOptions mono;
  mono.mono = true;
  // These are the BIOS numbers: 7 is monochrome text, 3 is 80-column colour text.
  EXPECT_EQ(TerminalHost(mono).VideoMode(), 7);
  EXPECT_EQ(TerminalHost({}).VideoMode(), 3);
}

TEST_F(TerminalHostTest, PortsWithoutADestinationAreNotPresent) {
  TerminalHost host({});  // no port configured
  for (int port : {-1, 0, 1, 2, 3}) {
    EXPECT_EQ(host.PrinterStatus(port), prn::StatusNotPresent) << port;
    EXPECT_EQ(host.PrinterInit(port), prn::StatusNotPresent) << port;
    EXPECT_EQ(host.PrinterPrint(port, 'x'), prn::StatusNotPresent) << port;
    EXPECT_TRUE(prn::Failing(host.PrinterStatus(port))) << "printing there must not look like success";
  }
}

// The ways out run in a child process; the terminal they leave is checked here.
class TerminalWaysOut : public TerminalHostTest {
 protected:
  // The child inherits this pseudo-terminal, so its output waits at the master here, and the line
  // settings it left can be read from the slave.
  void ExpectRestored() {
    std::string out = Output();
    EXPECT_NE(out.find("\x1b[?1049h"), std::string::npos) << "never entered the alternate screen";
    EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << "alternate screen not left";
    EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << "cursor not shown again";
    EXPECT_NE(out.find("\x1b[?1000h\x1b[?1006h"), std::string::npos) << "mouse reports never asked for";
    EXPECT_NE(out.find("\x1b[?1006l\x1b[?1000l"), std::string::npos) << "mouse reports left on";
    termios t{};
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_TRUE(t.c_lflag & ECHO) << "echo not restored";
    EXPECT_TRUE(t.c_lflag & ICANON) << "line mode not restored";
  }
};

TEST_F(TerminalWaysOut, RunTimeErrorRestoresReportsAndFails) {
  // The error number doubles as the exit code, and the message is matched against the child's
  // standard error.
  EXPECT_EXIT(
      {
        TerminalHost host({});
        host.Start();
        InstallHost(&host);
        RunTimeError(152);
      },
      ::testing::ExitedWithCode(152), "Runtime error 152");
  ExpectRestored();
}

TEST_F(TerminalWaysOut, SignalsRestoreThenEnd) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    // The child must die of the signal itself, so that its parent sees the true cause; code 99
    // would mean that raise() had returned.
    EXPECT_EXIT(
        {
          TerminalHost host({});
          host.Start();
          raise(sig);
          std::_Exit(99);
        },
        ::testing::KilledBySignal(sig), "");
    ExpectRestored();
  }
}

// In a child: a terminal of its own, so closing its master really hangs it up.
[[noreturn]] void WaitOnHungUpTerminal() {
  int m = -1, s = -1;
  if (openpty(&m, &s, nullptr, nullptr, nullptr) != 0) std::_Exit(98);
  Tty.in = Tty.out = s;
  TerminalHost host({});
  if (!host.Start()) std::_Exit(97);
  // A terminal hangs up only when the last descriptor of its master closes. The fixture's master
  // would still be open in the parent process, but this one exists only here.
  close(m);
  // With no time limit, only the hang-up can end this wait. The codes 97 to 99 tell a failed setup
  // or a plain return from the expected exit with 0.
  host.WaitEvent(-1);
  std::_Exit(99);
}

TEST(TerminalGone, ClosedTerminalEndsCleanly) {
  EXPECT_EXIT(WaitOnHungUpTerminal(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
