// The options panel's items: leaving, CREATE FILE, RENAME FILE and LOAD A
// FILE, with their name dialog and error boxes.
#include <filesystem>
#include <string>
#include <vector>

#include "notepad/notepad_state.h"
#include "notepad_rig.h"
#include "common/program_state.h"

namespace {

// The tests give the panel's items by number from the top: 1 SAVE TO DISK, 2 CREATE FILE, 3 LOAD A
// FILE, 4 RENAME FILE, 5 EDIT FILE, 6 EXIT to MAIN.
class NotepadPanel : public NotepadRig {
 protected:
  // Moves the lit item from `from` down to `to` and chooses it.
  void Choose(int from, int to) {
    // Down on item 6 wraps to item 1, so Choose(5, 2) presses Down three times (6, 1, 2) before
    // Enter. Keep `to` within 1 to 6, as the loop would not end on a number it never reaches.
    for (int i = from; i != to; i = i % 6 + 1) Press(Down);
    Press(Enter);
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }
};

TEST_F(NotepadPanel, LeavingAsksAboutChangesAndClearsTheScreen) {
  struct Case {
    const char* what;
    std::vector<KeyCode> leave;
    std::string onDisk;
  } cases[] = {
      {"Esc in the panel, saved", {F10, Esc, PlainKey('y')}, "hi"},
      {"Esc in the panel, changes dropped", {F10, Esc, PlainKey('n')}, ""},
      {"EXIT to MAIN, saved", {F10, Up, Enter, PlainKey('Y')}, "hi"},  // from SAVE TO DISK up to EXIT
  };
  for (const Case& c : cases) {
    Restart();
    // Restart keeps the files, and the first case saves NONAME.TXT. Without the removal the next
    // case would start from that text instead of an empty one.
    std::filesystem::remove(dir.path() / "NONAME.TXT");
    ToEditor();
    Type("hi");
    for (const KeyCode& k : c.leave) Press(k);
    EXPECT_TRUE(RunPad()) << c.what;
    // A file that does not exist counts as "", which is what the case with dropped changes
    // expects.
    EXPECT_EQ(Exists("NONAME.TXT") ? dir.Read("NONAME.TXT") : "", c.onDisk) << c.what;
    EXPECT_EQ(RowText(1), std::string(80, ' ')) << c.what;
    EXPECT_EQ(RowText(25), std::string(80, ' ')) << c.what;
    EXPECT_EQ(Bg(1, 25), 0) << c.what;
    EXPECT_TRUE(Notepad.Text.Lines.empty()) << c.what << ": the buffer is released";
  }
}

TEST_F(NotepadPanel, UnchangedTextLeavesWithoutAQuestion) {
  OpenLines(2);
  // No answer is queued after Esc, so a save question would use up the keys and RunPad would
  // return false.
  Press(Esc);
  EXPECT_TRUE(RunPad());
  EXPECT_EQ(host.Beeps(), 1);  // the loading box's only
}

// A save that was wanted but failed must not drop the text on the way out:
// the cook stays in the panel and can save elsewhere or leave with "N".
TEST_F(NotepadPanel, LeavingAfterAFailedSaveStaysInThePanel) {
  const auto path = dir.Write("NOTES.TXT", "old");
  // With read permission alone the notepad can still load "old", but the save that "y" asks for
  // fails.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  Program.NotepadFileName = "C:\\NOTES.TXT";
  ToEditor();
  Type("new ");
  Press({F10, Esc, PlainKey('y'), PlainKey(' ')});  // the error box takes the blank
  EXPECT_FALSE(RunPad());
  EXPECT_FALSE(Notepad.Quit);
  EXPECT_TRUE(Notepad.Modified);
  EXPECT_EQ(BarItem(), 1) << Dump();
  // The typed text went in before the loaded text, and it must still be there after the failed
  // save.
  EXPECT_EQ(WindowRow(1), "new old");
  EXPECT_EQ(dir.Read("NOTES.TXT"), "old");

  Press({Esc, PlainKey('n')});
  EXPECT_TRUE(RunPad());
  EXPECT_EQ(dir.Read("NOTES.TXT"), "old");
}

TEST_F(NotepadPanel, CreateFileStartsAnEmptyTextUnderTheNewName) {
  OpenLines(2);
  Choose(5, 2);
  Type("letter.text");
  Press(Enter);
  EXPECT_FALSE(RunPad());
  // The name is put in capitals, its extension is cut to three characters and the directory is
  // added: letter.text becomes C:\LETTER.TEX.
  EXPECT_EQ(Program.NotepadFileName, "C:\\LETTER.TEX");
  EXPECT_EQ(WindowRow(1), "");
  EXPECT_EQ(BarItem(), 5);
  EXPECT_FALSE(Notepad.Modified);
  EXPECT_FALSE(Exists("LETTER.TEX")) << "nothing is written before a save";
  EXPECT_EQ(dir.Read("NOTES.TXT"), NumberedLines(2));
}

TEST_F(NotepadPanel, NameDialogShowsItsBoxAndField) {
  OpenLines(2);
  Choose(5, 2);
  Type("ab");
  // No Enter is queued, so the dialog is still open when the keys run out.
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Text(22, 16, 25), "          ENTER FILE NAME");
  EXPECT_EQ(Text(22, 20, 24), "      \"Esc\" to abort... ");
  EXPECT_EQ(Bg(22, 20), 7);
  EXPECT_EQ(Fg(28, 20), 0);
  EXPECT_EQ(Text(25, 18, 18), "Enter file name : ");
  EXPECT_EQ(Fg(25, 18), 15);
  // The prompt is 18 characters long from column 25, so the field starts at column 43. The letters
  // are already capitals before Enter is pressed.
  EXPECT_EQ(Text(43, 18, 2), "AB");
}

TEST_F(NotepadPanel, CreateFileNamesThatChangeNothing) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    // Whether the error box is expected. NOTES.TXT is on the disk as well, yet typing the current
    // name again is no error; the name of another existing file is.
    bool creationBox;
  } cases[] = {
      {"Esc gives the current name", {Esc}, false},
      {"the current name typed again", {PlainKey('n'), PlainKey('o'), PlainKey('t'), PlainKey('e'), PlainKey('s'),
                                         PlainKey('.'), PlainKey('t'), PlainKey('x'), PlainKey('t'), Enter},
       false},
      {"an existing file's name", {PlainKey('o'), PlainKey('l'), PlainKey('d'), Enter}, true},
  };
  for (const Case& c : cases) {
    Restart();
    OpenLines(2);
    dir.Write("OLD", "x");
    Choose(5, 2);
    for (const KeyCode& k : c.keys) Press(k);
    EXPECT_FALSE(RunPad()) << c.what;
    EXPECT_EQ(Program.NotepadFileName, "C:\\NOTES.TXT") << c.what;
    EXPECT_EQ(Notepad.Text.LineCount, 2) << c.what;
    // No key is queued to close the box, so if it came up it is still on the screen when the run
    // ends.
    const bool boxed = RowText(15).find("FILE CREATION ERROR") != std::string::npos;
    EXPECT_EQ(boxed, c.creationBox) << c.what << "\n" << Dump();
    if (boxed) {
      // Interior from column 20, row 16; the name is placed by (14 - its length) / 2.
      EXPECT_EQ(Text(20 + (14 - 3) / 2 - 1, 17, 31), "  Sorry, OLD already exists... ");
      // The message starts at column 20 + 5 - 1 = 24 with two blanks, so column 28 falls inside
      // "Sorry".
      EXPECT_EQ(Fg(28, 17), 12);
      EXPECT_EQ(Text(20, 19, 34), "       Press any key when ready...");
      EXPECT_EQ(host.bells, 1);
    } else {
      EXPECT_EQ(BarItem(), 2) << c.what;
    }
  }
}

TEST_F(NotepadPanel, InvalidNameAsksToTryAgain) {
  OpenLines(2);
  Choose(5, 2);
  Type("a+b");
  Press(Enter);
  // The Y/N question gets no answer here, so its box stays up for the checks.
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Text(15, 15, 37), "            INVALID FILE NAME ENTERED");
  // Interior from column 16, row 16; x = (12 - 3) / 2.
  EXPECT_EQ(Text(16 + 3, 17, 37), "  Sorry, \"A+B\" is not a valid name...");
  EXPECT_EQ(Fg(22, 17), 12);
  EXPECT_EQ(Text(16, 19, 41), "     Would you like to try another?  Y/N ");
  EXPECT_EQ(host.bells, 1);
  EXPECT_EQ(BarItem(), 2) << "the panel stands behind the box";

  // "Y" asks again; a valid name then stands.
  Restart();
  OpenLines(2);
  Choose(5, 2);
  Type("a+b");
  Press({Enter, PlainKey('y')});
  // The refused "a+b" must not linger in the field: typing "ok" alone has to give C:\OK.
  Type("ok");
  Press(Enter);
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Program.NotepadFileName, "C:\\OK");
  EXPECT_EQ(BarItem(), 5);

  // Anything else gives up: nothing changes.
  Restart();
  OpenLines(2);
  Choose(5, 2);
  // A name with nothing before its dot is refused just like one with a plus sign.
  Type(".txt");
  Press({Enter, PlainKey('n')});
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Program.NotepadFileName, "C:\\NOTES.TXT");
  EXPECT_EQ(Notepad.Text.LineCount, 2);
  EXPECT_EQ(BarItem(), 2);
}

TEST_F(NotepadPanel, RenameMovesASavedFileAndOnlyRenamesANewOne) {
  OpenLines(2);
  Choose(5, 4);
  Type("moved.txt");
  Press(Enter);
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Program.NotepadFileName, "C:\\MOVED.TXT");
  // The rename acts on the disk at once, without a save.
  EXPECT_FALSE(Exists("NOTES.TXT"));
  EXPECT_EQ(dir.Read("MOVED.TXT"), NumberedLines(2));
  EXPECT_EQ(BarItem(), 5);
  EXPECT_EQ(WindowRow(2), "LINE 2");

  Restart();
  Program.NotepadFileName = "C:\\NONAME.TXT";
  // With the new file NONAME.TXT the panel opens on CREATE FILE, not EDIT FILE, so the count
  // starts from 2.
  Choose(2, 4);
  Type("fresh");
  Press(Enter);
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Program.NotepadFileName, "C:\\FRESH");
  // NONAME.TXT was never written, so there is nothing to move: only the name in memory changes,
  // and no file appears.
  EXPECT_FALSE(Exists("FRESH"));
}

TEST_F(NotepadPanel, RenameToAnExistingNameFails) {
  OpenLines(2);
  dir.Write("TAKEN.TXT", "keep");
  Choose(5, 4);
  Type("taken.txt");
  Press(Enter);
  EXPECT_FALSE(RunPad());
  EXPECT_NE(RowText(15).find("FILE CREATION ERROR"), std::string::npos);
  EXPECT_NE(RowText(17).find("Sorry, TAKEN.TXT already exists..."), std::string::npos);
  EXPECT_EQ(Program.NotepadFileName, "C:\\NOTES.TXT");
  // A refused rename must leave both files as they were, the one that holds the name and the one
  // that was to get it.
  EXPECT_EQ(dir.Read("TAKEN.TXT"), "keep");
  EXPECT_EQ(dir.Read("NOTES.TXT"), NumberedLines(2));
}

}  // namespace
