// The installer from start to final screen: the first configuration file,
// the floppy layouts, a hard-disk installation and its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dos.h"
#include "setup_rig.h"

namespace fs = std::filesystem;

namespace {

using InstallFlowTest = SetupRig;

// A directory that does not exist gives the same empty list as an empty one, so a test that must
// tell them apart needs fs::exists as well. The names are sorted because directory_iterator
// promises no order, and expected lists must be in that plain string order.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  if (!fs::exists(dir)) return names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The fields are compared one by one with EXPECT rather than ASSERT, so a single run reports every
// field that differs, marked with the case's name.
void ExpectRecord(const ConfigRecord& got, const ConfigRecord& want, const std::string& what) {
  EXPECT_EQ(got.PrinterChoice, want.PrinterChoice) << what;
  EXPECT_EQ(got.InstallDir, want.InstallDir) << what;
  EXPECT_EQ(got.ProgramDrive, want.ProgramDrive) << what;
  EXPECT_EQ(got.DataDrive, want.DataDrive) << what;
}

TEST_F(InstallFlowTest, FirstRunWritesTheConfigurationAtOnceAndAbortingKeepsIt) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
  } cases[] = {{"Esc in the menu", {Esc}}, {"ABORT, reached by wrapping upwards", {Up, Enter}}};
  for (const Case& c : cases) {
    // Both passes must start without a configuration file. Otherwise the second would find the one
    // written by the first and prove nothing about a first run.
    fs::remove(disk.path() / "CALVORNA.CFG");
    for (const KeyCode& k : c.keys) Press({k});
    // True means that the installer reached its final screen; false would mean that it was still
    // waiting for a key.
    ASSERT_TRUE(RunInstaller()) << c.what << "\n" << Dump();
    ExpectRecord(ConfigIn(disk), ConfigRecord{0, "", 'A', 'A'}, c.what);
    EXPECT_EQ(FinalMessage(), "Calvorna Kitchen Installation aborted by user...") << c.what;
    EXPECT_EQ(Text(4, 12, 14), std::string(14, ' ')) << c.what;
    EXPECT_TRUE(FilesIn(hardC.path()).empty()) << c.what;
  }
}

TEST_F(InstallFlowTest, FloppyLayoutsWriteTheirDrivesAndCopyNothing) {
  struct Case {
    int layout;
    char program, data;
  } cases[] = {{2, 'A', 'B'}, {3, 'A', 'A'}, {4, 'B', 'B'}};
  for (const Case& c : cases) {
    // A stored hard-disk layout: the floppy choice drops its directory, the printer stays.
    WriteConfig(ConfigRecord{1, "KITCHEN", 'D', 'D'});
    // The numbers follow the drive menu from the top: 1 is HARD DISK, 2 the two floppies, 3 and 4
    // a single floppy in A: or B:. Layout 2 is therefore the one that splits programs (A) from
    // data (B).
    ChooseLayout(c.layout);
    // The bar is on the first option again after the layout is chosen, so two steps down reach
    // SAVE SETUP/INSTALL.
    Press({Down, Down, Enter});
    ASSERT_TRUE(RunInstaller()) << c.layout << "\n" << Dump();
    ExpectRecord(ConfigIn(disk), ConfigRecord{1, "", c.program, c.data}, "layout " + std::to_string(c.layout));
    EXPECT_EQ(FinalMessage(), "Calvorna Kitchen successfully installed...") << c.layout;
    EXPECT_EQ(Text(4, 14, 42), "                  To run type CALVORNA.EXE") << c.layout;
    EXPECT_TRUE(FilesIn(hardD.path()).empty()) << c.layout;
    EXPECT_EQ(dos::CurrentDir(), "A:\\") << c.layout;
  }
}

TEST_F(InstallFlowTest, HardDiskInstallationCopiesTwentyFilesIntoTheNewDirectory) {
  PressHardDiskInstall();
  ASSERT_TRUE(RunInstaller()) << Dump();
  ExpectRecord(ConfigIn(disk), ConfigRecord{0, "CALVORNA", 'D', 'D'}, "program disk");
  const fs::path installed = hardD.path() / "CALVORNA";
  // In string order KEYBRD11 and KEYBRD12 come before KEYBRD2, and there is no KEYBRD10.
  // CVNSETUP.EXE is not among the twenty, since the installer does not copy itself.
  std::vector<std::string> want = {"CALVORNA.CFG", "CALVORNA.EXE", "CVNLOG.ASC",  "GLOSSARY.DAT", "KEYBRD0.HLP",
                                   "KEYBRD1.HLP",  "KEYBRD11.HLP", "KEYBRD12.HLP", "KEYBRD2.HLP",  "KEYBRD3.HLP",
                                   "KEYBRD4.HLP",  "KEYBRD5.HLP",  "KEYBRD6.HLP",  "KEYBRD7.HLP",  "KEYBRD8.HLP",
                                   "KEYBRD9.HLP",  "RECIPE.INX",   "RECIPE1.DAT",  "RECIPE2.DAT",  "RECIPE3.DAT"};
  EXPECT_EQ(FilesIn(installed), want);
  // Whole contents are compared, so text files must arrive with their line ends unchanged, and the
  // CALVORNA.CFG on the hard disk must match the one saved on the program disk.
  for (const std::string& name : want)
    EXPECT_EQ(hardD.Read("CALVORNA/" + name), disk.Read(name)) << name;
  EXPECT_EQ(FinalMessage(), "Calvorna Kitchen successfully installed...");
  // Success leaves the cook in the new directory, ready to start the program, while a failed
  // installation goes back to A:\.
  EXPECT_EQ(dos::CurrentDir(), "D:\\CALVORNA");
}

TEST_F(InstallFlowTest, AFailedStepStopsTheInstallationAndLeavesNoPartialFile) {
  struct Case {
    const char* what;
    std::function<void(SetupRig&)> arrange;
    uint64_t fileLimit;  // 0: no limit
    // What is left on D: follows from the copying order, not from the sorted order used here.
    // Without KEYBRD5.HLP the nine files copied ahead of it remain: the configuration, the
    // program, CVNLOG.ASC, RECIPE.INX and KEYBRD0 to KEYBRD4.
    std::vector<std::string> installed;
    const char* detail;
  } cases[] = {
      {"a help file missing from the disk", [](SetupRig& r) { fs::remove(r.disk.path() / "KEYBRD5.HLP"); }, 0,
       {"CALVORNA.CFG", "CALVORNA.EXE", "CVNLOG.ASC", "KEYBRD0.HLP", "KEYBRD1.HLP", "KEYBRD2.HLP", "KEYBRD3.HLP",
        "KEYBRD4.HLP", "RECIPE.INX"},
       "Cannot copy KEYBRD5.HLP to D:\\CALVORNA: file not found (DOS error 2)"},
      {"the disk fills during the program file", [](SetupRig&) {}, 20000, {"CALVORNA.CFG"},
       "Cannot copy CALVORNA.EXE to D:\\CALVORNA: disk full (DOS error 101)"},
      {"the directory appeared after it was chosen",
       [](SetupRig& r) {
         // The sleep while row 18 says "Creating" falls between the choice of the directory and
         // its making, so this is where another program could get in first. A second call does no
         // harm, as create_directory only returns false for a directory that is already there.
         r.host.onSleep = [&r](int) {
           if (r.RowText(18).find("Creating") != std::string::npos) fs::create_directory(r.hardD.path() / "CALVORNA");
         };
       },
       0, {}, "Cannot create D:\\CALVORNA: access denied (DOS error 5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installer = SetupState{};
    // A CALVORNA left by the last pass could not be chosen again, so it has to go before the keys
    // are replayed.
    fs::remove_all(hardD.path() / "CALVORNA");
    fs::remove(disk.path() / "CALVORNA.CFG");
    dos::ChangeDir("A:\\");
    // Puts back the file that the first case deletes. It must come before arrange, which would
    // otherwise have its deletion undone.
    disk.Write("KEYBRD5.HLP", "HELP PAGE 5\r\n");
    host.onSleep = nullptr;
    c.arrange(*this);
    PressHardDiskInstall();
    bool ended;
    {
      // The optional creates the limit only for a case that has one, and the block ends it right
      // after the run, so that the checks and the next pass's writes have a normal disk.
      std::optional<DiskFullAfter> full;
      if (c.fileLimit) full.emplace(c.fileLimit);
      ended = RunInstaller();
    }
    ASSERT_TRUE(ended) << Dump();
    // In the second case the limit lets the configuration through but stops CALVORNA.EXE, and the
    // part already written must be gone. In the third the list is empty because the directory made
    // by the hook holds nothing.
    EXPECT_EQ(FilesIn(hardD.path() / "CALVORNA"), c.installed);
    EXPECT_EQ(FinalMessage(), "Calvorna Kitchen installation aborted due to errors...");
    EXPECT_EQ(Text(4, 14, 46), "                  Check documentation help....");
    EXPECT_NE(RowText(16).find(c.detail), std::string::npos) << Dump();
    EXPECT_EQ(dos::CurrentDir(), "A:\\") << "the error path goes back to the program disk";
    // The program disk's configuration was written before the failure.
    ExpectRecord(ConfigIn(disk), ConfigRecord{0, "CALVORNA", 'D', 'D'}, c.what);
  }
  host.onSleep = nullptr;
}

TEST_F(InstallFlowTest, AConfigurationThatCannotBeWrittenSkipsTheMenu) {
  fs::remove(disk.path() / "CALVORNA.CFG");
  bool ended;
  {
    DiskFullAfter full(0);
    // No key is queued, so a true result shows that the installer went to its final screen without
    // stopping at the menu.
    ended = RunInstaller();  // no keys: the menu would wait for one
  }
  ASSERT_TRUE(ended) << Dump();
  // The failed write must not leave an empty or cut-off file, which the next start would take for
  // a stored configuration.
  EXPECT_FALSE(fs::exists(disk.path() / "CALVORNA.CFG"));
  EXPECT_EQ(FinalMessage(), "Calvorna Kitchen installation aborted due to errors...");
  EXPECT_NE(RowText(16).find("Cannot write A:\\CALVORNA.CFG: disk full (DOS error 101)"), std::string::npos) << Dump();
  EXPECT_EQ(host.bells, 1);
}

TEST_F(InstallFlowTest, StoredConfigurationGivesTheStartingValues) {
  struct Case {
    const char* what;
    std::string stored;  // bytes of CALVORNA.CFG
    ConfigRecord saved;  // after SAVE SETUP/INSTALL straight away
  } cases[] = {
      {"two floppies with a stray directory",
       [] {
         std::string b(ConfigRecordSize, '\0');
         // The record is encoded by hand rather than through WriteConfig, so that extra bytes can
         // follow it. They must not disturb the reading of the first ConfigRecordSize bytes.
         EncodeConfigRecord(ConfigRecord{1, "OLD", 'A', 'B'}, reinterpret_cast<uint8_t*>(b.data()));
         return b + "trailing bytes are ignored";
       }(),
       ConfigRecord{1, "", 'A', 'B'}},
      {"a file shorter than one record", std::string(100, 'x'), ConfigRecord{0, "", 'A', 'A'}},
  };
  for (const Case& c : cases) {
    disk.Write("CALVORNA.CFG", c.stored);
    // Saving without touching the other options writes back what was read. The directory goes
    // because a floppy layout has none, while printer 1 and drives A and B survive. A file that is
    // too short is dropped as a whole and gives the first-run values.
    Press({Down, Down, Enter});
    ASSERT_TRUE(RunInstaller()) << c.what << "\n" << Dump();
    ExpectRecord(ConfigIn(disk), c.saved, c.what);
    EXPECT_EQ(FinalMessage(), "Calvorna Kitchen successfully installed...") << c.what;
  }
}

TEST_F(InstallFlowTest, MissingDisksArePromptedForUntilTheirFileIsThere) {
  struct Case {
    const char* file;
    int row;  // of the prompt's first line
    const char* prompt;
  } cases[] = {{"RECIPE.INX", 10, "    Insert Calvorna Recipe PROGRAM disk into drive A"},
               {"RECIPE2.DAT", 10, "  Insert DATA DISK2 into drive A and strike any key..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Installer = SetupState{};
    fs::remove_all(hardD.path() / "CALVORNA");
    dos::ChangeDir("A:\\");
    // The contents are kept before the file goes, both to put it back at the second prompt and to
    // compare the installed copy with it.
    const std::string bytes = disk.Read(c.file);
    fs::remove(disk.path() / c.file);
    int prompts = 0;
    // Counted as each prompt takes its key; the disk goes in at the second one.
    host.onKey = [&] {
      // The rfind at position 0 tests for a line beginning with the prompt, and && keeps the count
      // still on other screens. The first key finds the file still missing and brings the prompt
      // again. At the second the file is written before the key is acted on, so the search
      // succeeds.
      if (Text(13, c.row, 56).rfind(c.prompt, 0) == 0 && ++prompts == 2) disk.Write(c.file, bytes);
    };
    const bool atStart = std::string(c.file) == "RECIPE.INX";
    // Keys are taken in the order they were queued. RECIPE.INX is looked for before the menu, so
    // its two spaces go in front of the menu's keys; RECIPE2.DAT is missed only while copying, so
    // its spaces follow them.
    if (atStart) Press({PlainKey(' '), PlainKey(' ')});
    PressHardDiskInstall();
    if (!atStart) Press({PlainKey(' '), PlainKey(' ')});
    const bool ended = RunInstaller();
    host.onKey = nullptr;
    ASSERT_TRUE(ended) << Dump();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(FinalMessage(), "Calvorna Kitchen successfully installed...") << Dump();
    EXPECT_EQ(hardD.Read("CALVORNA/" + std::string(c.file)), bytes);
  }
}

}  // namespace
