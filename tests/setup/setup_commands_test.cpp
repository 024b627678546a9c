// The installer for scripts (--install, --upgrade) and what it says once the
// terminal is restored.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "book/book_lock.h"
#include "platform/dos.h"
#include "platform/install_record.h"
#include "recipes/records.h"
#include "setup/setup_commands.h"
#include "setup/setup_start.h"
#include "setup_rig.h"
#include "support/book_holder.h"

namespace fs = std::filesystem;

namespace {

// The code starts at -1, so a Result that was never filled cannot pass for exit status 0.
struct Result {
  int code = -1;
  std::string out, err;
};

class SetupCommandTest : public SetupRig {
 protected:
  // Home is hard disk C: and the working directory is the program disk. The record file lies in
  // scratch and does not exist until an installation is recorded there, so each test starts
  // without one.
  SetupCommandTest() {
    places.home = hardC.path().string();
    places.workingDir = disk.path().string();
    places.recordPath = (scratch.path() / "installation").string();
    places.disks.writableDisk = (scratch.path() / "program-disk").string();
  }
  // Commands run inside the test process, so a book lock still held here would last into the next
  // test.
  ~SetupCommandTest() override { booklock::Release(); }

  // Runs the command in this process with string streams in place of the terminal, and appends a
  // mapping of C: to the temporary hard disk. Since the mapping comes last, {"--install"} arrives
  // as --install --drive C=..., and the parser must report the missing value instead of taking
  // --drive for a directory.
  Result Command(std::vector<std::string> args) {
    args.push_back("--drive");
    args.push_back("C=" + hardC.path().string());
    std::ostringstream out, err;
    Result r;
    r.code = RunSetupCommand(args, out, err, places);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  std::string Kitchen() const { return (hardC.path() / "KITCHEN").string(); }

  TempDir scratch;
  SetupCommandPlaces places;
};

TEST_F(SetupCommandTest, InstallMakesAHardDiskInstallationWithoutATerminal) {
  // The directory is typed in lower case, yet the checks below look for KITCHEN, so the installer
  // has to put the name in upper case.
  Result r = Command({"--install", "C:\\kitchen", "--printer", "lpt2"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  // The installer's own list drives this check. A file added to that list must also be put on the
  // program disk by the SetupRig constructor, or this loop fails.
  for (const InstallFile& f : InstallFiles()) EXPECT_TRUE(fs::exists(fs::path(Kitchen()) / f.name)) << f.name;
  const ConfigRecord config = ConfigIn(hardC, "KITCHEN/CALVORNA.CFG");
  // The stored choice for lpt2 is 1, and the directory is stored without its drive letter or
  // backslash.
  EXPECT_EQ(config.PrinterChoice, 1);
  EXPECT_EQ(config.InstallDir, "KITCHEN");
  EXPECT_EQ(config.ProgramDrive, 'C');
  EXPECT_EQ(config.DataDrive, 'C');
  EXPECT_EQ(hardC.Read("KITCHEN/CALVORNA.EXE"), program);
  EXPECT_NE(r.out.find("Installed in " + Kitchen() + "; recorded in " + places.recordPath), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("To start it, type: "), std::string::npos) << r.out;
  InstallRecord record;
  ASSERT_TRUE(install_record::Read(places.recordPath, record));
  EXPECT_EQ(record.installDir, Kitchen());
  EXPECT_TRUE(IsInstallation(Kitchen()));
}

TEST_F(SetupCommandTest, InstallRefusesWhatItCannotDoAndWritesNothing) {
  // Makes the installation that the first case below runs into; OTHER, created next, is a plain
  // existing directory that gets a different message.
  ASSERT_EQ(Command({"--install", "C:\\KITCHEN"}).code, 0);
  fs::create_directory(hardC.path() / "OTHER");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  };
  // Exit code 2 goes with a command line that is itself wrong, such as LPT3 or a missing value.
  // Code 1 goes with a well-formed request that this machine cannot fulfil, such as a drive Q:
  // that is not there.
  const Case cases[] = {
      {{"--install", "C:\\KITCHEN"}, 1,
       "holds an installation already; to renew it, run: cvnsetup --upgrade --dir " + Kitchen()},
      {{"--install", "C:\\OTHER"}, 1, "(" + (hardC.path() / "OTHER").string() + ") exists already"},
      {{"--install", "C:\\NEW", "--printer", "LPT3"}, 2, "--printer wants LPT1 (PRN) or LPT2\nTry 'cvnsetup --help'."},
      {{"--install", "A:\\NEW"}, 2, "--install wants a hard disk directory"},
      {{"--install", "Q:\\NEW"}, 1, "drive Q: is not there"},
      {{"--install", "C:\\NEW", "--upgrade"}, 2, "do not go together"},
      {{"--install"}, 2, "--install wants a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const std::string configBefore = disk.Read("CALVORNA.CFG");
    Result r = Command(c.args);
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(hardC.path() / "NEW"));
    EXPECT_EQ(disk.Read("CALVORNA.CFG"), configBefore) << "the program disk's configuration changed";
  }
}

class UpgradeTest : public SetupCommandTest {
 protected:
  UpgradeTest() {
    // EXPECT_EQ is needed because the ASSERT macros return from the function, which does not
    // compile in a constructor.
    EXPECT_EQ(Command({"--install", "C:\\KITCHEN"}).code, 0);
    // The cook's book since then, and a new version on the program disk.
    for (const char* name : {"RECIPE.INX", "RECIPE1.DAT", "MENU.DAT", "NOTES.TXT"})
      hardC.Write(std::string("KITCHEN/") + name, std::string("the cook's ") + name);
    // Taken after the cook's files are written and before the program disk changes, so it is the
    // state that an upgrade has to leave alone.
    cookFiles = Snapshot({"CALVORNA.CFG", "RECIPE.INX", "RECIPE1.DAT", "RECIPE2.DAT", "RECIPE3.DAT", "MENU.DAT",
                          "NOTES.TXT"});
    // The new program has 29993 bytes against the 25001 of the installed one, so the two differ in
    // length as well as content.
    newProgram = PatternBytes(30000).substr(7);
    disk.Write("CALVORNA.EXE", newProgram);
    // Gives the new program its execute permission, which the upgrade test later looks for on the
    // renewed copy.
    chmod((disk.path() / "CALVORNA.EXE").c_str(), 0755);
    disk.Write("KEYBRD3.HLP", "NEW HELP PAGE 3\r\n");
    // Dropping the first byte and adding one at the end changes the content but keeps the length
    // at exactly one glossary record.
    disk.Write("GLOSSARY.DAT", PatternBytes(GlossaryRecordSize).substr(1) + "!");
    disk.Write("CVNLOG.ASC", "NEW LOGO\r\n");
  }
  // Joins name and content of each file into one string, so a single comparison notices a change
  // in any of them.
  std::string Snapshot(std::initializer_list<const char*> names) const {
    std::string all;
    for (const char* n : names) all += std::string(n) + "=" + hardC.Read(std::string("KITCHEN/") + n) + "|";
    return all;
  }
  std::string CookFiles() const {
    return Snapshot({"CALVORNA.CFG", "RECIPE.INX", "RECIPE1.DAT", "RECIPE2.DAT", "RECIPE3.DAT", "MENU.DAT", "NOTES.TXT"});
  }
  std::string cookFiles, newProgram;
};

TEST_F(UpgradeTest, RenewsTheProgramHelpLogoAndGlossaryAndNothingElse) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--upgrade", "--dir", Kitchen()}, std::vector<std::string>{"--upgrade"}}) {
    SCOPED_TRACE(args.size() == 1 ? "the recorded installation" : "--dir");
    // Puts an old program back before each pass; otherwise the second pass would find the new one
    // from the first and prove nothing.
    hardC.Write("KITCHEN/CALVORNA.EXE", "the old program");
    Result r = Command(args);
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(hardC.Read("KITCHEN/CALVORNA.EXE"), newProgram);
    struct stat st {};
    ASSERT_EQ(stat((fs::path(Kitchen()) / "CALVORNA.EXE").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u) << "the renewed program must still run";
    EXPECT_EQ(hardC.Read("KITCHEN/KEYBRD3.HLP"), "NEW HELP PAGE 3\r\n");
    EXPECT_EQ(hardC.Read("KITCHEN/CVNLOG.ASC"), "NEW LOGO\r\n");
    EXPECT_EQ(hardC.Read("KITCHEN/GLOSSARY.DAT"), disk.Read("GLOSSARY.DAT"));
    // A plain comparison keeps the failure output short, where EXPECT_EQ would print the binary
    // contents of all the files.
    EXPECT_TRUE(CookFiles() == cookFiles) << "the upgrade touched the cook's files";
    // One string with three lines also fixes the order of the report: program, logo, then the help
    // pages from 0. The glossary comes last, directly before the summary.
    EXPECT_NE(r.out.find("renewed CALVORNA.EXE\nrenewed CVNLOG.ASC\nrenewed KEYBRD0.HLP\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("renewed GLOSSARY.DAT\nUpgraded " + Kitchen() + " from " + disk.path().string()),
              std::string::npos)
        << r.out;
    for (const fs::directory_entry& e : fs::directory_iterator(Kitchen()))
      EXPECT_EQ(e.path().filename().string().rfind(".cvn-", 0), std::string::npos) << "a temporary file was left";
  }
}

TEST_F(UpgradeTest, IsRefusedWhileTheBookIsOpen) {
  hardC.Write("KITCHEN/CALVORNA.EXE", "the old program");
  // C: is mapped to the installation directory itself, as the running program sees it. The upgrade
  // names the same directory by its host path, and the two must still meet at the same lock.
  BookHolder program([&] {  // the program started in its installation
    dos::ResetDrives();
    dos::MountDrive('C', Kitchen());
    return booklock::Take("C:\\", "C:\\").Taken();
  });
  ASSERT_TRUE(program.Holds());
  Result r = Command({"--upgrade", "--dir", Kitchen()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cvnsetup: cannot upgrade " + Kitchen() +
                       ": the recipe book is open in another program (process " + std::to_string(program.pid())),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("nothing renewed"), std::string::npos) << r.err;
  EXPECT_EQ(hardC.Read("KITCHEN/CALVORNA.EXE"), "the old program");
}

TEST_F(UpgradeTest, ADirectoryThatHoldsNoInstallationIsRefused) {
  // The program disk holds the same program, help and recipe files as an installation, so their
  // presence alone must not be enough.
  Result r = Command({"--upgrade", "--dir", disk.path().string()});  // the program disk itself
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("holds no installation"), std::string::npos) << r.err;
  // Points to a record that does not exist, which hides the installation recorded by the
  // constructor.
  places.recordPath = (scratch.path() / "none").string();
  r = Command({"--upgrade"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no installation is recorded"), std::string::npos) << r.err;
}

// An installation directory is never the program disk, whichever way setup
// is pointed at it.
TEST_F(SetupCommandTest, AnInstallationIsNeverTakenAsTheProgramDisk) {
  ASSERT_EQ(Command({"--install", "C:\\KITCHEN"}).code, 0);
  // The first place is the installed disk, which is used through its writable copy; the last is
  // the installer's own disk, which is used directly. The wantDisk values below follow from this.
  const InstallerPlaces withInstalled{disk.path().string(), places.disks.writableDisk, ""};
  const InstallerPlaces withOwn{"", places.disks.writableDisk, disk.path().string()};
  struct Case {
    const char* what;
    InstallerPlaces places;
    bool named;  // --drive A= names it
    std::string wantDisk;
  };
  const Case cases[] = {
      {"started there, the installed disk", withInstalled, false, places.disks.writableDisk},
      {"named as A:, the installed disk", withInstalled, true, places.disks.writableDisk},
      {"started there, the installer's own disk", withOwn, false, disk.path().string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommandLine line;
    if (c.named) line.drives.push_back(DriveMapping{'A', Kitchen()});
    std::string chosen, note;
    // An empty return value means that a disk was chosen; the explanation then goes into note.
    // With no disk to fall back on, as in the last call of this test, the explanation is returned
    // as the error.
    EXPECT_EQ(ChooseProgramDisk(line, Kitchen(), c.places, chosen, &note), "");
    EXPECT_EQ(chosen, c.wantDisk);
    EXPECT_EQ(note.rfind(Kitchen() + " is an installation, not a program disk; the program disk is " + disk.path().string(), 0),
              0u)
        << note;
  }
  std::string chosen;
  EXPECT_NE(ChooseProgramDisk({}, Kitchen(), InstallerPlaces{"", places.disks.writableDisk, ""}, chosen).find(
                "is an installation, not a program disk"),
            std::string::npos);
  EXPECT_FALSE(IsInstallation(disk.path().string())) << "the program disk holds CVNSETUP.EXE";
}

TEST_F(SetupCommandTest, AfterTheTerminalIsRestoredSetupSaysWhatWasDone) {
  // SAVE SETUP/INSTALL at once: the start drive's floppy layout, nothing installed.
  Press({Down, Down, Enter});
  ASSERT_TRUE(RunInstaller()) << Dump();
  EXPECT_EQ(FinalMessage(), "Calvorna Kitchen successfully installed...");
  EXPECT_EQ(SetupAfterwards(),
            "Calvorna Kitchen successfully installed...\nTo run type CALVORNA.EXE\n"
            "setup saved; no installation was made\n");

  // Aborted due to errors: exit status 1 and one line on standard error.
  Installer = SetupState{};
  fs::remove(disk.path() / "CALVORNA.CFG");
  int code = 0;
  {
    // The braces confine the full disk to the run, because gtest captures standard error through a
    // temporary file further down.
    DiskFullAfter full(0);
    // Calls RunSetup directly because RunInstaller drops its exit code, which is needed here.
    EXPECT_TRUE(Run([&] { code = RunSetup(); })) << Dump();
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(FinalMessage(), "Calvorna Kitchen installation aborted due to errors...");
  testing::internal::CaptureStderr();
  const std::string out = SetupAfterwards();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "");
  EXPECT_EQ(err.rfind("cvnsetup: installation aborted due to errors: Cannot write A:\\CALVORNA.CFG", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(HowToStart, NamesTheCommandWhenThePathFindsItElseTheInstalledProgram) {
  TempDir bin;
  const char* old = std::getenv("PATH");
  // Copied at once, since a later setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(HowToStart("/home/cook/CALVORNA"), "To start it, type: /home/cook/CALVORNA/CALVORNA.EXE\n");
  bin.Write("calvorna", "#!/bin/sh\n");
  chmod((bin.path() / "calvorna").c_str(), 0755);
  // The missing directory stays first in the path, so the search has to go on past it to find the
  // command.
  setenv("PATH", ("/nonexistent:" + bin.path().string()).c_str(), 1);
  EXPECT_EQ(HowToStart("/home/cook/CALVORNA"), "To start it, type: calvorna\n");
  setenv("PATH", saved.c_str(), 1);
}

}  // namespace
