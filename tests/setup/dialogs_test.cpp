// The three choices of the SETUP OPTIONS menu: the hard-disk letter, the
// install directory and the default printer, with their REENTER questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/dos.h"
#include "screen/colors.h"
#include "setup_rig.h"

namespace fs = std::filesystem;

namespace {

// Each test queues keys and then calls RunInstaller, which returns false once it waits for a key
// and the queue is empty, so the last screen can still be examined. The onWaitKey hook adds a dump
// of the screen to seen, which lets Saw find a question that has since been answered and painted
// over.
class DialogsTest : public SetupRig {
 protected:
  DialogsTest() {
    // Ten million bytes on whatever drive is asked about, so the host's own free space has no say.
    // The function is held in Installer, so a test that assigns a fresh SetupState must set it
    // again.
    Installer.FreeBytes = [](char) -> int64_t { return 10'000'000; };
    // Every screen the cook is asked something on, for the questions.
    host.onWaitKey = [this] { seen += Dump(); };
  }
  bool Saw(const std::string& text) const { return seen.find(text) != std::string::npos; }
  void TypeKeys(const std::vector<KeyCode>& keys) {
    for (const KeyCode& k : keys) Press({k});
  }
  bool PathDialogShown() const { return FindOnRow(16, "SELECT PATH FOR INSTALLATION") != 0; }
  // The drive menu's title on row 7 does not count while the path dialog is up, so this and
  // PathDialogShown are never true together.
  bool DriveMenuShown() const { return FindOnRow(7, "    SELECT DRIVE") != 0 && !PathDialogShown(); }

  std::string seen;
};

// It stands at namespace scope because the FreeBytes lambdas that read it capture nothing. They
// read it when called, so each pass sets it before its run.
int64_t free_on_d = 0;  // drive D: stands for the nearly full disk

TEST_F(DialogsTest, HardDiskLetter) {
  const KeyCode n = PlainKey('n'), y = PlainKey('y');
  struct Case {
    const char* what;
    int64_t free;
    std::vector<KeyCode> keys;  // after HARD DISK
    const char* question;       // "" for none
    char drive;                 // ProgramDrive afterwards
    bool pathDialog;            // else the drive menu goes on
    // A 0 means that the count is not checked, not that the dialog was silent: the first case has
    // 0 although it opens the path dialog, which beeps.
    int beeps;                  // in the letter dialog after its first prompt
  } cases[] = {
      {"a drive with room", 10'000'000, {PlainKey('d')}, "", 'D', true, 0},
      {"exactly the room needed", InstallBytesNeeded, {PlainKey('d')}, "", 'D', true, 0},
      {"one byte short", InstallBytesNeeded - 1, {PlainKey('d'), n},
       "Drive D does not have enough free space, REENTER?  Y/N", 'A', false, 0},
      {"short, then another drive", InstallBytesNeeded - 1, {PlainKey('d'), y, PlainKey('c')},
       "Drive D does not have enough free space, REENTER?  Y/N", 'C', true, 2},
      {"a letter with no drive", 10'000'000, {PlainKey('e'), n}, "     Invalid drive specification, REENTER? Y/N",
       'A', false, 0},
      {"no drive, then one", 10'000'000, {PlainKey('e'), PlainKey('Y'), PlainKey('c')},
       "     Invalid drive specification, REENTER? Y/N", 'C', true, 2},
      {"Esc abandons", 10'000'000, {Esc}, "", 'A', false, 0},
      {"floppy letters and other keys are refused", 10'000'000, {PlainKey('a'), PlainKey('1'), Up, PlainKey('c')},
       "", 'C', true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    free_on_d = c.free;
    // Only D varies. C keeps ten million bytes, so the cases that go on to 'c' get through. The
    // limit is inclusive: InstallBytesNeeded itself is accepted and one byte less brings the
    // question.
    Installer.FreeBytes = [](char drive) -> int64_t { return drive == 'D' ? free_on_d : 10'000'000; };
    seen.clear();
    dos::ChangeDir("A:\\");  // where the last case's run was left
    // The first Enter takes SELECT DRIVE in the options menu and the second takes HARD DISK in the
    // drive menu, which brings up the letter prompt.
    Press({Enter, Enter});
    int beepsAtPrompt = -1;
    // The starting count is taken at the first key that arrives with the letter prompt on row 18,
    // and the test for a negative value keeps later prompts from moving it. In the last case 'a',
    // '1' and Up are refused at two beeps apiece, and the path dialog adds one: 3 * 2 + 1 = 7.
    host.onKey = [&] {
      if (beepsAtPrompt < 0 && FindOnRow(18, "Enter drive letter for HARD DRIVE") != 0) beepsAtPrompt = host.Beeps();
    };
    TypeKeys(c.keys);
    EXPECT_FALSE(RunInstaller());
    // The hook refers to beepsAtPrompt, which ends with this pass of the loop, so it must not stay
    // installed.
    host.onKey = nullptr;
    EXPECT_EQ(Installer.Config.ProgramDrive, c.drive);
    // A hard-disk layout keeps programs and data on one drive, so both letters change together,
    // and both are still 'A' when the cook gives up.
    EXPECT_EQ(Installer.Config.DataDrive, c.drive);
    if (*c.question) {
      EXPECT_TRUE(Saw(c.question)) << seen;
    }
    EXPECT_EQ(PathDialogShown(), c.pathDialog) << Dump();
    EXPECT_EQ(DriveMenuShown(), !c.pathDialog) << Dump();
    // Each refused key beeps once, the question comes again with its own beep,
    // and the path dialog opens with one.
    if (c.beeps) {
      EXPECT_EQ(host.Beeps() - beepsAtPrompt, c.beeps);
    }
    EXPECT_EQ(dos::CurrentDir(), "A:\\") << "the dialog goes back to the program disk";
  }
}

TEST_F(DialogsTest, ADriveMustHoldTheFilesWhenTheyNeedMoreThanTheFixedFigure) {
  // Two million bytes in one file push the sum of the files above InstallBytesNeeded, so the sum
  // becomes the limit that counts. The ASSERT_GT below stops the test if that no longer holds.
  disk.Write("CALVORNA.EXE", PatternBytes(2'000'000));
  // The configuration has to exist before the sizes are added up: CALVORNA.CFG is copied too, and
  // its bytes belong in the total.
  WriteConfig(ConfigRecord{0, "", 'A', 'A'});
  int64_t total = 0;  // every file of the install list, the installer itself not
  for (const auto& e : fs::directory_iterator(disk.path()))
    if (e.path().filename() != "CVNSETUP.EXE") total += static_cast<int64_t>(e.file_size());
  ASSERT_GT(total, InstallBytesNeeded);
  struct Case {
    int64_t free;
    char drive;
  } cases[] = {{total - 1, 'A'}, {total, 'D'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.free);
    free_on_d = c.free;
    Installer.FreeBytes = [](char drive) -> int64_t { return drive == 'D' ? free_on_d : 10'000'000; };
    seen.clear();
    dos::ChangeDir("A:\\");
    Press({Enter, Enter, PlainKey('d')});
    // Only the refused pass meets the REENTER question. With room for exactly total bytes the run
    // goes straight on to the path dialog and stops there.
    if (c.drive == 'A') Press({PlainKey('n')});
    EXPECT_FALSE(RunInstaller());
    EXPECT_EQ(Installer.Config.ProgramDrive, c.drive);
    EXPECT_EQ(Saw("Drive D does not have enough free space, REENTER?  Y/N"), c.drive == 'A') << seen;
    EXPECT_FALSE(fs::exists(hardD.path() / "CALVORNA"));
  }
}

TEST_F(DialogsTest, InstallPath) {
  // Eight rub-outs, one for each letter of the proposed CALVORNA. A longer default name would need
  // more of them, or its first letters would stay in front of what is typed.
  const std::vector<KeyCode> clear(8, Backspace);
  auto typed = [&](const std::string& text) {
    std::vector<KeyCode> keys = clear;
    for (char ch : text) keys.push_back(PlainKey(static_cast<uint8_t>(ch)));
    keys.push_back(Enter);
    return keys;
  };
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // in the path dialog
    const char* dir;
    // When it is set, the stored layout is on C: while the test picks D:, which shows that the
    // directory's name is carried over to the new drive. KITCHEN less one letter plus '2' then
    // gives KITCHE2.
    std::string stored = "";  // InstallDir of a stored hard-disk layout on C:
  } cases[] = {
      {"the proposal", {Enter}, "CALVORNA"},
      {"lower case typed", typed("soups"), "SOUPS"},
      {"nine letters", typed("ABCDEFGHI"), "ABCDEFGH"},
      {"a long extension", typed("LONGNAME.EXTENSION"), "LONGNAME.EXT"},
      {"a trailing backslash", typed("SOUPS\\"), "SOUPS"},
      {"a trailing dot", typed("SOUPS."), "SOUPS"},
      {"nothing left", typed(""), "CALVORNA"},
      {"Esc after typing", {PlainKey('X'), Esc}, "CALVORNA"},
      {"arrow keys do nothing", {ExtKey(key::Left), ExtKey(key::Home), Enter}, "CALVORNA"},
      {"a stored directory is proposed on the new drive", {Enter}, "KITCHEN", "KITCHEN"},
      {"a stored directory edited", {Backspace, PlainKey('2'), Enter}, "KITCHE2", "KITCHEN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stored.empty())
      WriteConfig(ConfigRecord{0, "", 'A', 'A'});
    else
      WriteConfig(ConfigRecord{0, c.stored, 'C', 'C'});
    // A fresh state keeps the directory chosen in the last pass from showing up as this one's
    // result. It also discards the FreeBytes function, hence the next line.
    Installer = SetupState{};
    Installer.FreeBytes = [](char) -> int64_t { return 10'000'000; };
    Press({Enter, Enter, PlainKey('d')});
    TypeKeys(c.keys);
    EXPECT_FALSE(RunInstaller());
    EXPECT_EQ(Installer.Config.InstallDir, c.dir);
    EXPECT_NE(FindOnRow(6, "SETUP OPTIONS"), 0) << "back in the menu\n" << Dump();
    EXPECT_TRUE(fs::is_empty(hardD.path())) << "the trial directory was taken away again";
  }
}

TEST_F(DialogsTest, InstallPathHoldsTwentySixCharacters) {
  Press({Enter, Enter, PlainKey('d')});
  TypeKeys(std::vector<KeyCode>(8, Backspace));
  TypeKeys(std::vector<KeyCode>(27, PlainKey('Q')));
  // Two more rub-outs than the field can hold characters, so that the last two meet an empty name.
  TypeKeys(std::vector<KeyCode>(28, Backspace));
  // The screen and the beeps as the first key after the Q's arrives.
  int keysTaken = 0, beepsInDialog = -1, beepsAfterQs = -1;
  std::string lineAfterQs;
  host.onKey = [&] {
    ++keysTaken;
    if (keysTaken == 4) beepsInDialog = host.Beeps();  // the path box is up
    // Three keys lead to the path box, 8 clear the proposal and 27 are Q's, so key 39 is the first
    // of the final rub-outs. The hook runs before that key takes effect, and the line still shows
    // the full name.
    if (keysTaken == 3 + 8 + 27 + 1) {
      beepsAfterQs = host.Beeps();
      lineAfterQs = Text(12, 18, 56);
    }
  };
  EXPECT_FALSE(RunInstaller());
  // The hook writes to locals of this test through references, so it is removed before they go out
  // of scope.
  host.onKey = nullptr;
  EXPECT_EQ(beepsAfterQs - beepsInDialog, 1) << "the 27th character";
  // The prompt takes 28 columns and the name 26, and the two blanks after them fill the 56 that
  // were read: the 27th Q left no mark on the screen.
  EXPECT_EQ(lineAfterQs, "    ENTER INSTALL PATH - D:\\" + std::string(26, 'Q') + "  ");
  // 26 rub-outs empty the name; each of the two beyond beeps.
  EXPECT_EQ(host.Beeps() - beepsAfterQs, 2);
  EXPECT_EQ(Text(12, 18, 30), "    ENTER INSTALL PATH - D:\\  ");
  EXPECT_EQ(Fg(12, 18), Colors.HintText);
}

TEST_F(DialogsTest, AnExistingDirectoryCannotBeChosen) {
  struct Case {
    const char* what;
    std::vector<KeyCode> answer;
    const char* dir;
  } cases[] = {
      {"no gives up on it", {PlainKey('n')}, "CALVORNA"},
      {"Esc gives up on it", {Esc}, "CALVORNA"},
      {"yes edits it again", {PlainKey('y'), Backspace, Backspace, Backspace, Backspace, PlainKey('2'), Enter},
       "CALV2"},
  };
  // Made once for the three passes. The dialog must leave it alone each time, or the next pass
  // would find the name free and ask nothing.
  fs::create_directory(hardD.path() / "CALVORNA");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installer = SetupState{};
    Installer.FreeBytes = [](char) -> int64_t { return 10'000'000; };
    seen.clear();
    // The last Enter accepts the proposed CALVORNA, which already exists on D:, so the answers
    // below go to the REENTER question.
    Press({Enter, Enter, PlainKey('d'), Enter});
    TypeKeys(c.answer);
    EXPECT_FALSE(RunInstaller());
    EXPECT_EQ(Installer.Config.InstallDir, c.dir);
    // Placed from column (28 - 8) div 2 of the window, which starts at column 12.
    EXPECT_NE(seen.find("\n" + std::string(20, ' ') + " Cannot create D:\\CALVORNA REENTER? Y/N"),
              std::string::npos)
        << seen;
    EXPECT_TRUE(fs::exists(hardD.path() / "CALVORNA"));
    // CALV2 was accepted, yet nothing of that name stays behind: choosing a directory does not
    // leave it on the disk. The older CALVORNA, which the dialog did not make, is kept.
    EXPECT_FALSE(fs::exists(hardD.path() / "CALV2"));
  }
}

TEST_F(DialogsTest, DefaultPrinter) {
  struct Case {
    const char* what;
    uint8_t stored;
    // With 2, 2, 0x90 the first Enter brings the question, 'y' goes back to the printer menu, and
    // the second Enter is accepted as LPT2. An empty list stands for a printer that is there.
    std::vector<uint8_t> lpt2Statuses;  // one per init and per status read
    std::vector<KeyCode> keys;          // in the printer menu
    uint8_t chosen;
    bool invalidAsked;
  } cases[] = {
      {"Esc forgets a stored LPT2", 1, {}, {Esc}, 0, false},
      {"Enter keeps a stored LPT2", 1, {}, {Enter}, 1, false},
      {"LPT2 chosen on a machine that has it", 0, {}, {Down, Enter}, 1, false},
      {"wrapping upwards reaches LPT2", 0, {}, {Up, Enter}, 1, false},
      {"LPT2 missing, no", 0, {2}, {Down, Enter, PlainKey('n')}, 0, true},
      {"LPT2 missing, yes, then it answers", 1, {2, 2, 0x90}, {Enter, PlainKey('y'), Enter}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteConfig(ConfigRecord{c.stored, "", 'A', 'B'});
    host.SetPrinterStatuses(1, c.lpt2Statuses);
    host.printerInits.clear();
    seen.clear();
    // Down and Enter take SELECT PRINTER in the options menu. The printer menu then opens with its
    // bar on the stored choice, which is why a bare Enter keeps LPT2.
    Press({Down, Enter});
    TypeKeys(c.keys);
    EXPECT_FALSE(RunInstaller());
    EXPECT_EQ(Installer.Config.PrinterChoice, c.chosen);
    EXPECT_EQ(Saw(" Invalid printer selection - REENTER? Y/N "), c.invalidAsked);
    EXPECT_NE(FindOnRow(6, "SETUP OPTIONS"), 0) << "back in the menu\n" << Dump();
    EXPECT_EQ(Text(13, 8, 20), std::string(20, ' ')) << "the menu screen covers the printer boxes";
    // The statuses belong to the host, which outlives the pass, so LPT2 is put back as it was.
    host.SetPrinterStatuses(1, {});
  }
}

}  // namespace
