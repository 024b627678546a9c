// The pure pieces: the install directory's cutting, drive numbers, the
// install list, and the installer's drive table on a terminal.
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "setup/setup_command_line.h"
#include "setup/setup_drive.h"
#include "setup/setup_install.h"
#include "setup/setup_path.h"
#include "support/drives.h"

namespace {

// Each part of a path is cut by itself, to eight characters and an extension of three, so KITCHEN
// stays whole while SOUPSANDSTEWS becomes SOUPSAND. Trailing backslashes and dots go as well, even
// together as in "SOUPS.\", but the dot inside A.B stays. Whatever ends up empty, such as "...",
// becomes CALVORNA.
TEST(InstallDirNames, CutToDosLengths) {
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"CALVORNA", "CALVORNA"},       {"ABCDEFGHI", "ABCDEFGH"},        {"LONGNAME.EXTENSION", "LONGNAME.EXT"},
      {"SOUPS\\", "SOUPS"},           {"SOUPS.", "SOUPS"},              {"SOUPS.\\", "SOUPS"},
      {"KITCHEN\\SOUPS", "KITCHEN\\SOUPS"}, {"KITCHEN\\SOUPSANDSTEWS", "KITCHEN\\SOUPSAND"},
      {"A.B", "A.B"},                 {"...", "CALVORNA"},             {"\\", "CALVORNA"},
      {"", "CALVORNA"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormaliseInstallDir(c.typed), c.kept) << c.typed;
}

// The number is the letter's place in the alphabet, so D gives 4, and 0 means that it cannot be a
// hard disk. A and B are refused as floppies. Lower case is refused too, so a caller must convert
// it first. '[' is the character right after 'Z' and checks the upper end.
TEST(InstallDirNames, DriveNumbers) {
  struct Case {
    char letter;
    int number;
  } cases[] = {{'C', 3}, {'D', 4}, {'Z', 26}, {'A', 0}, {'B', 0}, {'c', 0}, {'[', 0}, {0, 0}};
  // The letter is printed as a number because one of the cases is a zero byte, which would not
  // show in a failure message.
  for (const Case& c : cases) EXPECT_EQ(DriveNumber(c.letter), c.number) << static_cast<int>(c.letter);
}

// The list is flattened into one string so that a single comparison covers names, order and marks:
// (t) for a text file, and the number of the data disk for files that come from one. The order
// matters beyond this test, since it decides which files are already there when a copy fails.
TEST(InstallDirNames, InstallListInCopyingOrder) {
  std::string order;
  for (const InstallFile& f : InstallFiles())
    order += f.name + (f.text ? "(t)" : "") + (f.dataDisk ? "(" + std::to_string(f.dataDisk) + ")" : "") + " ";
  EXPECT_EQ(order,
            "CALVORNA.CFG CALVORNA.EXE CVNLOG.ASC(t) RECIPE.INX KEYBRD0.HLP(t) KEYBRD1.HLP(t) KEYBRD2.HLP(t) "
            "KEYBRD3.HLP(t) KEYBRD4.HLP(t) KEYBRD5.HLP(t) KEYBRD6.HLP(t) KEYBRD7.HLP(t) KEYBRD8.HLP(t) "
            "KEYBRD9.HLP(t) KEYBRD11.HLP(t) KEYBRD12.HLP(t) GLOSSARY.DAT RECIPE1.DAT(1) RECIPE2.DAT(2) "
            "RECIPE3.DAT(3) ");
}

TEST(InstallerDrives, TheProgramDiskIsDriveA) {
  TempDir home, programDisk, other;
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string workingDir;
    std::string aRoot;
  } cases[] = {
      {"run in the disk's directory", {}, programDisk.path().string(), programDisk.path().string()},
      {"run inside the home directory", {}, (home.path()).string(), home.path().string()},
      {"a --drive A names the disk", {"--drive", "A=" + other.path().string()}, programDisk.path().string(),
       other.path().string()},
  };
  for (const Case& c : cases) {
    CommandLine line = ParseCommandLine(c.args);
    ASSERT_EQ(line.error, "") << c.what;
    EXPECT_EQ(SetUpSetupDrives(line, home.path().string(), c.workingDir), "") << c.what;
    EXPECT_EQ(dos::HostRoot('A'), c.aRoot) << c.what;
    // C: is the home directory in every case, even when A: is that same directory.
    EXPECT_EQ(dos::HostRoot('C'), home.path().string()) << c.what;
    EXPECT_EQ(dos::CurrentDir(), "A:\\") << c.what;
  }
  // A directory that does not exist must be reported in the returned text, where an empty string
  // would mean success.
  CommandLine missing = ParseCommandLine({"--drive", "A=/no/such/dir"});
  EXPECT_NE(SetUpSetupDrives(missing, home.path().string(), programDisk.path().string()), "");
  // The drive table is shared by the whole process and still points at this test's temporary
  // directories, which are about to go.
  ResetDosState();
}

}  // namespace
