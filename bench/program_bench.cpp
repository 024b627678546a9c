// The built calvorna in an 80x25 pseudo-terminal: CPU used while idle at the
// title screen, bytes written for one Right key (a tile move), for one Down
// key on the Disk options bar and for a full repaint, and the time from start
// to the first full screen. Run by hand; not a test.
// The program is found next to this one's parent directory, or at $CVN_CALVORNA.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::string ProgramPath() {
  if (const char* p = std::getenv("CVN_CALVORNA"); p && *p) return p;
  return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "calvorna").string();
}

// A home with the 259-byte configuration: printer 0, no install directory, drives C and C.
fs::path MakeHome() {
  char pattern[] = "/tmp/calvorna-bench-XXXXXX";
  fs::path home = mkdtemp(pattern);
  std::string config(259, '\0');
  config[257] = 'C';
  config[258] = 'C';
  std::ofstream(home / "CALVORNA.CFG", std::ios::binary) << config;
  return home;
}

struct Child {
  pid_t pid = -1;
  int master = -1;
};

Child Launch(const std::string& program, const fs::path& home) {
  winsize ws{25, 80, 0, 0};
  Child c;
  c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    if (chdir(home.c_str()) != 0) _exit(126);
    setenv("HOME", home.c_str(), 1);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    std::string printer = (home / "printer.txt").string();
    execl(program.c_str(), program.c_str(), "--printer", printer.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return c;
}

// Reads until the output holds marker; false on time-out or end of output.
bool ReadUntil(int fd, const std::string& marker, std::string& seen, int timeoutMs) {
  auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (seen.find(marker) == std::string::npos) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) return false;
    char buf[8192];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// Counts what arrives until the output has been quiet for quietMs.
size_t ReadUntilQuiet(int fd, int quietMs) {
  size_t total = 0;
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, quietMs) > 0) {
    char buf[8192];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    total += static_cast<size_t>(n);
  }
  return total;
}

// User plus system CPU time of a running process, in milliseconds.
double CpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream rest(text.substr(text.rfind(')') + 2));  // fields after the name
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Send(int fd, const char* bytes) {
  ssize_t ignored = write(fd, bytes, std::char_traits<char>::length(bytes));
  (void)ignored;
}

void Resize(int fd, unsigned short cols) {
  winsize ws{25, cols, 0, 0};
  ioctl(fd, TIOCSWINSZ, &ws);  // the program gets SIGWINCH and repaints in full
}

void ProgramInPty(benchmark::State& state) {
  const std::string program = ProgramPath();
  for (auto _ : state) {
    fs::path home = MakeHome();
    auto started = Clock::now();
    Child c = Launch(program, home);
    std::string first;
    if (!ReadUntil(c.master, " to quit.", first, 5000)) {
      state.SkipWithError("the title screen never appeared");
      kill(c.pid, SIGTERM);
      waitpid(c.pid, nullptr, 0);
      fs::remove_all(home);
      break;
    }
    double startMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    size_t firstBytes = first.size() + ReadUntilQuiet(c.master, 200);

    double cpuBefore = CpuMs(c.pid);
    auto idleStart = Clock::now();
    size_t idleBytes = ReadUntilQuiet(c.master, 5000);  // nothing should come in these 5 s
    std::this_thread::sleep_until(idleStart + std::chrono::seconds(5));
    double idleCpu = CpuMs(c.pid) - cpuBefore;

    Send(c.master, "\x1b[C");
    size_t rightBytes = ReadUntilQuiet(c.master, 300);
    Resize(c.master, 81);
    size_t repaintBytes = ReadUntilQuiet(c.master, 300);
    Resize(c.master, 80);
    ReadUntilQuiet(c.master, 300);

    // Right, now on the Disk options tile; Enter; Down moves the option bar.
    Send(c.master, "\x1b[C\r");
    ReadUntilQuiet(c.master, 300);
    Send(c.master, "\x1b[B");
    size_t barBytes = ReadUntilQuiet(c.master, 300);
    Send(c.master, "\x1b");  // back to the title screen
    ReadUntilQuiet(c.master, 300);

    // A lone Esc: how long until the program answers (its first byte, the
    // beep's bell) and until the quit question shows (after the 25 ms beep).
    auto escSent = Clock::now();
    Send(c.master, "\x1b");
    std::string question;
    bool answered = ReadUntil(c.master, "\a", question, 2000);
    double answerMs = std::chrono::duration<double, std::milli>(Clock::now() - escSent).count();
    bool asked = ReadUntil(c.master, "quit? Y/", question, 2000);
    double escMs = std::chrono::duration<double, std::milli>(Clock::now() - escSent).count();
    ReadUntilQuiet(c.master, 100);
    Send(c.master, "\x1b");
    rusage usage{};
    int status = 0;
    wait4(c.pid, &status, 0, &usage);
    close(c.master);
    fs::remove_all(home);

    state.counters["start_to_title_ms"] = startMs;
    state.counters["first_screen_bytes"] = static_cast<double>(firstBytes);
    state.counters["idle_cpu_ms"] = idleCpu;
    state.counters["idle_bytes"] = static_cast<double>(idleBytes);
    state.counters["right_key_bytes"] = static_cast<double>(rightBytes);
    state.counters["full_repaint_bytes"] = static_cast<double>(repaintBytes);
    state.counters["option_bar_bytes"] = static_cast<double>(barBytes);
    state.counters["esc_to_answer_ms"] = answered ? answerMs : -1;
    state.counters["esc_to_question_ms"] = asked ? escMs : -1;
    state.counters["exit_status"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    state.counters["whole_run_cpu_ms"] =
        (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  }
}

}  // namespace

BENCHMARK(ProgramInPty)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
