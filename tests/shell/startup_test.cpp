#include "shell/startup.h"

#include <filesystem>

#include "platform/keyboard.h"
#include "common/program_state.h"
#include "shell/shell.h"
#include "shell_fixture.h"

namespace {

class StartupTest : public ShellTest {};

TEST_F(StartupTest, WithoutConfigurationTheProgramEndsAfterOneKeyAndLeavesIt) {
  Keys("typed ahead");  // discarded before the box shows
  host.PressAfter(500, PlainKey('x'));
  ASSERT_TRUE(Run([] { EXPECT_EQ(RunCalvorna(), 0); }));
  EXPECT_EQ(host.bells, 1);
  ASSERT_TRUE(kbd::KeyPressed());
  EXPECT_EQ(kbd::ReadKey(), 'x');
}

TEST_F(StartupTest, MissingConfigurationScreenLayout) {
  host.PressAfter(500, PlainKey('q'));
  ShowMissingConfiguration();
  EXPECT_EQ(host.bells, 1);
  EXPECT_EQ(FindOnRow(6, "ERROR LOADING CALVORNA KITCHEN"), 27);
  EXPECT_EQ(Text(9, 8, 62), "  ERROR locating \"CALVORNA.CFG\", check disk or run CVNSETUP...");
  EXPECT_EQ(Text(9, 10, 46), "                   Press any key when ready...");
  EXPECT_EQ(Fg(11, 8), 15);
  EXPECT_EQ(Bg(7, 6), 7) << "frame";
  EXPECT_EQ(Bg(5, 5), 0) << "outer ring";
  EXPECT_EQ(Fg(27, 6), 0) << "title in black";
  EXPECT_TRUE(kbd::KeyPressed()) << "the key stays in the buffer";
  EXPECT_EQ(kbd::ReadKey(), 'q');
}

TEST_F(StartupTest, ShortConfigurationCountsAsMissing) {
  disk.Write("CALVORNA.CFG", std::string(258, 'C'));
  EXPECT_FALSE(LoadConfiguration().has_value());
  WriteConfig("CALVORNA");
  disk.Write("CALVORNA.CFG", ConfigBytes("KITCHEN", 'C', 'D') + "trailing bytes are ignored");
  auto config = LoadConfiguration();
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->InstallDir, "KITCHEN");
  EXPECT_EQ(config->DataDrive, 'D');
}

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
  EXPECT_EQ(Console.textAttr, 0x0F);
}

}  // namespace
