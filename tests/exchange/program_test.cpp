// The commands as a cook's script runs them: the built program, no terminal
// (standard input from /dev/null, output into files).
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "exchange/command_fixture.h"
#include "exchange/json_record.h"
#include "exchange/program_run.h"
#include "support/rig.h"
#include "support/vt_screen.h"

namespace fs = std::filesystem;

namespace {

// Adds real runs of the built program to CommandTest. The output files go to `scratch`, so a run
// in the installation's directory leaves none there. `home` stays empty, which makes the run's
// directory HOME, unless a test gives the cook a home of its own.
class ProgramTest : public CommandTest {
 protected:
  // Runs the program in `dir` with HOME there too (or in `home` when set),
  // and the installation record under HOME.
  CommandResult Program(const std::vector<std::string>& args, const fs::path& dir) {
    ProgramStart start;
    start.home = home.empty() ? dir.string() : home.string();
    start.outputDir = scratch.path().string();
    return Caught(RunProgram(args, dir.string(), start));
  }
  // A timeout fails the test without ending it: the result still goes back, with code -1 and
  // whatever output there was, so the checks that follow can show how far the program came.
  static CommandResult Caught(const ProgramRun& run) {
    EXPECT_FALSE(run.timedOut) << "the program did not end";
    return CommandResult{run.code, run.out, run.err};
  }
  // The starter book of the program disk, installed as the installer does.
  fs::path InstallStarterBook() {
    Install();
    // Copied after Install(), so that the disk's files win over those of the same names. The path
    // returned is what the tests name as drive C:, one level above CALVORNA.
    for (const char* name : {"RECIPE.INX", "RECIPE1.DAT", "RECIPE2.DAT", "RECIPE3.DAT"})
      fs::copy_file(fs::path(CVN_PROGRAM_DISK) / name, root.path() / "C/CALVORNA" / name,
                    fs::copy_options::overwrite_existing);
    return root.path() / "C";
  }
  TempDir scratch;
  fs::path home;
};

TEST_F(ProgramTest, HelpListsEveryCommandOfTheTable) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"help"}, {"--help"}}) {
    CommandResult r = Program(args, root.path());
    EXPECT_EQ(r.code, 0) << args[0];
    // Walks the same table the commands are listed in, so a command added there without a line in
    // the help fails here. The space after the name keeps a longer name that begins alike from
    // passing for it.
    for (int i = 0; i < SubCommandCount; ++i)
      EXPECT_NE(r.out.find(std::string("  calvorna ") + SubCommands[i].name + " "), std::string::npos)
          << args[0] << " lacks " << SubCommands[i].name;
  }
  EXPECT_NE(Program({"--help"}, root.path()).out.find("--drive X=DIR"), std::string::npos);
  CommandResult one = Program({"help", "grocery"}, root.path());
  EXPECT_EQ(one.code, 0);
  // rfind with position 0 can match at the very start alone, so this asks whether the text begins
  // so. The tests below use it the same way.
  EXPECT_EQ(one.out.rfind("Usage: calvorna grocery --from DAY [--days N] [--format text|md|json]\n", 0), 0u);
  EXPECT_EQ(Program({"help", "cook"}, root.path()).code, 2);
}

TEST_F(ProgramTest, ListsTheStarterBookWithoutATerminal) {
  const fs::path dir = InstallStarterBook();
  CommandResult r = Program({"list", "--tsv", "--drive", "C=" + dir.string()}, dir);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("1\tBREAKFAST\tBUTTERMILK PANCAKES\t4\n", 0), 0u) << r.out;
  // One line for each of the 25 recipes. With the first recipe at the very start of the output,
  // this leaves no room for a heading line.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 25);
}

TEST_F(ProgramTest, TheGroceryListReadsTheSavedPlan) {
  PutSmallBook();
  // The first index counts from 0, so Entries[1] is the day asked for with --from 2. The program
  // is another process and can learn of this entry only from what is on disk, which is why it is
  // set before Install(). One day from the 2nd gives "March 2 through 2".
  plan.Entries[1][0] = MealEntry{1, 2};
  const fs::path dir = root.path() / "C";
  Install();
  CommandResult r = Program({"grocery", "--from", "2", "--days", "1", "--drive", "C=" + dir.string()}, dir);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("      March 2 through 2 of 1993\n\n         4    N/A       EGGS\n"), std::string::npos)
      << r.out;
}

TEST_F(ProgramTest, ExitStatusTwoForAUsageErrorOneForAMissingBook) {
  const fs::path dir = InstallStarterBook();
  EXPECT_EQ(Program({"list", "--bogus", "--drive", "C=" + dir.string()}, dir).code, 2);
  EXPECT_EQ(Program({"export", "--format", "doc", "--drive", "C=" + dir.string()}, dir).code, 2);
  // The arguments are good this time and the drive has no installation, so the status is 1, not
  // the 2 of a command line that cannot be understood.
  CommandResult missing = Program({"list", "--drive", "C=" + scratch.path().string()}, scratch.path());
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err.rfind("calvorna list: no CALVORNA.CFG in ", 0), 0u) << missing.err;
}

// Our JSON of the starter book holds every index entry and record byte for
// byte as they lie in the program disk's files.
TEST_F(ProgramTest, JsonOfTheStarterBookHoldsItsEntriesAndRecordsExactly) {
  const fs::path dir = InstallStarterBook();
  const fs::path out = scratch.path() / "book.json";
  CommandResult r = Program({"export", "--format", "json", "--out", out.string(), "--drive", "C=" + dir.string()}, dir);
  ASSERT_EQ(r.code, 0) << r.err;
  BookJsonResult read = ReadBookJson(ReadFile(out), "book.json");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  // Stops the test here when recipes are lacking: the loop below checks just those that were read
  // and would pass on an empty list.
  ASSERT_EQ(read.recipes.size(), 25u);
  const std::string index = ReadFile(fs::path(CVN_PROGRAM_DISK) / "RECIPE.INX");
  const std::string data = ReadFile(fs::path(CVN_PROGRAM_DISK) / "RECIPE1.DAT");
  for (const BookRecipe& recipe : read.recipes) {
    // Each recipe goes from the JSON back into the bytes of its index entry and record, so a field
    // lost or altered on the way shows as a difference.
    std::string entry(RecipeIndexEntrySize, '\0'), record(RecipeRecordSize, '\0');
    EncodeRecipeIndexEntry(recipe.entry, reinterpret_cast<uint8_t*>(entry.data()));
    EncodeRecipeRecord(recipe.record, reinterpret_cast<uint8_t*>(record.data()));
    // Slots count from 1 and the index has two bytes before its first entry: slot 1 starts at byte
    // 2, slot 3 at 2 + 2 * RecipeIndexEntrySize. The data file has nothing in front, so its slot 1
    // starts at 0. Only RECIPE1.DAT is compared, so all the recipes have to lie in it.
    EXPECT_EQ(entry, index.substr(2 + RecipeIndexEntrySize * (recipe.slot - 1), RecipeIndexEntrySize)) << recipe.slot;
    EXPECT_EQ(record, data.substr(static_cast<size_t>(RecipeRecordSize) * (recipe.slot - 1), RecipeRecordSize))
        << recipe.slot;
  }
}

TEST_F(ProgramTest, TheBooksOptionsMayComeBeforeTheCommand) {
  const fs::path dir = InstallStarterBook();
  const std::string drive = "C=" + dir.string();
  // The usual order gives the output to compare with. These runs start in `scratch`, which has no
  // installation, so the book is found through the options alone.
  const CommandResult after = Program({"list", "--tsv", "--drive", drive}, scratch.path());
  ASSERT_EQ(after.code, 0) << after.err;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--drive", drive, "list", "--tsv"},
                                               {"--drive=" + drive, "list", "--tsv"},
                                               {"--dir", dir.string(), "--drive", drive, "list", "--tsv"}}) {
    CommandResult before = Program(args, scratch.path());
    // args[2] is a label that differs for each form: "list", "--tsv" and "--drive" in turn.
    EXPECT_EQ(before.code, 0) << args[2] << ": " << before.err;
    EXPECT_EQ(before.err, "");
    EXPECT_EQ(before.out, after.out) << args[2];
  }
}

TEST_F(ProgramTest, VersionIsTheProgramsNameAndNumber) {
  CommandResult r = Program({"--version"}, root.path());
  EXPECT_EQ(r.code, 0);
  // CVN_VERSION is joined to the text by the compiler, so the build has to define it as a string
  // literal.
  EXPECT_EQ(r.out, "calvorna " CVN_VERSION "\n");
}

// A usage error is one line and where to read more, never the whole help.
TEST_F(ProgramTest, AUsageErrorIsOneLineAndWhereToReadMore) {
  const fs::path dir = InstallStarterBook();
  const std::string drive = "C=" + dir.string();
  // `err` is all of standard error. The name in front tells who refused: "calvorna:" before a
  // command is known, "calvorna list:" once it is, and then the hint names that command's own
  // help. A word after --drive is taken as a command, hence "no command cook", while after --mono
  // even `list` is an unexpected argument.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--bogus"}, "calvorna: unknown option --bogus\nTry 'calvorna --help'.\n"},
      {{"--dir"}, "calvorna: --dir wants a value\nTry 'calvorna --help'.\n"},
      {{"--dir", (scratch.path() / "gone").string()},
       "calvorna: --dir: no directory " + (scratch.path() / "gone").string() + "\nTry 'calvorna --help'.\n"},
      {{"--mono", "list"}, "calvorna: unexpected argument list\nTry 'calvorna --help'.\n"},
      {{"cook"}, "calvorna: no command cook\nTry 'calvorna --help'.\n"},
      {{"--drive", drive, "cook"}, "calvorna: no command cook\nTry 'calvorna --help'.\n"},
      {{"list", "--bogus", "--drive", drive}, "calvorna list: unknown option --bogus\nTry 'calvorna help list'.\n"},
      {{"help", "cook"}, "calvorna help: no command cook\nTry 'calvorna --help'.\n"},
      {{"--drive", drive, "help", "cook"}, "calvorna help: no command cook\nTry 'calvorna --help'.\n"},
      {{"help", "--drive"}, "calvorna help: --drive wants a value\nTry 'calvorna --help'.\n"},
  };
  for (const auto& c : cases) {
    CommandResult r = Program(c.args, dir);
    EXPECT_EQ(r.code, 2) << c.err;
    // Nothing on standard output, so a script that catches it does not take an error for a result.
    EXPECT_EQ(r.out, "") << c.err;
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(ProgramTest, ACommandBeforeAnySetupSaysToRunTheInstaller) {
  // `scratch` is both the directory and HOME here, and it holds neither a configuration nor an
  // installation record. The whole message is compared, as it has to name the directory and the
  // way out.
  CommandResult r = Program({"list"}, scratch.path());
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "calvorna list: no CALVORNA.CFG in " + scratch.path().string() +
                       " and no installation yet; run cvnsetup first\n");
}

TEST_F(ProgramTest, AnExportThatCannotWriteSaysWhy) {
  const fs::path dir = InstallStarterBook();
  // Two directories of this path are missing, `none` and `none/d`. The export has to give the
  // system's reason, taken from strerror here so that the C library's wording is not fixed in the
  // test, and must not make `none/d` on its way to failing.
  const fs::path out = scratch.path() / "none" / "d" / "x.md";
  CommandResult r = Program({"export", "--format", "md", "--out", out.string(), "--drive", "C=" + dir.string()}, dir);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "calvorna export: cannot write " + out.string() + ": " + std::strerror(ENOENT) + "\n");
  EXPECT_FALSE(fs::exists(out.parent_path()));
}

// Another cook's installation named with --dir: C: is this cook's home, so
// without a word the drive rules would open this cook's own book instead.
TEST_F(ProgramTest, ADirWhoseBookTheDrivesPutElsewhereIsSaidAndTheDriveNamed) {
  // Two books that the first title tells apart: theirs is the small one with PANCAKES, this cook's
  // is the starter book with BUTTERMILK PANCAKES.
  PutSmallBook();
  Install();
  const fs::path theirs = root.path() / "C";
  // --dir will name CALVORNA itself, so the configuration has to lie in that directory too for it
  // to count as an installation.
  fs::copy_file(theirs / "CALVORNA.CFG", theirs / "CALVORNA" / "CALVORNA.CFG");
  home = scratch.path() / "mine";
  fs::create_directories(home / "CALVORNA");
  fs::create_directories(home / ".config" / "calvorna");
  fs::copy_file(theirs / "CALVORNA.CFG", home / "CALVORNA" / "CALVORNA.CFG");
  for (const char* name : {"RECIPE.INX", "RECIPE1.DAT"})
    fs::copy_file(fs::path(CVN_PROGRAM_DISK) / name, home / "CALVORNA" / name);
  // The record that makes C: this cook's home. It lies under .config because the child's
  // XDG_CONFIG_HOME is empty. The stream is a temporary, closed at the end of this statement, so
  // the file is complete before the program starts.
  std::ofstream(home / ".config" / "calvorna" / "installation")
      << "install-dir=" << (home / "CALVORNA").string() << "\ndrive-C=" << home.string() << "\n";

  CommandResult r = Program({"list", "--tsv", "--dir", (theirs / "CALVORNA").string()}, scratch.path());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("1\tBREAKFAST\tBUTTERMILK PANCAKES\t4\n", 0), 0u) << r.out;  // this cook's own
  // The notice goes to standard error and the status stays 0: the list is still good output, just
  // of another book than --dir suggests.
  EXPECT_EQ(r.err, "calvorna list: " + (theirs / "CALVORNA").string() +
                       " holds an installation, but with these drives the book opened is " +
                       (home / "CALVORNA").string() + " (C:\\CALVORNA); give --drive C=" + theirs.string() +
                       " to open the one there\n");

  // With C: given as theirs, the drive and --dir point at the same book, so there is nothing to
  // say and the small book is listed.
  CommandResult named = Program({"list", "--tsv", "--dir", (theirs / "CALVORNA").string(), "--drive",
                                 "C=" + theirs.string()}, scratch.path());
  EXPECT_EQ(named.code, 0) << named.err;
  EXPECT_EQ(named.err, "");
  EXPECT_EQ(named.out.rfind("1\tBREAKFAST\tPANCAKES\t4\n", 0), 0u) << named.out;
}

// The program on a terminal of its own, its exit status and every byte it
// wrote there, standard error included.
struct TerminalRun {
  // Stays -1 when no child could be started or a signal ended it.
  int code = -1;
  VtScreen screen;  // as it stood when the key was typed
  std::string bytes;
};

// Reads the terminal into `bytes` until `until` says so or the program ends.
bool ReadTerminal(int master, std::string& bytes, const std::function<bool()>& until) {
  while (!until()) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) return false;  // nothing for 10 s: the program hangs
    char buf[4096];
    const ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return false;  // the program has gone
    bytes.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// Rows count from 1, as on the screen. A character outside ASCII becomes one '?', so the text
// keeps one byte to a cell and line graphics do not disturb a search.
std::string VtRow(const VtScreen& vt, int row) {
  std::string text;
  for (const VtCell& cell : vt.cells[row - 1]) text += cell.ch < 0x80 ? static_cast<char>(cell.ch) : '?';
  return text;
}

// Starts the program in `dir`, types `key` once `shows` appears on the screen.
TerminalRun RunOnTerminal(const fs::path& dir, const std::string& shows, const std::string& key) {
  TerminalRun run;
  winsize ws{25, 80, 0, 0};
  int master = -1;
  // The child gets the new terminal as its standard input, output and error, so all it writes
  // arrives at `master` in one stream.
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    // 126 tells a directory that could not be entered from 127, a program that could not be
    // started. _exit leaves out the exit handlers the child inherited from the test program.
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("TERM", "xterm", 1);
    execl(CVN_CALVORNA_EXE, CVN_CALVORNA_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return run;
  // How much of `bytes` the screen has had. When 100 bytes have grown to 140, just the last 40 are
  // fed; feeding them all again would draw the screen twice.
  size_t fed = 0;
  const bool shown = ReadTerminal(master, run.bytes, [&] {
    Feed(run.screen, std::string_view(run.bytes).substr(fed));
    fed = run.bytes.size();
    for (int row = 1; row <= 25; ++row)
      if (VtRow(run.screen, row).find(shows) != std::string::npos) return true;
    return false;
  });
  // After the key the rest is read up to the program's end, so it cannot block on a full terminal
  // and its last words are in `bytes`. The screen gets none of it and keeps what stood when the
  // key was typed.
  if (shown && write(master, key.data(), key.size()) == ssize_t(key.size()))
    ReadTerminal(master, run.bytes, [] { return false; });
  // Closed before the wait: this hangs up the terminal, which by default ends a child that is
  // still running, so waitpid does not wait for it forever.
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST_F(ProgramTest, TheMissingConfigurationScreenEndsWithStatusOneAndOneLineWhy) {
  TerminalRun run = RunOnTerminal(scratch.path(), "ERROR LOADING CALVORNA KITCHEN", "x");
  EXPECT_NE(VtRow(run.screen, 8).find("ERROR locating \"CALVORNA.CFG\", check disk or run CVNSETUP..."),
            std::string::npos)
      << VtRow(run.screen, 8);
  EXPECT_EQ(run.code, 1);
  // The line comes once the terminal is itself again, so it stays readable.
  const std::string leave = "\x1b[?1049l";
  // The sequence leaves the alternate screen. The last one counts, as what follows it stays in
  // view on the ordinary screen. The line ends in \r\n because the terminal puts the \r before a
  // newline.
  const size_t restored = run.bytes.rfind(leave);
  ASSERT_NE(restored, std::string::npos);
  EXPECT_EQ(run.bytes.substr(restored + leave.size()),
            "calvorna: no CALVORNA.CFG in " + scratch.path().string() +
                "; run cvnsetup first, or start where the installation is (--dir)\r\n");
}

// The commands run in calvorna-exchange, found beside the program or in its
// libexec directory; without it a command says what is missing.
TEST_F(ProgramTest, TheCommandsRunInTheirOwnProgramFoundBesideOrInLibexec) {
  // These places are searched as well, so a program installed there would be found and the first
  // half of the test could not fail as it has to.
  for (const char* dir : {"/usr/libexec/calvorna", "/usr/local/libexec/calvorna"})
    if (fs::exists(fs::path(dir) / "calvorna-exchange")) GTEST_SKIP() << "an installed calvorna-exchange in " << dir;
  const fs::path dir = InstallStarterBook();
  const fs::path bin = scratch.path() / "bin";
  fs::create_directories(bin);
  // The copy stands alone in `bin`, away from the build's own calvorna-exchange, because the
  // search starts from where the program itself lies.
  fs::copy_file(CVN_CALVORNA_EXE, bin / "calvorna");
  auto run = [&](const std::vector<std::string>& args) {
    ProgramStart start;
    start.exe = (bin / "calvorna").string();
    start.outputDir = scratch.path().string();
    return Caught(RunProgram(args, dir.string(), start));
  };
  // The message lists the places in the order searched: beside the program, then libexec/calvorna
  // next to `bin`. The check stops there, as what follows depends on the system.
  CommandResult alone = run({"list", "--tsv", "--drive", "C=" + dir.string()});
  EXPECT_EQ(alone.code, 1);
  EXPECT_EQ(alone.err.rfind("calvorna list: calvorna-exchange is not installed (looked in " + bin.string() + ", " +
                                (scratch.path() / "libexec" / "calvorna").string() + ", ",
                            0),
            0u)
      << alone.err;

  // The one thing changed is that the second program now lies in libexec. The same command then
  // works, so the place alone made the difference.
  fs::create_directories(scratch.path() / "libexec" / "calvorna");
  fs::copy_file(CVN_EXCHANGE_EXE, scratch.path() / "libexec" / "calvorna" / "calvorna-exchange");
  CommandResult found = run({"list", "--tsv", "--drive", "C=" + dir.string()});
  EXPECT_EQ(found.code, 0) << found.err;
  EXPECT_EQ(found.out.rfind("1\tBREAKFAST\tBUTTERMILK PANCAKES\t4\n", 0), 0u) << found.out;
  CommandResult help = run({"--help"});
  EXPECT_EQ(help.code, 0) << help.err;
  EXPECT_NE(help.out.find("--drive X=DIR"), std::string::npos);
  EXPECT_NE(help.out.find("  calvorna import "), std::string::npos) << help.out;
}

}  // namespace
