// How much of the window one key rewrites, how stored bytes are shown, and
// what the owner gets back from a key.
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "screen/key_input.h"
#include "screen/text_area.h"
#include "text_area_fixture.h"

namespace {

int CellsDiffering(const ScreenBuffer& a, const ScreenBuffer& b) {
  int n = 0;
  for (int r = 0; r < ScreenRows; ++r)
    for (int c = 0; c < ScreenCols; ++c) n += a.cells[r][c] == b.cells[r][c] ? 0 : 1;
  return n;
}

TEST_F(TextAreaTest, OneKeyRewritesOnlyWhatChanges) {
  auto thirty = Numbered(30);
  thirty[4] = "The quick brown fox jumps";
  auto wrap = Numbered(30);
  wrap[4] = Rep('a', 73) + " abcde";
  wrap[5] = Rep('n', 75);
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int line, col, top;
    KeyCode key;
    int cells;  // cells written, worked out by hand
    int rowsMoved;
  } cases[] = {
      // "The Xquick brown fox jumps": columns 5 to 26 change.
      {"a letter in the middle of a line rewrites its tail", thirty, 5, 5, 1, PlainKey('X'), 22, 0},
      {"a cursor move writes nothing", thirty, 5, 5, 1, ExtKey(key::Right), 0, 0},
      // Row 5 loses "abcde" and gains the X (7 cells); the opened row 6 gets "abcde".
      {"a wrap that opens a line moves the rows below", wrap, 5, 10, 1, PlainKey('X'), 12, 1},
      // The rows below move up; only the emptied row 23 is written: "line 24"
      // without its blank, which is already there.
      {"ctrl-y moves the rows below up", Numbered(30), 5, 3, 1, PlainKey(25), 6, 1},
      {"down on row 22 scrolls the window by one row", Numbered(30), 22, 1, 1, ExtKey(key::Down), 6, 1},
      {"up on row 1 scrolls back by one row", Numbered(30), 5, 1, 5, ExtKey(key::Up), 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(Owner::Notepad, c.lines, c.line, c.col, true, c.top);
    const ScreenBuffer before = Console.screen;
    const TextAreaOutcome out = Press(c.key);
    EXPECT_EQ(out.CellsWritten, c.cells);
    EXPECT_EQ(out.RowsScrolled, c.rowsMoved);
    if (c.rowsMoved == 0) {
      EXPECT_EQ(CellsDiffering(before, Console.screen), c.cells);
    }
    const std::vector<std::string> text(s.Lines.begin(), s.Lines.begin() + s.LineCount);
    EXPECT_EQ(ScreenMismatch(text, s.TopLine, s.CursorLine, s.CursorColumn), "");
  }
}

TEST_F(TextAreaTest, StoredBytesShowAsGlyphsAndNeverAct) {
  Open(Owner::Instructions, {""}, 1, 1, true, 1);
  for (uint8_t b : {uint8_t{7}, uint8_t{10}, uint8_t{1}, uint8_t{200}}) Press(PlainKey(b));
  EXPECT_EQ(s.Lines[0], "\x07\x0A\x01\xC8");
  EXPECT_EQ(host.bells, 0);
  EXPECT_EQ(Ch(2, 14), 254);
  EXPECT_EQ(Ch(3, 14), 254);
  EXPECT_EQ(Ch(4, 14), 1);
  EXPECT_EQ(Ch(5, 14), 200);
  EXPECT_EQ(Console.screen.cursorCol, 6);
  EXPECT_EQ(Console.screen.cursorRow, 14);
}

TEST_F(TextAreaTest, KeysThatAreNotTheEditorsChangeNothing) {
  for (uint8_t scan : {key::PgUp, key::PgDn, key::CtrlPgUp, key::CtrlPgDn, key::F1, key::F10, key::F5}) {
    Open(Owner::Notepad, {"abc", "def"}, 2, 2, true, 1);
    const TextAreaOutcome out = Press(ExtKey(scan));
    EXPECT_FALSE(out.Handled) << int{scan};
    EXPECT_EQ(s.CursorLine, 2);
    EXPECT_EQ(s.CursorColumn, 2);
  }
  Open(Owner::Notepad, {"abc"}, 1, 2, true, 1);
  EXPECT_FALSE(Press(PlainKey(key::Esc)).Handled);
  EXPECT_EQ(s.Lines[0], "abc");
  EXPECT_EQ(host.Beeps(), 0);

  const TextAreaOutcome ins = Press(ExtKey(key::Ins));
  EXPECT_TRUE(ins.Handled);
  EXPECT_TRUE(ins.ModeToggled);
  EXPECT_FALSE(s.InsertMode);
}

// The owner keeps its change flag from these: a refused edit reports Full or
// Beeped, a join that does not fit reports nothing at all.
TEST_F(TextAreaTest, OutcomeTellsTheOwnerWhatHappened) {
  struct Case {
    const char* name;
    Owner owner;
    std::vector<std::string> lines;
    int line, col;
    KeyCode key;
    bool beeped, full, changed;
  } cases[] = {
      {"typing", Owner::Notepad, {"ab"}, 1, 3, PlainKey('c'), false, false, true},
      {"notepad full", Owner::Notepad, Numbered(800), 5, 1, PlainKey(key::Enter), false, true, false},
      {"instructions full", Owner::Instructions, Numbered(10), 5, 1, PlainKey(key::Enter), false, true, false},
      {"join that does not fit", Owner::Notepad, {Rep('a', 40), Rep('b', 40)}, 1, 41, ExtKey(key::Del), false,
       false, false},
      {"backspace at the start", Owner::Notepad, {"ab"}, 1, 1, PlainKey(key::Backspace), true, false, false},
      {"del that pads and then beeps", Owner::Notepad, {"ab"}, 1, 5, ExtKey(key::Del), true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.owner, c.lines, c.line, c.col, true, c.line > 22 ? c.line - 21 : 1);
    const TextAreaOutcome out = Press(c.key);
    EXPECT_TRUE(out.Handled);
    EXPECT_EQ(out.Beeped, c.beeped);
    EXPECT_EQ(out.Full, c.full);
    EXPECT_EQ(out.TextChanged, c.changed);
  }
}

// An owner's loop in miniature: keys come from the keyboard as DOS codes and
// Esc ends it.
TEST_F(TextAreaTest, KeysFromTheKeyboardReachTheEditor) {
  Open(Owner::Notepad, {"soup"}, 1, 5, true, 1);
  Keys(" of the day");
  Ext(key::Home);
  Keys("Hot ");
  Ext(key::End);
  Key(key::Enter);
  Keys("x");
  Key(key::Backspace);
  Key(key::Esc);
  ASSERT_TRUE(Run([&] {
    for (KeyCode k = ReadKeyCode(); !(k == PlainKey(key::Esc)); k = ReadKeyCode()) TextArea(s, p, k);
  }));
  ASSERT_EQ(s.LineCount, 2);
  EXPECT_EQ(s.Lines[0], "Hot soup of the day");
  EXPECT_EQ(s.Lines[1], "");
  EXPECT_EQ(RowText(2), "Hot soup of the day" + Rep(' ', 61));
  EXPECT_EQ(Console.screen.cursorRow, 3);
  EXPECT_EQ(Console.screen.cursorCol, 1);
}

TEST_F(TextAreaTest, StartMakesAnOwnersTextSafe) {
  con::Reset();
  p = ParamsOf(Owner::Instructions);
  s.Lines = {Rep('a', 90), "", "", "x"};
  s.LineCount = 1;  // the owner miscounted: line 4 has text
  s.CursorLine = 7;
  s.CursorColumn = 99;
  s.TopLine = 3;
  TextAreaStart(s, p);
  ASSERT_EQ(s.Lines.size(), 10u);
  EXPECT_EQ(s.Lines[0], Rep('a', 77));
  EXPECT_EQ(s.LineCount, 4);
  EXPECT_EQ(s.CursorLine, 4);
  EXPECT_EQ(s.CursorColumn, 78);
  EXPECT_EQ(s.TopLine, 3);

  // An owner that never called it still gets a safe first key.
  TextAreaState bare;
  bare.Lines = {"abc"};
  bare.CursorColumn = 4;
  TextArea(bare, p, PlainKey('d'));
  EXPECT_EQ(bare.Lines.size(), 10u);
  EXPECT_EQ(bare.Lines[0], "abcd");
}

}  // namespace
