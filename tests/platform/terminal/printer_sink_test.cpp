#include "platform/terminal/printer_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sink_fixture.h"
#include "support/rig.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Script(const TempDir& dir, const std::string& name, const std::string& body) {
  auto path = dir.Write(name, "#!/bin/sh\n" + body);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path.string();
}

PrinterSink FileSink(const std::string& path) {
  PrinterSink s;
  s.kind = SinkKind::File;
  s.file = path;
  return s;
}

PrinterSink CommandSink(std::vector<std::string> argv) {
  PrinterSink s;
  s.kind = SinkKind::Command;
  s.argv = std::move(argv);
  return s;
}

using PrinterSinkTest = SinkTest;

const std::string Page = "  Pancakes\n\n      2   CUP      FLOUR\n\f";

TEST(PrinterSinkCommands, SplitOnBlanksOnly) {
  using V = std::vector<std::string>;
  const std::pair<const char*, V> cases[] = {
      {"lp", {"lp"}},
      {"lp -d kitchen", {"lp", "-d", "kitchen"}},
      {"  lpr\t -P  kitchen  ", {"lpr", "-P", "kitchen"}},
      {"tee 'a b'", {"tee", "'a", "b'"}},  // no shell: quotes are plain characters
      {"cat;rm x", {"cat;rm", "x"}},
      {"", {}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(printer_sink::SplitCommand(line), words) << line;
}

// Every kind of destination, one job each: what counts as printed and what
// is a printer error.
TEST_F(PrinterSinkTest, DestinationsTable) {
  const std::string out = (dir.path() / "out.txt").string();
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string catTo = Script(dir, "cat-to.sh", "cat > \"$1\"\n");
  struct Case {
    const char* what;
    PrinterSink sink;
    Outcome outcome;
    const char* lands;  // the file the whole page must be in, or nullptr
  } cases[] = {
      {"a file", FileSink(out), Outcome::Printed, "out.txt"},
      {"a file in a missing directory", FileSink((dir.path() / "no" / "out.txt").string()), Outcome::Failed, nullptr},
      {"a directory", FileSink(dir.path().string()), Outcome::Failed, nullptr},
      {"a device that refuses bytes", FileSink("/dev/full"), Outcome::Failed, nullptr},
      {"a FIFO nobody reads", FileSink(fifo), Outcome::Failed, nullptr},
      {"cat > FILE", CommandSink({catTo, (dir.path() / "cat.txt").string()}), Outcome::Printed, "cat.txt"},
      {"tee FILE", CommandSink({"tee", (dir.path() / "tee.txt").string()}), Outcome::Printed, "tee.txt"},
      {"true", CommandSink({"true"}), Outcome::Failed, nullptr},
      {"false", CommandSink({"false"}), Outcome::Failed, nullptr},
      {"head -c 1", CommandSink({"head", "-c", "1"}), Outcome::Failed, nullptr},
      {"a command that does not exist", CommandSink({"calvorna-no-such-printer"}), Outcome::Failed, nullptr},
      {"a path that is not a program", CommandSink({out}), Outcome::Failed, nullptr},
  };
  for (auto& c : cases) {
    // Repeated, since an early exit of the command must not be a matter of luck.
    for (int run = 0; run < 3; ++run) {
      std::filesystem::remove(dir.path() / "out.txt");
      Outcome got = PrintJob(c.sink, Page);
      EXPECT_EQ(Name(got), Name(c.outcome)) << c.what << ", run " << run;
      if (c.lands) {
        EXPECT_EQ(dir.Read(c.lands), Page) << c.what;
      }
      printer_sink::Cancel(c.sink);
      EXPECT_EQ(c.sink.pid, -1) << c.what << ": no command left running";
    }
  }
}

// Runs `job` in a child process; as root, the child first becomes a user and
// group nobody has, so file modes bind it. The child's exit status comes back,
// -1 when it did not exit.
int AsUnprivileged(uid_t id, const std::function<int()>& job) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0) {
      const gid_t gid = id;
      if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(id, id, id) != 0) _exit(99);
    }
    _exit(job());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(PrinterSinkTest, AReadOnlyFileIsAPrinterError) {
  const uid_t nobody = 47391;  // no account of this system
  auto path = dir.Write("read-only.txt", "kept\f");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
  }
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  // Bit 1: the port showed no error before the page; bit 2: the page did not fail.
  const int result = AsUnprivileged(nobody, [&] {
    PrinterSink sink = FileSink(path.string());
    const bool failingAtOnce = prn::Failing(printer_sink::Status(sink));
    const bool jobFailed = PrintJob(sink, Page) == Outcome::Failed;
    return (failingAtOnce ? 0 : 1) | (jobFailed ? 0 : 2);
  });
  EXPECT_NE(result, 99) << "could not drop to an unprivileged user";
  EXPECT_EQ(result & 1, 0) << "the port did not report the read-only file at once (status " << result << ")";
  EXPECT_EQ(result & 2, 0) << "the page to a read-only file was not a printer error (status " << result << ")";
  EXPECT_EQ(dir.Read("read-only.txt"), "kept\f");
}

// A file size limit makes writes fail as on a full disk.
TEST_F(PrinterSinkTest, AFullDiskFailsTheJobAndARetryWritesItOnce) {
  auto path = dir.Write("printer.txt", "earlier job\f");
  PrinterSink sink = FileSink(path.string());
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldXfsz = signal(SIGXFSZ, SIG_IGN);
  rlimit tight = old;
  tight.rlim_cur = 12 + 20;  // room for 20 bytes of the page
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  size_t sent = 0;
  bool failed = false;
  for (; sent < Page.size() && !failed; ++sent) {
    printer_sink::Print(sink, static_cast<uint8_t>(Page[sent]));
    failed = prn::Failing(printer_sink::Status(sink));
  }
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldXfsz);
  ASSERT_TRUE(failed) << "the full disk must show";
  EXPECT_EQ(std::filesystem::file_size(path), 32u);
  printer_sink::Retry(sink);  // room again, as after the cook made some
  for (; sent < Page.size(); ++sent) printer_sink::Print(sink, static_cast<uint8_t>(Page[sent]));
  EXPECT_EQ(Name(Settle(sink, 2000)), Name(Outcome::Printed));
  EXPECT_EQ(dir.Read("printer.txt"), "earlier job\f" + Page) << "the cut page is gone, the whole page is there once";
}

TEST_F(PrinterSinkTest, ABigJobToACommandThatStopsReadingFails) {
  PrinterSink sink = CommandSink({"head", "-c", "10"});
  const std::string big(200000, 'x');  // well past what a pipe holds
  EXPECT_EQ(Name(PrintJob(sink, big + "\f")), Name(Outcome::Failed));
  printer_sink::Cancel(sink);
}

TEST_F(PrinterSinkTest, ASlowCommandKeepsThePortBusyAndCanBeGivenUp) {
  PrinterSink sink = CommandSink({"sleep", "3"});
  const auto start = Clock::now();
  for (char c : Page) printer_sink::Print(sink, static_cast<uint8_t>(c));
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500)) << "taking the page must not wait for it";
  EXPECT_EQ(Name(Settle(sink, 300)), Name(Outcome::StillBusy));
  EXPECT_EQ(printer_sink::Status(sink), prn::StatusBusy);
  printer_sink::Cancel(sink);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500)) << "giving up must not wait for the command";
  EXPECT_FALSE(printer_sink::Busy(sink));
  EXPECT_EQ(sink.pid, -1);
}

TEST_F(PrinterSinkTest, AJobLongerThanThePipeHoldsReachesTheCommandWhole) {
  const std::string out = (dir.path() / "jobs.txt").string();
  PrinterSink sink = CommandSink({"tee", out});
  sink.stallLimitMs = 300;
  std::string job;
  while (job.size() < 3 * printer_sink::HighWater) job += Page.substr(0, Page.size() - 1);
  job += "\f";
  for (char c : job) {
    ASSERT_FALSE(prn::Failing(printer_sink::Status(sink)));
    ASSERT_FALSE(printer_sink::Busy(sink)) << "a job held for a command never fills the port before its form feed";
    printer_sink::Print(sink, static_cast<uint8_t>(c));
  }
  EXPECT_EQ(Name(Settle(sink, 5000)), Name(Outcome::Printed));
  EXPECT_EQ(dir.Read("jobs.txt"), job);
}

// A clock the test moves by hand, for the sink's time-outs.
struct HandClock {
  int64_t ms = 1000;
  std::function<int64_t()> Fn() {
    return [this] { return ms; };
  }
};

// Moves the job on until the command has taken every byte of it (real time,
// at most limitMs).
bool UntilAllWritten(PrinterSink& sink, int limitMs) {
  const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
  while (Clock::now() < until) {
    printer_sink::Pump(sink);
    if (sink.failed) return false;
    if (!sink.job.empty() && sink.written == sink.job.size()) return true;
    pollfd fds[2];
    const int n = printer_sink::PollFds(sink, fds);
    poll(fds, static_cast<nfds_t>(n), 10);
  }
  return false;
}

// Gives a command the whole page on the hand clock until it has taken every
// byte, then moves the clock fifty stall limits on and lets the sink look.
void WholePageThenLongAfter(PrinterSink& sink, HandClock& clock) {
  sink.clock = clock.Fn();
  sink.stallLimitMs = 200;
  for (char c : Page) printer_sink::Print(sink, static_cast<uint8_t>(c));
  ASSERT_TRUE(UntilAllWritten(sink, 5000));
  clock.ms += 50 * sink.stallLimitMs;
  printer_sink::Pump(sink);
}

TEST_F(PrinterSinkTest, ACommandStillAtWorkOnAWholeJobIsNotTimedOut) {
  const std::string out = (dir.path() / "jobs.txt").string();
  const std::string go = (dir.path() / "go").string();
  ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
  const int goFd = open(go.c_str(), O_RDWR | O_NONBLOCK);  // held open so the command's read waits
  ASSERT_GE(goFd, 0);
  // Reads the whole page at once, then takes its time before it is done.
  const std::string slow = Script(dir, "slow.sh", "cat > \"$1\"\nread go < \"$2\"\n");
  HandClock clock;
  PrinterSink sink = CommandSink({slow, out, go});
  ASSERT_NO_FATAL_FAILURE(WholePageThenLongAfter(sink, clock));
  EXPECT_FALSE(sink.failed) << "a command at work on a whole job was timed out";
  EXPECT_EQ(printer_sink::Status(sink), prn::StatusBusy);
  ASSERT_EQ(write(goFd, "\n", 1), 1);  // now it is done
  EXPECT_EQ(Name(Settle(sink, 5000)), Name(Outcome::Printed));
  EXPECT_EQ(dir.Read("jobs.txt"), Page);
  close(goFd);
}

// Processes still there (zombies aside) in this process group.
std::vector<pid_t> Alive(pid_t group) {
  std::vector<pid_t> found;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    std::ifstream in(e.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat)) continue;
    // pid (comm) state ppid pgrp ...: comm may hold blanks, so read after its ')'.
    std::istringstream rest(stat.substr(stat.rfind(')') + 1));
    char state = 0;
    pid_t parent = 0, pgrp = 0;
    rest >> state >> parent >> pgrp;
    if (pgrp == group && state != 'Z') found.push_back(std::stoi(e.path().filename().string()));
  }
  return found;
}

// A command that read its whole job and waits for a child of its own: still
// printing, with no time-out; given up, it ends with everything it started.
TEST_F(PrinterSinkTest, AGivenUpCommandEndsWithEverythingItStarted) {
  const std::string childPid = (dir.path() / "child.pid").string();
  const std::string spooler = Script(dir, "spooler.sh", "sleep 100 &\necho $! > \"$1\"\ncat >/dev/null\nwait\n");
  HandClock clock;
  PrinterSink sink = CommandSink({spooler, childPid});
  ASSERT_NO_FATAL_FAILURE(WholePageThenLongAfter(sink, clock));
  EXPECT_FALSE(sink.failed) << "a slow spooler is no fault";
  EXPECT_EQ(printer_sink::Status(sink), prn::StatusBusy);
  ASSERT_GT(sink.pid, 0);
  const pid_t group = getpgid(sink.pid);
  EXPECT_NE(group, getpgrp()) << "the command has a process group of its own";
  std::string written;
  for (int i = 0; i < 500 && (written = dir.Read("child.pid")).empty(); ++i) usleep(10000);
  ASSERT_FALSE(written.empty()) << "the command never started its child";
  const pid_t child = std::stoi(written);
  EXPECT_EQ(getpgid(child), group) << "its child is in it";
  printer_sink::Cancel(sink);
  EXPECT_EQ(sink.pid, -1);
  // The kill is immediate, but a dying process takes a moment to be gone.
  std::vector<pid_t> left;
  for (int i = 0; i < 100 && !(left = Alive(group)).empty(); ++i) usleep(10000);
  EXPECT_TRUE(left.empty()) << left.size() << " processes of the command left, the first " << left[0];
  for (pid_t p : left) kill(p, SIGKILL);  // nothing left behind by the test either
}

TEST_F(PrinterSinkTest, ACommandThatNeverReadsFailsWhenItEnds) {
  PrinterSink sink = CommandSink({"sleep", "1"});
  EXPECT_EQ(Name(PrintJob(sink, Page)), Name(Outcome::Failed)) << "it exited 0 but left the page unread";
}

TEST_F(PrinterSinkTest, APortThatTakesNothingTimesOut) {
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // there, but never reads
  ASSERT_GE(reader, 0);
  PrinterSink sink = FileSink(fifo);
  sink.stallLimitMs = 300;
  const std::string big(200000, 'x');
  for (char c : big + "\f") printer_sink::Print(sink, static_cast<uint8_t>(c));
  EXPECT_EQ(Name(Settle(sink, 3000)), Name(Outcome::Failed));
  EXPECT_TRUE(prn::Failing(printer_sink::Status(sink)));
  close(reader);
}

TEST_F(PrinterSinkTest, ARetryRunsTheWholeJobOnAFreshCommand) {
  const std::string out = (dir.path() / "jobs.txt").string();
  // Fails on its first run, after reading part of the page; prints after that.
  const std::string flaky = Script(dir, "flaky.sh",
                                   "if [ ! -e \"$1.tried\" ]; then : > \"$1.tried\"; head -c 3 >/dev/null; exit 1; fi\n"
                                   "cat >> \"$1\"\n");
  PrinterSink sink = CommandSink({flaky, out});
  EXPECT_EQ(Name(PrintJob(sink, Page)), Name(Outcome::Failed));
  EXPECT_TRUE(prn::Failing(printer_sink::Status(sink)));
  EXPECT_TRUE(prn::Failing(printer_sink::Print(sink, 'z'))) << "nothing new is taken before the retry";
  printer_sink::Retry(sink);
  EXPECT_EQ(Name(Settle(sink, 5000)), Name(Outcome::Printed));
  EXPECT_EQ(dir.Read("jobs.txt"), Page) << "the page once, from its start";
}

TEST_F(PrinterSinkTest, EachJobIsOneRunOfTheCommand) {
  const std::string out = (dir.path() / "jobs.txt").string();
  const std::string job = Script(dir, "job.sh", "printf '<' >> \"$1\"\ncat >> \"$1\"\nprintf '>' >> \"$1\"\n");
  PrinterSink sink = CommandSink({job, out});
  EXPECT_EQ(Name(PrintJob(sink, "first\f")), Name(Outcome::Printed));
  EXPECT_EQ(Name(PrintJob(sink, "second\f")), Name(Outcome::Printed));
  for (char c : std::string("unfinished")) printer_sink::Print(sink, static_cast<uint8_t>(c));
  printer_sink::Close(sink);  // the last job still reaches the command
  EXPECT_EQ(dir.Read("jobs.txt"), "<first\f><second\f><unfinished>");
}

TEST_F(PrinterSinkTest, AGivenUpJobIsNotPrintedAndItsEjectRunsNothing) {
  const std::string out = (dir.path() / "jobs.txt").string();
  const std::string job = Script(dir, "job.sh", "printf '<' >> \"$1\"\ncat >> \"$1\"\nprintf '>' >> \"$1\"\n");
  PrinterSink sink = CommandSink({job, out});
  for (char c : std::string("half a li")) printer_sink::Print(sink, static_cast<uint8_t>(c));
  printer_sink::Cancel(sink);
  EXPECT_EQ(Name(PrintJob(sink, "\f")), Name(Outcome::Printed));
  EXPECT_EQ(Name(PrintJob(sink, "next\f")), Name(Outcome::Printed));
  printer_sink::Close(sink);
  EXPECT_EQ(dir.Read("jobs.txt"), "<next\f>");
}

TEST_F(PrinterSinkTest, AFileGetsEachJobOnceAfterARetry) {
  TempDir dir;
  dir.Write("earlier.txt", "");
  auto path = dir.path() / "out" / "printer.txt";
  PrinterSink sink = FileSink(path.string());
  EXPECT_TRUE(prn::Failing(printer_sink::Status(sink))) << "its directory is missing";
  printer_sink::Print(sink, 'a');
  EXPECT_TRUE(prn::Failing(printer_sink::Print(sink, 'b')));
  std::filesystem::create_directories(path.parent_path());
  dir.Write("out/printer.txt", "earlier job\f");
  printer_sink::Retry(sink);
  EXPECT_EQ(Name(PrintJob(sink, "bc\f")), Name(Outcome::Printed));
  printer_sink::Close(sink);
  EXPECT_EQ(dir.Read("out/printer.txt"), "earlier job\fabc\f") << "appended, each byte once, in order";
}

TEST_F(PrinterSinkTest, InitGivesUpAFailedJob) {
  auto path = dir.path() / "out" / "printer.txt";
  PrinterSink sink = FileSink(path.string());
  printer_sink::Print(sink, 'z');
  EXPECT_TRUE(sink.failed);
  std::filesystem::create_directories(path.parent_path());
  EXPECT_EQ(printer_sink::Init(sink), printer_sink::Ready);
  EXPECT_EQ(Name(PrintJob(sink, "new\f")), Name(Outcome::Printed));
  printer_sink::Close(sink);
  EXPECT_EQ(dir.Read("out/printer.txt"), "new\f");
}

}  // namespace
