// The notepad's screen and editing keys: the header, the page keys, Ins, the
// change flag and the full-buffer message, through the real key loop.
#include <string>
#include <vector>

#include "notepad/notepad_state.h"
#include "notepad_rig.h"
#include "common/program_state.h"

namespace {

class NotepadEditing : public NotepadRig {};

// The scripted keys never leave the notepad, so RunPad gives false and the screen is read as it
// stood when they ran out. The text window is 23 rows high and covers screen rows 2 to 24, between
// the bars on rows 1 and 25.
TEST_F(NotepadEditing, ScreenShowsHeaderLegendsTextAndCreditRow) {
  OpenLines(30);
  ToEditor();
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Text(10, 1, 13), "  F1 = HELP  ");
  EXPECT_EQ(Text(34, 1, 11), "  INSERT   ");
  EXPECT_EQ(Text(56, 1, 17), "  F10 = OPTIONS  ");
  EXPECT_EQ(Fg(12, 1), 14);   // NoteKey
  EXPECT_EQ(Fg(17, 1), 9);    // NoteKeyName
  EXPECT_EQ(Bg(12, 1), 0);    // NoteKeyBg
  EXPECT_EQ(Bg(1, 1), 7);     // the bar, light grey
  EXPECT_EQ(Bg(1, 25), 7);
  EXPECT_NE(RowText(25).find("Calvorna Kitchen Notepad"), std::string::npos);
  EXPECT_EQ(Fg(2, 25), 0);
  EXPECT_EQ(WindowRow(1), "LINE 1");
  EXPECT_EQ(WindowRow(22), "LINE 22");
  EXPECT_EQ(WindowRow(23), "LINE 23");
  EXPECT_EQ(Fg(1, 2), 14);
  EXPECT_EQ(Bg(1, 2), 1);
  EXPECT_EQ(Console.screen.cursorRow, 2);
  EXPECT_EQ(Console.screen.cursorCol, 1);
  EXPECT_TRUE(Console.screen.cursorVisible);
}

TEST_F(NotepadEditing, MonochromeUsesWhiteOnBlack) {
  Program.ColorOn = false;
  OpenLines(3);
  ToEditor();
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Fg(1, 2), 15);
  EXPECT_EQ(Bg(1, 2), 0);
  EXPECT_EQ(Fg(17, 1), 15);
  EXPECT_EQ(Bg(1, 1), 7);
}

TEST_F(NotepadEditing, InsSwitchesToOverwriteAndItsLegend) {
  OpenLines(3);
  ToEditor();
  Press(Ins);
  Type("X");
  EXPECT_FALSE(RunPad());
  // The overwrite legend takes 13 columns, 33 to 45, two more than the insert legend at 34 to 44,
  // so columns 32 and 46 must still show the bar.
  EXPECT_EQ(Text(33, 1, 13), "  OVERWRITE  ");
  EXPECT_EQ(Bg(33, 1), 0);
  EXPECT_EQ(Bg(32, 1), 7);
  EXPECT_EQ(Bg(46, 1), 7);
  EXPECT_EQ(WindowRow(1), "XINE 1");
  EXPECT_EQ(Console.screen.cursorCol, 2);
  EXPECT_EQ(Console.screen.cursorRow, 2);
}

TEST_F(NotepadEditing, InsTwiceIsBackToInsert) {
  OpenLines(3);
  ToEditor();
  Press({Ins, Ins});
  Type("X");
  EXPECT_FALSE(RunPad());
  // The blanks at columns 33 and 45 belong to the bar here, not to the legend: switching back has
  // to repaint both, or the black ends of OVERWRITE would remain.
  EXPECT_EQ(Text(33, 1, 13), "   INSERT    ");
  EXPECT_EQ(Bg(33, 1), 7);
  EXPECT_EQ(Bg(34, 1), 0);
  EXPECT_EQ(WindowRow(1), "XLINE 1");
}

}  // namespace

namespace {

class NotepadPaging : public NotepadRig {};

std::vector<KeyCode> Times(int n, KeyCode k) { return std::vector<KeyCode>(static_cast<size_t>(n), k); }

TEST_F(NotepadPaging, PageKeysMoveWindowAndCursor) {
  struct Case {
    const char* what;
    int lines;
    std::vector<KeyCode> keys;
    KeyCode pageKey;
    int top, line, column, beeps;
  } cases[] = {
      {"PgDn with less than a page below acts as Ctrl-PgDn and beeps", 27, Times(4, Down), PgDn, 6, 27, 8, 1},
      {"PgDn keeps the row and takes the column after the line on row 22", 28, Times(4, Down), PgDn, 23, 27, 8,
       0},
      {"PgUp with TopLine 24 goes to line 1, column 1", 50, Times(22, Down), PgUp, 1, 1, 1, 0},
      {"PgUp with TopLine 25 goes back 22 lines", 50, Times(23, Down), PgUp, 3, 24, 8, 0},
      {"Ctrl-PgDn on 30 lines puts line 30 on row 22", 30, {}, CtrlPgDn, 9, 30, 8, 0},
      {"Ctrl-PgDn on a short text stays on the first page", 10, {}, CtrlPgDn, 1, 10, 8, 0},
      {"Ctrl-PgUp at line 1, column 1 only beeps", 30, {}, CtrlPgUp, 1, 1, 1, 1},
      {"Ctrl-PgUp from further down goes to the start", 30, {CtrlPgDn}, CtrlPgUp, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    Restart();
    OpenLines(c.lines);
    ToEditor();
    // The PgUp cases page down first, so that Down can reach the top line they need.
    if (c.pageKey == PgUp) Press(PgDn);
    // After that PgDn the top line is 23 and the cursor on row 1; 21 Downs reach row 22 and each
    // one more scrolls, so 22 presses give TopLine 24 and 23 give 25.
    for (const KeyCode& k : c.keys) Press(k);
    Press(c.pageKey);
    int beepsBefore = -1;
    // Loading beeps too. No key is left once the page key has been taken, so the count noted at
    // that moment leaves just the beeps of the page key in the difference.
    host.onKey = [&] {
      if (host.KeysLeft() == 0) beepsBefore = host.Beeps();
    };
    EXPECT_FALSE(RunPad()) << c.what;
    const TextAreaState& s = Notepad.Text;
    EXPECT_EQ(s.TopLine, c.top) << c.what;
    EXPECT_EQ(s.CursorLine, c.line) << c.what;
    EXPECT_EQ(s.CursorColumn, c.column) << c.what;
    EXPECT_EQ(host.Beeps() - beepsBefore, c.beeps) << c.what;
    EXPECT_EQ(WindowRow(1), "LINE " + std::to_string(c.top)) << c.what;
    // With 27 lines and TopLine 6 the smaller figure is 27, shown on window row 22, and row 23
    // must be blank. When the window is full the last line is TopLine + 22 and there is no row
    // below it to check.
    const int lastShown = std::min(c.lines, c.top + 22);
    EXPECT_EQ(WindowRow(lastShown - c.top + 1), "LINE " + std::to_string(lastShown)) << c.what;
    if (lastShown - c.top + 1 < 23) {
      EXPECT_EQ(WindowRow(lastShown - c.top + 2), "") << c.what << "\n" << Dump();
    }
    EXPECT_EQ(Console.screen.cursorRow, c.line - c.top + 2) << c.what;
    EXPECT_EQ(Console.screen.cursorCol, c.column) << c.what;
  }
}

// The options panel's items stand on rows 5 to 10 from column 58; the text's
// window row r on screen row r + 1.
TEST_F(NotepadPaging, TheMouseChoosesAnOptionPlacesTheCursorAndScrolls) {
  OpenLines(30);
  host.ClickAfter(5000, 60, 6);  // CREATE FILE lit, nothing run
  host.ClickAfter(5000, 60, 9);  // EDIT FILE lit
  host.ClickAfter(100, 65, 9);   // and again at once: chosen, into the editor
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Notepad.Mode, notemode::Editing);
  EXPECT_EQ(RowText(6).find("CREATE"), std::string::npos) << "the panel is gone:\n" << Dump();

  Restart();
  OpenLines(30);
  ToEditor();
  host.ClickAfter(5000, 4, 6);  // window row 5: line 5, column 4
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Notepad.Text.CursorLine, 5);
  EXPECT_EQ(Notepad.Text.CursorColumn, 4);
  EXPECT_EQ(Console.screen.cursorRow, 6);
  EXPECT_EQ(Console.screen.cursorCol, 4);

  Restart();
  OpenLines(30);
  ToEditor();
  host.ClickAfter(5000, 4, 3);  // line 2
  // The click put the cursor on window row 2. The two notches together move the text six lines, so
  // TopLine goes from 1 to 7 and the cursor line from 2 to 8.
  host.SendAfter(5000, MouseEvent(MouseAction::WheelDown, 40, 10));
  host.Send(MouseEvent(MouseAction::WheelDown, 40, 10));
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Notepad.Text.TopLine, 7);
  EXPECT_EQ(Notepad.Text.CursorLine, 8);
  EXPECT_EQ(WindowRow(1), "LINE 7");
  EXPECT_EQ(WindowRow(23), "LINE 29");
  EXPECT_EQ(Console.screen.cursorRow, 3) << "the cursor stays on its row as the text moves";
}

TEST_F(NotepadPaging, DownOnRow22ScrollsOneLineAndRow23ShowsTheNext) {
  OpenLines(30);
  ToEditor();
  // 21 presses bring the cursor to row 22; the last one scrolls instead of entering row 23, which
  // then shows the line after the cursor's.
  for (const KeyCode& k : Times(22, Down)) Press(k);
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Notepad.Text.TopLine, 2);
  EXPECT_EQ(WindowRow(1), "LINE 2");
  EXPECT_EQ(WindowRow(22), "LINE 23");
  EXPECT_EQ(WindowRow(23), "LINE 24");
  EXPECT_EQ(Console.screen.cursorRow, 23);
}

}  // namespace

namespace {

class NotepadChanges : public NotepadRig {};

// The options panel opens on SAVE TO DISK when the text has changes and on
// EDIT FILE otherwise, so F10 shows the change flag.
TEST_F(NotepadChanges, EachKeyKeepsOrSetsTheChangeFlagAsItShould) {
  // Joined, these make 40 + 40 = 80 and 40 + 45 = 85 characters, both more than the 79 of a full
  // line, so neither join is possible. The two keys differ in what a refused join does: Backspace
  // leaves the change flag alone, Del sets it.
  const std::string long40(40, 'a'), long45(45, 'b');
  struct Case {
    const char* what;
    std::string file;
    std::vector<KeyCode> keys;
    bool modified;
  } cases[] = {
      {"cursor and page keys", "AB\r\nCD", {Down, Right, ExtKey(key::End), PgDn, ExtKey(key::Home), Up}, false},
      {"Ins", "AB", {Ins, Ins}, false},
      {"Backspace at line 1, column 1 beeps", "AB", {Backspace}, false},
      {"Backspace removes a character", "AB", {ExtKey(key::End), Backspace}, true},
      {"Backspace join that does not fit", long40 + "\r\n" + long40, {Down, Backspace}, false},
      {"Backspace joins two lines", "AB\r\nCD", {Down, Backspace}, true},
      {"Del with nothing under the cursor on the last line", "AB", {ExtKey(key::End), Del}, false},
      {"Del join that does not fit", long40 + "\r\n" + long45, {ExtKey(key::End), Del}, true},
      {"Del removes a character", "AB", {Del}, true},
      {"Enter", "AB", {Enter}, true},
      {"Ctrl-Y on an empty last line beeps", "", {PlainKey(key::Ctrl('Y'))}, true},
      {"a typed letter", "AB", {PlainKey('x')}, true},
      {"a typed control code", "AB", {PlainKey(key::Ctrl('B'))}, true},
      {"Tab moves only", "AB", {PlainKey(key::Tab)}, false},
  };
  for (const Case& c : cases) {
    Restart();
    dir.Write("NOTES.TXT", c.file);
    Program.NotepadFileName = "C:\\NOTES.TXT";
    ToEditor();
    for (const KeyCode& k : c.keys) Press(k);
    Press(F10);
    EXPECT_FALSE(RunPad()) << c.what;
    EXPECT_EQ(Notepad.Modified, c.modified) << c.what;
    EXPECT_EQ(BarItem(), c.modified ? 1 : 5) << c.what << "\n" << Dump();
  }
}

TEST_F(NotepadChanges, EnterWith800LinesShowsNoMoreRoomAndChangesNothingButTheFlag) {
  OpenLines(800);
  ToEditor();
  // With no key after Enter the message is still up when the run ends, so its box can be read; the
  // second run adds one key to take it away.
  Press({Down, Enter});
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Text(10, 8, 61), "  Sorry, no more room for additional lines... strike any key.");
  EXPECT_EQ(Fg(12, 8), 12);
  EXPECT_EQ(Bg(12, 8), 0);
  EXPECT_EQ(Bg(9, 6), 7);   // the grey frame
  EXPECT_EQ(Bg(72, 10), 7);
  EXPECT_EQ(Bg(7, 5), 0);   // the black ring
  EXPECT_FALSE(Console.screen.cursorVisible);
  EXPECT_EQ(Notepad.Text.LineCount, 800);

  // A key takes the message away and the text is back as it was.
  Restart();
  OpenLines(800);
  ToEditor();
  Press({Down, Enter, PlainKey('z')});
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(WindowRow(1), "LINE 1");
  EXPECT_EQ(WindowRow(7), "LINE 7");
  EXPECT_EQ(WindowRow(23), "LINE 23");
  EXPECT_EQ(Notepad.Text.LineCount, 800);
  EXPECT_EQ(Notepad.Text.Lines[1], "LINE 2");
  EXPECT_TRUE(Notepad.Modified);
  EXPECT_TRUE(Console.screen.cursorVisible);
  EXPECT_EQ(Console.screen.cursorRow, 3);
}

TEST_F(NotepadChanges, TypingIntoAFullLineOnRow22ScrollsFirst) {
  // Line 22 is full; its last word is carried to the front of line 23, which
  // has room for it; the blank before the word stays on line 22.
  std::string text;
  for (int k = 1; k <= 21; ++k) text += "L" + std::to_string(k) + "\r\n";
  text += std::string(74, 'x') + " WORD\r\nnext";
  dir.Write("NOTES.TXT", text);
  Program.NotepadFileName = "C:\\NOTES.TXT";
  ToEditor();
  for (int k = 0; k < 21; ++k) Press(Down);
  Press(PlainKey('y'));
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(Notepad.Text.TopLine, 2);
  EXPECT_EQ(Console.screen.cursorRow, 22);  // window row 21
  EXPECT_EQ(WindowRow(22), "WORDnext");
  EXPECT_EQ(WindowRow(21), "y" + std::string(74, 'x'));
  // The window row above is compared without a trailing blank, so the blank that stays behind is
  // checked in the buffer.
  EXPECT_EQ(Notepad.Text.Lines[21], "y" + std::string(74, 'x') + " ");
}

TEST_F(NotepadChanges, CtrlYInTheMiddleLeavesTheCursorOnTheLineThatMovedUp) {
  OpenLines(5);
  ToEditor();
  Press({Down, Down, Right, Right, PlainKey(key::Ctrl('Y'))});
  EXPECT_FALSE(RunPad());
  EXPECT_EQ(WindowRow(3), "LINE 4");
  EXPECT_EQ(WindowRow(5), "");
  EXPECT_EQ(Console.screen.cursorRow, 4);
  EXPECT_EQ(Console.screen.cursorCol, 1);
}

// An empty line counts as a paragraph start in the notepad, so a word carried
// from a full line gets a line of its own instead of joining it.
TEST_F(NotepadChanges, WordCarriedFromAFullLineStopsBeforeAnEmptyLine) {
  dir.Write("NOTES.TXT", std::string(74, 'x') + " WORD\r\n\r\nafter");
  Program.NotepadFileName = "C:\\NOTES.TXT";
  ToEditor();
  Press(PlainKey('y'));
  EXPECT_FALSE(RunPad());
  // Three lines become four: the full line, WORD, the empty line and the last one. Where text
  // follows directly, as in the test that ends in WORDnext, the word joins it and needs no new
  // line.
  EXPECT_EQ(Notepad.Text.LineCount, 4);
  EXPECT_EQ(WindowRow(1), "y" + std::string(74, 'x'));
  EXPECT_EQ(WindowRow(2), "WORD");
  EXPECT_EQ(WindowRow(3), "");
  EXPECT_EQ(WindowRow(4), "after");
}

}  // namespace
