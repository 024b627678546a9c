/*
 * Drives the program's start on a temporary drive C:, from reading the configuration record to the
 * paths, drives and printer port it leaves in Program. The narrower cases call LoadConfiguration
 * and ApplyConfiguration directly, while the full runs queue their keys first and then call
 * RunCalvorna inside Run, since nobody is there to type once it waits. Results are read from the
 * global Program and Console state, the DOS current directory and the host files.
 */
#include "shell/startup.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/rig.h"

#include "book/book_config.h"
#include "common/program_state.h"
#include "platform/keyboard.h"
#include "shell/shell.h"
#include "shell_fixture.h"

namespace {

class StartupTest : public ShellTest {};

// The first keys are queued at once and 'x' arrives 500 ms later, when the box is already up. The
// discard therefore takes the early keys and spares the 'x', which must be the next event read
// afterwards. A start without configuration returns 1, a normal quit 0.
TEST_F(StartupTest, WithoutConfigurationTheProgramEndsAfterOneKeyAndLeavesIt) {
  Keys("typed ahead");  // discarded before the box shows
  host.PressAfter(500, PlainKey('x'));
  ASSERT_TRUE(Run([] { EXPECT_EQ(RunCalvorna(), 1); }));
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // that leaves the rest of the message open.
  EXPECT_EQ(Program.Failure.rfind("no CALVORNA.CFG in ", 0), 0u) << Program.Failure;
  EXPECT_EQ(host.bells, 1);
  ASSERT_TRUE(kbd::KeyPressed());
  EXPECT_EQ(kbd::ReadEvent(), KeyEvent(PlainKey('x')));
}

TEST_F(StartupTest, MissingConfigurationScreenLayout) {
  host.PressAfter(500, PlainKey('q'));
  ShowMissingConfiguration();
  EXPECT_EQ(host.bells, 1);
  // FindOnRow takes a row and gives back a column. Text, Fg and Bg take the column before the row,
  // so the title found at column 27 of row 6 is checked for colour at (27, 6).
  EXPECT_EQ(FindOnRow(6, "ERROR LOADING CALVORNA KITCHEN"), 27);
  EXPECT_EQ(Text(9, 8, 62), "  ERROR locating \"CALVORNA.CFG\", check disk or run CVNSETUP...");
  EXPECT_EQ(Text(9, 10, 46), "                   Press any key when ready...");
  // The message starts at column 9 with two blanks, so column 11 holds the E of ERROR.
  EXPECT_EQ(Fg(11, 8), 15);
  EXPECT_EQ(Bg(7, 6), 7) << "frame";
  EXPECT_EQ(Bg(5, 5), 0) << "outer ring";
  EXPECT_EQ(Fg(27, 6), 0) << "title in black";
  EXPECT_TRUE(kbd::KeyPressed()) << "the key stays in the buffer";
  EXPECT_EQ(kbd::ReadEvent(), KeyEvent(PlainKey('q')));
}

TEST_F(StartupTest, ShortConfigurationCountsAsMissing) {
  // One byte short of the 259-byte record. The last byte is the data drive, so a file of this
  // length cannot give a complete configuration.
  disk.Write("CALVORNA.CFG", std::string(258, 'C'));
  EXPECT_FALSE(LoadConfiguration().has_value());
  WriteConfig("CALVORNA");
  disk.Write("CALVORNA.CFG", ConfigBytes("KITCHEN", 'C', 'D') + "trailing bytes are ignored");
  auto config = LoadConfiguration();
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->InstallDir, "KITCHEN");
  EXPECT_EQ(config->DataDrive, 'D');
}

// A floppy program drive (A:) drops the install directory and leaves the current directory alone.
// On other drives a named directory becomes the program's path and its CurrentDirectory, even when
// it cannot be entered. The DOS directory then shows how far the change got: a start in C:\OTHER
// with NOWHERE missing ends at C:\, and an unmounted D: leaves DOS on C:.
TEST_F(StartupTest, PathRulesForTheDriveLayouts) {
  std::filesystem::create_directories(disk.path() / "CALVORNA");
  std::filesystem::create_directories(disk.path() / "OTHER" / "PLACE");
  struct Case {
    const char* name;
    std::string installDir;
    char program, data;
    std::string startIn;  // host sub-directory the program starts in
    std::string programPath, dataPath, currentDirectory;
    std::string dosDirectory;  // the DOS current directory afterwards
  } cases[] = {
      {"hard disk, no directory", "", 'C', 'D', "OTHER", "C:\\", "D:\\", "C:\\OTHER\\", "C:\\OTHER"},
      {"dual floppy", "", 'A', 'B', "", "A:\\", "B:\\", "C:\\", "C:\\"},
      {"floppy ignores the directory", "CALVORNA", 'A', 'A', "", "A:\\", "A:\\", "C:\\", "C:\\"},
      {"hard disk install", "CALVORNA", 'C', 'C', "OTHER/PLACE", "C:\\CALVORNA\\", "C:\\CALVORNA\\",
       "C:\\CALVORNA\\", "C:\\CALVORNA"},
      {"missing install directory", "NOWHERE", 'C', 'C', "OTHER", "C:\\NOWHERE\\", "C:\\NOWHERE\\",
       "C:\\NOWHERE\\", "C:\\"},
      {"program drive not ready", "CALVORNA", 'D', 'D', "", "D:\\CALVORNA\\", "D:\\CALVORNA\\",
       "D:\\CALVORNA\\", "C:\\"},
      {"started at the root", "", 'C', 'C', "", "C:\\", "C:\\", "C:\\", "C:\\"},
  };
  for (const auto& c : cases) {
    // Set again for each case, because the case before may have moved the current directory. An
    // empty startIn names the root of the drive.
    dos::SetStartDirectory((disk.path() / c.startIn).string());
    ConfigRecord config{};
    config.InstallDir = c.installDir;
    config.ProgramDrive = c.program;
    config.DataDrive = c.data;
    ApplyConfiguration(config);
    EXPECT_EQ(Program.ProgramPath, c.programPath) << c.name;
    EXPECT_EQ(Program.DataPath, c.dataPath) << c.name;
    EXPECT_EQ(Program.CurrentDirectory, c.currentDirectory) << c.name;
    EXPECT_EQ(Program.NotepadFileName, c.currentDirectory + "NONAME.TXT") << c.name;
    EXPECT_EQ(Program.ActiveDrive, c.program) << c.name;
    EXPECT_EQ(dos::CurrentDir(), c.dosDirectory) << c.name;
  }
}

// Only choice 1 selects port 1. The values 2 and 255 check that a choice out of range falls back
// to port 0.
TEST_F(StartupTest, PrintingGoesToThePortChosenInSetup) {
  const std::pair<uint8_t, uint8_t> cases[] = {{0, 0}, {1, 1}, {2, 0}, {255, 0}};  // choice, port
  for (const auto& [choice, port] : cases) {
    ConfigRecord config{};
    config.PrinterChoice = choice;
    config.ProgramDrive = config.DataDrive = 'C';
    // 9 is neither of the expected ports, so a port that ApplyConfiguration left untouched would
    // fail the check.
    Program.PrinterPort = 9;
    ApplyConfiguration(config);
    EXPECT_EQ(Program.PrinterPort, port) << int(choice);
  }
}

// The fixture starts at the root of C:, so finding C:\CALVORNA afterwards shows that the directory
// was changed. The record goes through the file here, which covers the decoded directory name as
// well.
TEST_F(StartupTest, HardDiskInstallLeavesTheCurrentDirectoryInIt) {
  std::filesystem::create_directories(disk.path() / "CALVORNA");
  WriteConfig("CALVORNA");
  auto config = LoadConfiguration();
  ASSERT_TRUE(config);
  ApplyConfiguration(*config);
  EXPECT_EQ(dos::CurrentDir(), "C:\\CALVORNA");
}

TEST_F(StartupTest, QuittingRestoresWhiteOnBlackWithTheCursorShown) {
  WriteConfig("");
  Keys("\x1b\x1b");
  ASSERT_TRUE(Run([] { EXPECT_EQ(RunCalvorna(), 0); }));
  EXPECT_TRUE(Console.screen.cursorVisible);
  EXPECT_EQ(RowText(12), std::string(80, ' '));
  // 0x0F is foreground 15, bright white, on background 0, black.
  EXPECT_EQ(Console.textAttr, 0x0F);
}

// Gives a process id that was real but no longer runs. The wait matters: until it is reaped, an
// ended child remains as a zombie and its id still counts as existing. _exit keeps the child from
// running the exit handlers it inherited from the test process.
pid_t APidThatIsGone() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Only names of the form .cvn-<process id>-<number> whose process has ended may go. With 4321
// gone, .cvn-4321-17 is removed, but .cvn-4321 has no number, .cvn-4321-1a does not end in one,
// and process 1 is still running.
TEST_F(StartupTest, TemporaryFilesOfRunsThatAreGoneAreRemovedAtStart) {
  TempDir data;
  // The fixture mounts only C:, so the data drive gets a directory of its own. This lets the test
  // see the program and data directories swept separately.
  dos::MountDrive('D', data.path().string());
  WriteConfig("KITCHEN", 'C', 'D');
  const std::string gone = std::to_string(APidThatIsGone()), self = std::to_string(getpid());
  struct Case {
    std::string name;
    bool stays;
  } cases[] = {
      {".cvn-" + gone + "-0", false}, {".cvn-" + gone + "-17", false},
      {".cvn-" + self + "-0", true},  // a process that still runs
      {".cvn-1-0", true},             {".cvn-" + gone, true},  // not a name we make
      {".cvn-x-0", true},             {".cvn-" + gone + "-1a", true},
      {"MENU.DAT", true},
  };
  for (const Case& c : cases) {
    disk.Write("KITCHEN/" + c.name, "");
    data.Write("KITCHEN/" + c.name, "");
  }
  disk.Write(".cvn-" + gone + "-5", "");  // the start directory is not ours to sweep
  Keys("\x1b\x1b");
  ASSERT_TRUE(Run([] { EXPECT_EQ(RunCalvorna(), 0); }));
  for (const Case& c : cases) {
    EXPECT_EQ(std::filesystem::exists(disk.path() / "KITCHEN" / c.name), c.stays) << "C: " << c.name;
    EXPECT_EQ(std::filesystem::exists(data.path() / "KITCHEN" / c.name), c.stays) << "D: " << c.name;
  }
  EXPECT_TRUE(std::filesystem::exists(disk.path() / (".cvn-" + gone + "-5")));
}

}  // namespace
