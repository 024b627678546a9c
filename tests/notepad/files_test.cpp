// The notepad's entry checks, loading and saving, and the boxes that report
// each failure, through the options panel.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "notepad/notepad_state.h"
#include "notepad_rig.h"
#include "platform/dos.h"
#include "screen/colors.h"
#include "common/program_state.h"

namespace {

// Keys are scripted first and taken during RunPad, so a test may set its hooks after queuing them.
// A run whose keys give out in the panel or in a box leaves that on the screen for the checks.
class NotepadFiles : public NotepadRig {
 protected:
  // Types text into the editor, then opens the panel and chooses SAVE TO DISK
  // (the lit item once the text has changes) and answers the question.
  void TypeAndSave(const std::string& text, char answer) {
    ToEditor();
    Type(text);
    Press({F10, Enter, PlainKey(static_cast<uint8_t>(answer))});
  }
};

// Low from the start, so the warning comes on entry: 20480 / 1024 = 20K.
int64_t Free20480(char) { return 20480; }
// Figures for the save only: on entry, with nothing typed yet, the drive
// reports plenty, so no entry box takes a key.
constexpr int64_t Plenty = 1 << 30;
// A drive that cannot report its space answers -1.
int64_t FreeNone(char) { return Notepad.Modified ? -1 : Plenty; }
int64_t Free20(char) { return Notepad.Modified ? 20 : Plenty; }
// Together with 1541 below, the two sides of the limit in the space check test.
int64_t Free1540(char) { return Notepad.Modified ? 1540 : Plenty; }
int64_t Free1541(char) { return Notepad.Modified ? 1541 : Plenty; }

TEST_F(NotepadFiles, EntryWithoutAFileOpensThePanelOnCreateForNoname) {
  Program.NotepadFileName = "C:\\GONE.TXT";
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Program.NotepadFileName, "C:\\NONAME.TXT");
  EXPECT_EQ(Text(56, 1, 17), "  F10 = OPTIONS  ");
  EXPECT_EQ(Fg(58, 1), Colors.MainText);
  EXPECT_EQ(Bg(58, 1), 0);
  EXPECT_EQ(Text(57, 11, 14), "  \"Esc\"  Quits");
  EXPECT_EQ(Bg(57, 11), 7);
  EXPECT_EQ(Fg(59, 11), 0);
  const char* items[] = {" SAVE TO DISK", " CREATE  FILE", " LOAD A FILE ", " RENAME  FILE", "  EDIT  FILE ",
                         " EXIT to MAIN"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Text(58, 5 + i, 13), items[i]);
  EXPECT_EQ(BarItem(), 2);
  EXPECT_EQ(Bg(55, 3), 0);  // the box's black ring
  EXPECT_EQ(Bg(57, 4), 7);  // its grey frame
  EXPECT_FALSE(Console.screen.cursorVisible);
  // Loading would have left a beep and two pauses here.
  EXPECT_EQ(host.delays.size(), 0u) << "nothing was loaded";
}

TEST_F(NotepadFiles, EntryLoadsTheFileItWasLastOn) {
  OpenLines(3);
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(WindowRow(1), "LINE 1");
  EXPECT_EQ(WindowRow(3), "LINE 3");
  EXPECT_EQ(BarItem(), 5);
  EXPECT_EQ((std::vector<int>{25, 1000, 1000}), host.delays);  // Beep, then the two pauses of loading
}

TEST_F(NotepadFiles, LoadingBoxNamesTheFile) {
  OpenLines(3);
  host.onSleep = [&](int ms) {
    // The 25 ms sleep of the Beep is passed over. The first long pause is checked and the hook
    // then removes itself, so the second is not.
    if (ms != 1000) return;
    EXPECT_NE(RowText(16).find("LOADING TEXTFILE"), std::string::npos);
    // Centring goes by the 12 characters of the name alone: 10 + 19 - 1 = 28 is the column where
    // the whole 25-character line starts.
    EXPECT_EQ(Text(10 + (50 - 12) / 2 - 1, 18, 25), "  Loading C:\\NOTES.TXT...");
    host.onSleep = nullptr;
  };
  EXPECT_FALSE(RunPad());
}

TEST_F(NotepadFiles, DriveNotReadyOnEntryRepeatsUntilTheDriveAnswers) {
  TempDir other;
  dos::Dos.current = 'D';  // not mounted: it cannot report its free space
  int keys = 0;
  // Drive D is mounted as the second key is taken, before the check that follows it. The first key
  // therefore meets a drive still not ready and brings the box a second time, which is the one
  // examined below while keys is 1.
  host.onKey = [&] {
    if (++keys == 2) MountTempDrive('D', other);
  };
  Press({PlainKey('a'), PlainKey('b')});
  host.onWaitKey = [&] {
    if (keys == 1) {
      EXPECT_NE(RowText(6).find("DISK NOT READY"), std::string::npos);
      EXPECT_EQ(Text(18, 8, 38), "        ERROR, disk drive not ready...");
      EXPECT_EQ(Fg(27, 8), 12);
      EXPECT_EQ(Text(18, 10, 41), "      Insert disk and strike any  key... ");
      EXPECT_EQ(Fg(25, 10), 15);
    }
  };
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(keys, 2);
  EXPECT_EQ(host.bells, 2);  // one per try
  EXPECT_EQ(BarItem(), 2) << Dump();
  EXPECT_EQ(RowText(6).find("DISK NOT READY"), std::string::npos) << "the screen was drawn again";
}

TEST_F(NotepadFiles, LittleFreeSpaceOnEntryWarnsInWholeKilobytes) {
  NotepadDisk.FreeBytes = Free20480;
  Press(PlainKey('a'));
  bool shown = false;
  host.onWaitKey = [&] {
    // Later waits are those of the panel, when the box is gone, so just the first is examined.
    if (shown) return;
    shown = true;
    EXPECT_NE(RowText(6).find("DISK SPACE WARNING"), std::string::npos);
    EXPECT_EQ(Text(18, 8, 44), "  WARNING!!! Only 20K diskspace available...");
    EXPECT_EQ(Text(18, 10, 38), "         Strike any key to continue...");
  };
  EXPECT_FALSE(RunPad());
  EXPECT_TRUE(shown);
  EXPECT_EQ(host.bells, 1);
  EXPECT_EQ(BarItem(), 2);
}

// The last line gets no line end, so a text of one line is written as its bare characters.
TEST_F(NotepadFiles, SaveWritesTheTextWithLineEndsBetweenLines) {
  TypeAndSave("abc", 'y');
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(dir.Read("NONAME.TXT"), "abc");
  EXPECT_FALSE(Notepad.Modified);
}

TEST_F(NotepadFiles, SaveQuestionNamesTheFile) {
  ToEditor();
  Type("abc");
  Press({F10, Enter});
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Text(12, 15, 35), "                     SAVE TEXT FILE") << Dump();
  // Interior from column 13; the name is centred on 46 columns.
  EXPECT_EQ(Text(13 + (46 - 13) / 2 - 1, 17, 23), "Save C:\\NONAME.TXT Y/N?");
  // 13 + 33 / 2 - 1 = 28 in whole-number division, the column of the S of Save.
  EXPECT_EQ(Fg(13 + 15, 17), 15);
}

TEST_F(NotepadFiles, NoAtTheSaveQuestionWritesNothingAndKeepsTheChanges) {
  TypeAndSave("abc", 'n');
  EXPECT_FALSE(RunPad());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "NONAME.TXT"));
  EXPECT_TRUE(Notepad.Modified);
  EXPECT_EQ(BarItem(), 1);
}

// An a followed by Enter is two lines, the second empty, and so three bytes with the line end
// between them. An only line left empty gives a file of no bytes.
TEST_F(NotepadFiles, SavedTextsComeBackByteForByte) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    std::string bytes;
  } cases[] = {
      {"letters", {PlainKey('a'), PlainKey('b')}, "ab"},
      {"a line and an empty line", {PlainKey('a'), Enter}, "a\r\n"},
      {"an only line left empty", {PlainKey('a'), Backspace}, ""},
      {"an empty line between two", {PlainKey('a'), Enter, Enter, PlainKey('b')}, "a\r\n\r\nb"},
  };
  for (const Case& c : cases) {
    Restart();
    // Removed so that the bytes read below come from this case's save and not from the one before.
    std::filesystem::remove(dir.path() / "NONAME.TXT");
    ToEditor();
    for (const KeyCode& k : c.keys) Press(k);
    Press({F10, Enter, PlainKey('y')});
    EXPECT_FALSE(RunPad()) << c.what;
    EXPECT_EQ(dir.Read("NONAME.TXT"), c.bytes) << c.what;
    EXPECT_FALSE(Notepad.Modified) << c.what;
    EXPECT_EQ(BarItem(), 1) << c.what << ": the panel keeps its item after the save";
  }
}

TEST_F(NotepadFiles, FailedSavesSayWhyAndKeepTheTextChanged) {
  struct Case {
    const char* what;
    bool readOnly;
    int64_t (*freeBytes)(char);
    uint64_t diskLimit;  // 0: none
    const char* message;
  } cases[] = {
      {"file cannot be created", true, nullptr, 0, "   ERROR, cannot open file to save work..."},
      {"drive cannot report its space", false, FreeNone, 0, "   ERROR, disk not ready, work not saved..."},
      {"not enough space", false, Free20, 0, "  Insufficient disk space, work not saved..."},
      {"the write fails", false, nullptr, 10, "      Disk write ERROR, work not saved..."},
  };
  const std::string good = NumberedLines(3);
  for (const Case& c : cases) {
    Restart();
    const auto path = dir.path() / "NOTES.TXT";
    // The first case leaves the file read-only, and dir.Write must be able to replace it.
    if (std::filesystem::exists(path)) std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    dir.Write("NOTES.TXT", good);
    if (c.readOnly) std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    Program.NotepadFileName = "C:\\NOTES.TXT";
    NotepadDisk.FreeBytes = c.freeBytes;
    ToEditor();
    Type("more");
    Press({F10, Enter, PlainKey('y')});
    // Made after dir.Write so that the limit meets the module's save and not the setup, and ended
    // by the reset before the next case writes. Three lines of six characters and the four typed
    // make 22 even without line ends, well over 10.
    std::unique_ptr<DiskFullAfter> full;
    if (c.diskLimit) full = std::make_unique<DiskFullAfter>(c.diskLimit);
    EXPECT_FALSE(RunPad()) << c.what;
    full.reset();
    // The box stays up while it waits for its key: interior from column 18, row 16.
    EXPECT_EQ(Text(17, 15, 30), "                SAVE TEXT FILE") << c.what;
    // The messages differ in length, so the width read is taken from each one.
    EXPECT_EQ(Text(18, 17, static_cast<int>(std::string(c.message).size())), c.message) << c.what << Dump();
    EXPECT_EQ(Fg(22, 17), 12) << c.what;
    EXPECT_EQ(Text(18, 19, 36), "         Press any key when ready...") << c.what;
    EXPECT_EQ(host.bells, 1) << c.what;
    EXPECT_TRUE(Notepad.Modified) << c.what;
    EXPECT_EQ(dir.Read("NOTES.TXT"), good) << c.what << ": the file on the disk is untouched";
  }
}

// The space check counts each line's characters and one byte per line plus one.
TEST_F(NotepadFiles, SpaceCheckNeedsLineCountPlusOnePlusTheCharacters) {
  std::string text;
  // 19 lines of 38 characters and 21 of 37 make 722 + 777 = 1499, and the x typed below makes
  // 1500. On 40 lines the check then needs 1500 + 40 + 1 = 1541, so 1541 free bytes are enough and
  // 1540 are not.
  for (int k = 1; k <= 40; ++k) text += (k > 1 ? "\r\n" : "") + std::string(k <= 19 ? 38 : 37, static_cast<char>('a' + k % 26));
  struct Case {
    int64_t (*freeBytes)(char);
    bool saved;
  } cases[] = {{Free1541, true}, {Free1540, false}};
  for (const Case& c : cases) {
    Restart();
    dir.Write("NOTES.TXT", text);  // 1499 characters on 40 lines
    Program.NotepadFileName = "C:\\NOTES.TXT";
    NotepadDisk.FreeBytes = c.freeBytes;
    ToEditor();
    Type("x");  // 1500
    Press({F10, Enter, PlainKey('y')});
    EXPECT_FALSE(RunPad());
    // The x makes a saved file differ from the original, so a difference shows that the save took
    // place.
    EXPECT_EQ(dir.Read("NOTES.TXT") != text, c.saved);
    EXPECT_EQ(Notepad.Modified, !c.saved);
  }
}

}  // namespace
