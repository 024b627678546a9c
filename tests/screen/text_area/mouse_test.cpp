// The mouse in both owners' windows: a click places the cursor, the wheel
// moves the text with the cursor; the window shows the same as after keys.
#include "text_area_fixture.h"

namespace {

TEST_F(TextAreaTest, AClickPutsTheCursorOnThatCell) {
  struct Case {
    const char* what;
    Owner owner;
    int col, row;  // screen cell
    bool handled;
    int line, column;  // cursor afterwards
  } cases[] = {
      // Instructions: columns 2-79, rows 14-23; notepad: columns 1-80, rows 2-24 (22 editing rows).
      {"on a letter of line 3", Owner::Instructions, 5, 16, true, 3, 4},
      {"past the end of a line", Owner::Instructions, 60, 15, true, 2, 59},
      {"below the last line", Owner::Instructions, 5, 23, true, 8, 4},
      {"the window's last column", Owner::Instructions, 79, 14, true, 1, 78},
      {"left of the window", Owner::Instructions, 1, 15, false, 1, 1},
      {"above the window", Owner::Instructions, 5, 13, false, 1, 1},
      {"notepad line 5", Owner::Notepad, 3, 6, true, 5, 3},
      {"notepad's show-only last row", Owner::Notepad, 3, 24, false, 1, 1},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> text = Numbered(8);
    Open(c.owner, text, 1, 1, true, 1);
    const TextAreaOutcome out = TextAreaMouse(s, p, MouseEvent(MouseAction::Press, c.col, c.row));
    EXPECT_EQ(out.Handled, c.handled) << c.what;
    EXPECT_EQ(s.CursorLine, c.line) << c.what;
    EXPECT_EQ(s.CursorColumn, c.column) << c.what;
    EXPECT_FALSE(out.TextChanged) << c.what;
    EXPECT_EQ(ScreenMismatch(text, 1, c.line, c.column), "") << c.what;
  }
}

TEST_F(TextAreaTest, TheWheelMovesTheTextAndTheCursorWithIt) {
  struct Case {
    const char* what;
    int downs, ups;
    // Each turn shifts TopLine and CursorLine by three. From 1 and 2, eight turns reach 25 and 26,
    // the last line, and the other twelve change nothing.
    int top, line;
  } cases[] = {
      {"one turn down", 1, 0, 4, 5},
      {"down to the last line", 20, 0, 25, 26},
      {"down and back", 2, 2, 1, 2},
      {"up at the top does nothing", 0, 3, 1, 2},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> text = Numbered(26);
    Open(Owner::Notepad, text, 2, 3, true, 1);
    for (int i = 0; i < c.downs; ++i) TextAreaMouse(s, p, MouseEvent(MouseAction::WheelDown, 10, 5));
    for (int i = 0; i < c.ups; ++i) TextAreaMouse(s, p, MouseEvent(MouseAction::WheelUp, 10, 5));
    EXPECT_EQ(s.TopLine, c.top) << c.what;
    EXPECT_EQ(s.CursorLine, c.line) << c.what;
    EXPECT_EQ(s.CursorColumn, 3) << c.what;
    // Open clears the sound counts, so this covers the turns spent at either end of the text in
    // this case alone.
    EXPECT_EQ(host.Beeps(), 0) << c.what;
    EXPECT_EQ(ScreenMismatch(text, c.top, c.line, 3), "") << c.what;
  }
}

TEST_F(TextAreaTest, ReleasesAndOtherButtonsDoNothing) {
  const std::vector<std::string> text = Numbered(5);
  Open(Owner::Notepad, text, 1, 1, true, 1);
  EXPECT_FALSE(TextAreaMouse(s, p, MouseEvent(MouseAction::Release, 5, 4)).Handled);
  EXPECT_FALSE(TextAreaMouse(s, p, MouseEvent(MouseAction::Press, 5, 4, 2)).Handled);
  EXPECT_FALSE(TextAreaMouse(s, p, KeyEvent(PlainKey('x'))).Handled) << "keys go to TextArea";
  EXPECT_EQ(s.CursorLine, 1);
  EXPECT_EQ(ScreenMismatch(text, 1, 1, 1), "");
}

}  // namespace
