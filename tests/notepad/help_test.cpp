// The notepad's keyboard help: three pages in the notepad's colours over its
// text, the keys that leave it, and the screen that names missing pages.
#include <string>

#include "notepad/notepad_state.h"
#include "notepad_rig.h"
#include "common/program_state.h"

namespace {

// Each test queues the keys that open the help over a three-line text, adds its own keys, and then
// calls RunPad.
class NotepadHelp : public NotepadRig {
 protected:
  void WritePages() {
    // Page one has two lines and the others one. The footer comes two rows below the last line, so
    // it is on row 7 for page one and on row 6 for page three.
    dir.Write("KEYBRD1.HLP", "Notepad keys\r\nArrows move");
    dir.Write("KEYBRD2.HLP", "Page two");
    dir.Write("KEYBRD3.HLP", "Page three");
  }
  // Into the editor with the cursor moved off the first cell, then F1.
  void OpenHelp() {
    OpenLines(3);
    ToEditor();
    // Down and Right take the cursor from the first cell to text row 2, column 2, which is screen
    // row 3. KeysThatLeaveTheHelp expects it back there after Esc.
    Press({Down, Right, F1});
  }
};

TEST_F(NotepadHelp, FirstPageInItsFrameAndColours) {
  WritePages();
  OpenHelp();
  // False means the keys ran out with the help still open, so the checks below read its screen.
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Text(10, 1, 13), "  F1 = HELP  ");
  EXPECT_EQ(Fg(17, 1), 14) << "HELP no longer stands out";
  EXPECT_EQ(Text(5, 3, 43), "                           KEYBOARD SUMMARY");
  EXPECT_EQ(Bg(5, 3), 7);
  EXPECT_EQ(Bg(6, 12), 7);
  EXPECT_EQ(Bg(76, 23), 7);
  EXPECT_EQ(Text(7, 4, 12), "Notepad keys");
  EXPECT_EQ(Fg(7, 4), 11);
  EXPECT_EQ(Bg(7, 4), 0);
  EXPECT_EQ(Text(7, 5, 11), "Arrows move");
  EXPECT_EQ(Text(7, 7, 37), "              \"Esc\"  to QUIT   \"PgDn\"");
  // The footer starts at column 7 with 14 blanks, so column 21 is the opening quote of "Esc" and
  // column 28 the t of "to QUIT".
  EXPECT_EQ(Fg(21, 7), 14);  // plain footer piece: NoteText
  EXPECT_EQ(Fg(28, 7), 9);   // highlighted: NoteKeyName
  EXPECT_EQ(Text(1, 2, 6), "LINE 1") << "the text around the frame stays";
  EXPECT_FALSE(Console.screen.cursorVisible);
}

TEST_F(NotepadHelp, PagesTurnAndRefuseToGoPastTheEnds) {
  WritePages();
  OpenHelp();
  Press({PgUp, PgDn, PgDn, PgDn});
  int beepsBefore = -1;
  // With four keys left, none of the page keys has been taken yet, so earlier beeps stay out of
  // the difference. PgUp on page one and the third PgDn, on page three, beep once each, which
  // makes two.
  host.onKey = [&] {
    if (host.KeysLeft() == 4) beepsBefore = host.Beeps();
  };
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(host.Beeps() - beepsBefore, 2);
  EXPECT_EQ(Text(7, 4, 10), "Page three");
  EXPECT_EQ(Text(7, 6, 19), "             \"Esc\" ");
}

TEST_F(NotepadHelp, KeysThatLeaveTheHelp) {
  WritePages();
  struct Case {
    const char* what;
    KeyCode key;
    bool toPanel;
  } cases[] = {{"Esc goes back to editing", Esc, false},
               {"F10 opens the panel", F10, true},
               {"Left opens the panel", Left, true},
               {"Right opens the panel", Right, true}};
  for (const Case& c : cases) {
    Restart();
    OpenHelp();
    // PgDn comes first so that the leaving key is tried from page two, not only from the page the
    // help opens on.
    Press({F1, PgDn, c.key});  // F1 does nothing inside the help
    EXPECT_FALSE(RunPad()) << c.what;
    EXPECT_EQ(Notepad.Mode, c.toPanel ? 2 : 1) << c.what;
    EXPECT_EQ(Text(10, 1, 13), "  F1 = HELP  ") << c.what;
    EXPECT_EQ(Fg(17, 1), 9) << c.what << ": HELP is lit again";
    EXPECT_EQ(WindowRow(3), "LINE 3") << c.what << ": the text is back";
    EXPECT_EQ(Bg(5, 3), 1) << c.what;
    if (c.toPanel) {
      EXPECT_EQ(BarItem(), 5) << c.what;
    } else {
      // Back in the editor where the cursor was.
      EXPECT_EQ(Console.screen.cursorRow, 3) << c.what;
      EXPECT_EQ(Console.screen.cursorCol, 2) << c.what;
      EXPECT_TRUE(Console.screen.cursorVisible) << c.what;
    }
  }
}

TEST_F(NotepadHelp, MissingPageNamesEveryFileOfTheSet) {
  dir.Write("KEYBRD1.HLP", "one");
  dir.Write("KEYBRD3.HLP", "three");
  // Page one exists and no PgDn is queued, so a single gap in the set must bring the error screen
  // as soon as F1 is pressed.
  OpenHelp();
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Text(7 + 4, 7, 48), "              Sorry, ERROR locating help files. ");
  EXPECT_EQ(Fg(30, 7), 11);
  EXPECT_EQ(Text(8, 10, 66), " Insert CALVORNA KITCHEN PROGRAM DISK or check for the following: ");
  // A name of 14 characters is centred in a width of 70: x is 28, so the names start at column 34.
  const int x = (70 - 14) / 2;  // "C:\KEYBRD1.HLP"
  EXPECT_EQ(Text(6 + x, 13, 14), "C:\\KEYBRD1.HLP");
  EXPECT_EQ(Text(6 + x, 14, 14), "C:\\KEYBRD2.HLP");
  EXPECT_EQ(Text(6 + x, 15, 14), "C:\\KEYBRD3.HLP");
  EXPECT_EQ(Fg(6 + x, 14), 12);
  EXPECT_EQ(Text(7, 18, 45), "                        Strike key when ready");
  EXPECT_EQ(Fg(40, 18), 15);

  for (const KeyCode& k : {PgDn, F10}) {
    // The files outlive Restart, so KEYBRD2.HLP is still missing in both rounds.
    Restart();
    OpenHelp();
    Press(k);
    EXPECT_FALSE(RunPad());
    EXPECT_EQ(Notepad.Mode, k == F10 ? 2 : 1) << "any key but F10, Left and Right goes back to editing";
    EXPECT_EQ(WindowRow(2), "LINE 2");
  }
}

}  // namespace
