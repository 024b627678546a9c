// The configuration file the generator writes for a demo installation, read
// back by the program's own start-up.
#include <filesystem>
#include <string>
#include <vector>

#include "book/book_config.h"
#include "common/config_record.h"
#include "common/program_state.h"
#include "disk_fixture.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"

namespace fs = std::filesystem;

namespace {

// mkdisk --config CONFIG ARGS...: its exit status, its messages in `errors`.
int MakeConfig(const fs::path& config, const std::vector<std::string>& more, std::string& errors) {
  // The fixed option comes first, so a case adds just the options it is about.
  std::vector<std::string> args = {"--config", config.string()};
  args.insert(args.end(), more.begin(), more.end());
  return RunMkdisk(args, errors);
}

TEST_F(DiskTest, HardDiskInstallationStartsInItsDirectoryAndFindsTheBook) {
  ASSERT_NO_FATAL_FAILURE(BuildShipped());
  std::string errors;
  // The file goes to the root of the directory mounted as C: below, not into the install directory
  // it names.
  fs::path config = drive.path() / "CALVORNA.CFG";
  // The directory is given in lower case and must come back as CALVORNA. The two letters of
  // --drives are the program drive, then the data drive.
  ASSERT_EQ(RunMkdisk({"--config", config.string(), "--dir", "calvorna", "--drives", "CC"}, errors), 0) << errors;
  ASSERT_EQ(ReadFile(config).size(), 259u);

  // Started from C:\ with the configuration there, as the demo does.
  dos::MountDrive('C', drive.path().string());
  dos::SetStartDirectory(drive.path().string());
  std::optional<ConfigRecord> loaded = LoadConfiguration();
  // A fatal check, because the lines below dereference the result.
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->PrinterChoice, 0);
  EXPECT_EQ(loaded->InstallDir, "CALVORNA");
  EXPECT_EQ(loaded->ProgramDrive, 'C');
  EXPECT_EQ(loaded->DataDrive, 'C');
  // Drive and directory are joined into paths here: 'C' and "CALVORNA" become "C:\CALVORNA\", with
  // the closing backslash.
  ApplyConfiguration(*loaded);
  EXPECT_EQ(Program.ProgramPath, "C:\\CALVORNA\\");
  EXPECT_EQ(Program.DataPath, "C:\\CALVORNA\\");
  EXPECT_EQ(Program.CurrentDirectory, "C:\\CALVORNA\\");
  // No keys are scripted, so a prompt for the disk would exhaust them and make Run return false.
  ASSERT_TRUE(Run([] { LoadRecipeIndex(); })) << "asked for the program disk:\n" << Dump();
  EXPECT_GE(RecipeStore.HighestUsedSlot, 20);
}

TEST(ConfigFile, LayoutsAreWrittenAsTheInstallerWould) {
  // With no options the result is printer 0, CALVORNA and drive C twice. "dd" must be stored as D
  // and D, and an empty directory is accepted and stays empty.
  struct Case {
    std::vector<std::string> args;
    uint8_t printer;
    std::string dir;
    char programDrive, dataDrive;
  } cases[] = {
      {{}, 0, "CALVORNA", 'C', 'C'},
      {{"--drives", "dd", "--dir", "KITCHEN\\CVN", "--printer", "1"}, 1, "KITCHEN\\CVN", 'D', 'D'},
      {{"--drives", "AB", "--dir", ""}, 0, "", 'A', 'B'},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path config = dir.path() / "CALVORNA.CFG";
    std::string errors;
    ASSERT_EQ(MakeConfig(config, c.args, errors), 0) << errors;
    std::string bytes = ReadFile(config);
    // The size is settled before decoding, as the decoder gets a bare pointer and no length.
    ASSERT_EQ(bytes.size(), 259u);
    ConfigRecord record = DecodeConfigRecord(reinterpret_cast<const uint8_t*>(bytes.data()));
    EXPECT_EQ(record.PrinterChoice, c.printer) << c.dir;
    EXPECT_EQ(record.InstallDir, c.dir);
    EXPECT_EQ(record.ProgramDrive, c.programDrive) << c.dir;
    EXPECT_EQ(record.DataDrive, c.dataDrive) << c.dir;
  }
}

TEST(ConfigFile, ValuesNoInstallerCouldWriteAreRefused) {
  // A case sets a single option and leaves the others at their defaults, so the refusal can be due
  // to that option alone. LONGDIRNAME has eleven letters, more than the eight a DOS name allows
  // before its dot.
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--drives", "C"}, "--drives takes two letters"},
      {{"--drives", "1C"}, "drive letters must be A to Z"},
      {{"--printer", "2"}, "--printer 0 or 1"},
      {{"--dir", "C:\\CALVORNA"}, "install directory"},
      {{"--dir", "\\CALVORNA"}, "install directory"},
      {{"--dir", "CALVORNA\\"}, "install directory"},
      {{"--dir", "LONGDIRNAME"}, "install directory"},
      {{"--dir", "MY KITCHEN"}, "install directory"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path config = dir.path() / "CALVORNA.CFG";
    std::string errors;
    EXPECT_EQ(MakeConfig(config, c.args, errors), 1) << c.args.back();
    // The reason is sought as a part of the message, so the words around it may change.
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    // A refusal must come before the file is created, leaving no partial one behind.
    EXPECT_FALSE(fs::exists(config)) << c.args.back();
  }
}

}  // namespace
