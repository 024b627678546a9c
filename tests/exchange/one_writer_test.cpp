// One writer per book, with real processes: the program open in one start
// directory keeps out every writer started in another; a lock that cannot be
// taken stops a writer before it writes; a second user meets the first
// user's lock; a book nobody may write opens, but saves nothing.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "exchange/command_fixture.h"
#include "exchange/program_run.h"
#include "platform/dos.h"
#include "shell/shell.h"
#include "support/book_holder.h"
#include "support/key_names.h"
#include "support/module_state.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t SecondUser = 65534;  // nobody
constexpr int GapMs = 2500;          // past every pause of a dialog

void BecomeSecondUser() {
  if (setgroups(0, nullptr) != 0 || setresgid(SecondUser, SecondUser, SecondUser) != 0 ||
      setresuid(SecondUser, SecondUser, SecondUser) != 0)
    _exit(120);
}

// Screen text with its line ends and runs of blanks as one blank each, so a
// message wrapped over rows reads as one.
std::string Words(const std::string& screen) {
  std::string words;
  for (char c : screen) {
    if (c == '\n') c = ' ';
    if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
  }
  return words;
}

class OneWriterTest : public CommandTest {
 protected:
  OneWriterTest() {
    PutSmallBook();
    Install();
    // The installer copies the configuration into the install directory, so
    // the program starts in either.
    root.Write("C/CALVORNA/CALVORNA.CFG", root.Read("C/CALVORNA.CFG"));
    recipe = root.Write("lemonade.cook", "---\ntitle: Lemonade\n---\nSqueeze @lemons{6}.\n").string();
    fs::permissions(scratch.path(), fs::perms::all);
  }

  // The built programs, copied where the second user may run them: a build
  // tree under a home directory of mode 0700 is out of that user's reach.
  std::string ProgramCopy() {
    const fs::path bin = scratch.path() / "bin";
    if (!fs::exists(bin)) {
      const fs::path built = fs::path(CVN_CALVORNA_EXE).parent_path();
      fs::create_directory(bin);
      for (const char* name : {"calvorna", "calvorna-exchange"})
        fs::copy_file(built / name, bin / name, fs::copy_options::overwrite_existing);
      fs::permissions(bin, fs::perms::all);
    }
    return (bin / "calvorna").string();
  }

  std::string Dir(const std::string& relative) const { return (root.path() / relative).string(); }
  std::string LockIn(const std::string& relative) const { return Dir(relative) + "/.calvorna-lock"; }
  std::string Book() const { return BookFile("RECIPE.INX") + BookFile("RECIPE1.DAT") + BookFile("MENU.DAT"); }

  // The built program, in `dir`, with C: mapped to the installation's drive;
  // `before` runs in the child before it starts the program.
  CommandResult Exec(std::vector<std::string> args, const std::string& dir,
                     const std::function<void()>& before = [] {}) {
    args.push_back("--drive");
    args.push_back("C=" + Home());
    ProgramStart start;
    start.exe = ProgramCopy();
    start.home = Home();
    start.outputDir = scratch.path().string();
    start.inChild = before;
    const ProgramRun run = RunProgram(args, dir, start);
    EXPECT_FALSE(run.timedOut) << "the program did not end";
    return CommandResult{run.code, run.out, run.err};
  }

  // Starts the full-screen program in host directory `dir` in a child and
  // keeps it open at its first key wait until Close(). True when it got the
  // book (no notice in its way).
  bool OpenProgram(const std::string& dir, const std::function<void()>& before = [] {}) {
    program = fork();
    if (program == 0) {
      before();
      StartIn(dir);
      host.onWaitKey = [this] {
        const std::string screen = Dump();
        const bool notice = screen.find("ALREADY OPEN") != std::string::npos ||
                            screen.find("CANNOT LOCK") != std::string::npos;
        ready.Send(notice ? "N" : "T");
        go.Receive();
        _exit(0);
      };
      Run([] { RunCalvorna(); });
      _exit(3);
    }
    return ready.Receive() == 'T';
  }
  void Close() {
    go.Send("G");
    int status = 0;
    waitpid(program, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }

  // A fresh start of the program in this process, in host directory `dir`.
  void StartIn(const std::string& dir) {
    ResetEveryModule();
    host = HeadlessHost{};
    InstallHost(&host);
    dos::ResetDrives();
    dos::MountDrive('C', Home());
    dos::SetStartDirectory(dir);
  }
  // Runs the program here until it ends; the first notice it shows.
  std::string RunProgramHere(const std::string& dir, int& status) {
    StartIn(dir);
    std::string notice;
    host.onWaitKey = [&] {
      if (notice.find("CALVORNA KITCHEN") == std::string::npos) notice = Dump();
    };
    host.PressAfter(GapMs, Enter);
    status = -1;
    EXPECT_TRUE(Run([&] { status = RunCalvorna(); })) << "it did not end by itself:\n" << Dump();
    return notice;
  }

  // Both users may write the book: it is shared between them.
  void ShareTheBook() {
    fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    for (const char* dir : {"C", "C/CALVORNA"}) fs::permissions(root.path() / dir, fs::perms::all);
    for (const auto& e : fs::directory_iterator(root.path() / "C/CALVORNA"))
      fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
  }

  TempDir scratch;
  std::string recipe;
  pid_t program = -1;
  Channel ready, go;
};

TEST_F(OneWriterTest, TheProgramOpenInOneStartDirectoryKeepsOutWritersStartedInTheOther) {
  struct Case {
    const char* programIn;
    const char* writerIn;
  };
  for (const Case& c : {Case{"C", "C/CALVORNA"}, Case{"C/CALVORNA", "C"}}) {
    SCOPED_TRACE(std::string("program in ") + c.programIn + ", writer in " + c.writerIn);
    const std::string before = Book();
    ASSERT_TRUE(OpenProgram(Dir(c.programIn)));

    CommandResult import = Exec({"import", recipe}, Dir(c.writerIn));
    EXPECT_EQ(import.code, 1) << import.out << import.err;
    EXPECT_NE(import.err.find("the recipe book is open in another program (process " + std::to_string(program)),
              std::string::npos)
        << import.err;
    EXPECT_EQ(import.out, "");

    int status = 0;
    const std::string notice = RunProgramHere(Dir(c.writerIn), status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(notice.find("CALVORNA KITCHEN IS ALREADY OPEN"), std::string::npos) << notice;
    EXPECT_NE(notice.find("in use by process " + std::to_string(program)), std::string::npos) << notice;
    EXPECT_TRUE(Book() == before) << "a second writer changed the book";
    Close();
  }
  // With the program gone the same import stores its recipe.
  CommandResult import = Exec({"import", recipe}, Dir("C/CALVORNA"));
  EXPECT_EQ(import.code, 0) << import.err;
  EXPECT_NE(BookFile("RECIPE.INX").find("LEMONADE"), std::string::npos);
}

TEST_F(OneWriterTest, AWriterThatCannotTakeTheLockSaysWhyAndWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(const std::string& lock)> make;  // spoils the book directory's lock file
    const char* preload;                                 // a library the program runs with
    const char* reason;                                  // in the command's message
  };
  const std::vector<Case> cases = {
      {"a directory", [](const std::string& lock) { fs::create_directory(lock); }, nullptr, "is a directory"},
      {"a dangling symbolic link", [](const std::string& lock) { fs::create_symlink("gone", lock); }, nullptr,
       "symbolic link"},
      {"on a file system that keeps no locks", [](const std::string&) {}, CVN_NO_LOCKS_LIB, "keeps no locks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string lock = LockIn("C/CALVORNA");
    c.make(lock);
    const std::string before = Book();
    for (const char* start : {"C", "C/CALVORNA"}) {
      SCOPED_TRACE(start);
      CommandResult import = Exec({"import", recipe}, Dir(start), [&] {
        if (!c.preload) return;
        setenv("LD_PRELOAD", c.preload, 1);
        // A sanitizer build refuses a preload that comes before its runtime.
        const char* asan = getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
      });
      EXPECT_EQ(import.code, 1) << import.out << import.err;
      EXPECT_EQ(import.err.rfind("calvorna import: cannot lock the book: ", 0), 0u) << import.err;
      EXPECT_NE(import.err.find(c.reason), std::string::npos) << import.err;
      EXPECT_NE(import.err.find("nothing written"), std::string::npos) << import.err;
      EXPECT_EQ(import.out, "");
      EXPECT_TRUE(Book() == before) << "the import wrote without a lock";
      if (c.preload) continue;  // the full-screen program runs in this process
      int status = 0;
      const std::string notice = RunProgramHere(Dir(start), status);
      EXPECT_EQ(status, 1);
      EXPECT_NE(notice.find("CALVORNA KITCHEN CANNOT LOCK THE BOOK"), std::string::npos) << notice;
      EXPECT_NE(Words(notice).find(c.reason), std::string::npos) << notice;
      EXPECT_TRUE(Book() == before);
    }
    std::error_code ec;
    fs::remove(lock, ec);
  }
}

TEST_F(OneWriterTest, ASecondUserMeetsTheFirstUsersLock) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a second user";
  ShareTheBook();
  const std::string before = Book();
  // The first user's program, under the usual umask.
  ASSERT_TRUE(OpenProgram(Dir("C/CALVORNA"), [] { umask(022); }));
  struct stat st {};
  EXPECT_EQ(stat(LockIn("C/CALVORNA").c_str(), &st), 0) << "no lock in the book's directory";
  EXPECT_EQ(st.st_mode & 0777, 0666u) << "the book's other users cannot lock it";

  CommandResult import = Exec({"import", recipe}, Dir("C/CALVORNA"), BecomeSecondUser);
  EXPECT_EQ(import.code, 1) << import.out << import.err;
  EXPECT_NE(import.err.find("the recipe book is open in another program (process " + std::to_string(program)),
            std::string::npos)
      << import.err;
  EXPECT_TRUE(Book() == before) << "the second user wrote under the first one's program";
  Close();
}

TEST_F(OneWriterTest, AnotherUsersLockFileThatCannotBeOpenedStopsTheWriter) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a second user";
  ShareTheBook();
  const std::string lock = LockIn("C/CALVORNA");
  root.Write("C/CALVORNA/.calvorna-lock", "");
  fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);  // 0644, as an earlier version left it
  const std::string before = Book();
  CommandResult import = Exec({"import", recipe}, Dir("C/CALVORNA"), BecomeSecondUser);
  EXPECT_EQ(import.code, 1) << import.out << import.err;
  EXPECT_EQ(import.err.rfind("calvorna import: cannot lock the book: ", 0), 0u) << import.err;
  EXPECT_NE(import.err.find(lock), std::string::npos) << import.err;
  EXPECT_NE(import.err.find("Permission denied"), std::string::npos) << import.err;
  EXPECT_TRUE(Book() == before) << "the import wrote without a lock";
}

TEST_F(OneWriterTest, ABookNobodyMayWriteOpensButItsSavesAreRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a second user";
  // The second user may read the book but not write its directory.
  ShareTheBook();
  for (const auto& e : fs::directory_iterator(root.path() / "C/CALVORNA"))
    fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
  fs::permissions(root.path() / "C/CALVORNA", fs::perms::owner_all | fs::perms::group_read |
                                                  fs::perms::group_exec | fs::perms::others_read |
                                                  fs::perms::others_exec);
  const std::string before = Book();
  Channel seen;
  const pid_t child = fork();
  if (child == 0) {
    BecomeSecondUser();
    StartIn(Dir("C/CALVORNA"));
    std::string shown;
    host.onWaitKey = [&] {
      const std::string screen = Dump();
      if (screen.find("NOT saved") != std::string::npos && shown.find(screen) == std::string::npos)
        shown += screen;
    };
    auto press = [&](std::initializer_list<KeyCode> keys) {
      for (const KeyCode& k : keys) host.PressAfter(GapMs, k);
    };
    press({Enter});                                      // the RECIPES tile
    press({Down, Enter});                                // LOAD A RECIPE
    press({Down, Down, PlainKey(' '), Enter, Enter});    // by title, the first one
    press({Down, Enter, PlainKey('X'), Enter});          // RENAME RECIPE
    press({Up, Up, Up, Up, Enter});                      // SAVE CHANGES
    host.PressAfter(4 * GapMs, Esc);
    press({Esc, PlainKey('n'), Esc, PlainKey('y')});
    Run([] { RunCalvorna(); });
    seen.Send(shown + "\n[ended]\n");
    _exit(0);
  }
  const std::string shown = seen.ReceiveAll();
  waitpid(child, nullptr, 0);
  EXPECT_NE(shown.find("read-only"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("ERROR writing"), std::string::npos) << "the save was attempted:\n" << shown;
  EXPECT_TRUE(Book() == before);
  EXPECT_FALSE(fs::exists(LockIn("C/CALVORNA")));
}

// The grocery list creates a missing MENU.DAT, a write of its own: never
// under an open program, which creates it itself.
TEST_F(OneWriterTest, TheGroceryListCreatesNoMealPlanWhileTheProgramHasTheBook) {
  fs::remove(root.path() / "C/CALVORNA/MENU.DAT");
  ASSERT_TRUE(OpenProgram(Dir("C/CALVORNA")));
  fs::remove(root.path() / "C/CALVORNA/MENU.DAT");  // the program's own start made one
  CommandResult list = Exec({"grocery", "--from", "1", "--days", "1"}, Dir("C"));
  EXPECT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("Calvorna Kitchen Grocery List"), std::string::npos) << list.out;
  EXPECT_FALSE(fs::exists(root.path() / "C/CALVORNA/MENU.DAT")) << "written under the open program";
  Close();
  list = Exec({"grocery", "--from", "1", "--days", "1"}, Dir("C"));
  EXPECT_EQ(list.code, 0) << list.err;
  EXPECT_TRUE(fs::exists(root.path() / "C/CALVORNA/MENU.DAT"));
}

}  // namespace
