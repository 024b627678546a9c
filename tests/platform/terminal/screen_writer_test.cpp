#include "platform/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A writer that has already drawn a blank grey-on-black screen with a hidden cursor.
class ScreenWriterTest : public ::testing::Test {
 protected:
  ScreenWriterTest() {
    screen.cursorVisible = false;
    Paint();
  }

  std::string Paint() {
    std::string out;
    PaintScreen(screen, state, style, out);
    return out;
  }

  void Put(int col, int row, uint8_t ch, uint8_t attr = 0x07) { screen.cells[row - 1][col - 1] = Cell{ch, attr}; }

  ScreenBuffer screen;
  PaintState state;
  PaintStyle style;
};

TEST_F(ScreenWriterTest, FirstPaintClearsAndWritesEveryCell) {
  PaintState fresh;
  std::string out;
  Put(1, 1, 'K');
  PaintScreen(screen, fresh, style, out);
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;37;40mK", 0), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), ScreenCols * ScreenRows - 1);
  EXPECT_NE(out.find("\x1b[?25l"), std::string::npos);  // the buffer's cursor is hidden
}

TEST_F(ScreenWriterTest, UnchangedScreenWritesNothing) { EXPECT_EQ(Paint(), ""); }

TEST_F(ScreenWriterTest, OneChangedCellWritesOnlyThatCell) {
  Put(10, 5, 'X');
  EXPECT_EQ(Paint(), "\x1b[5;10HX");
  EXPECT_EQ(Paint(), "");
}

TEST_F(ScreenWriterTest, ColourIsSentOnlyWhereTheAttributeChanges) {
  Put(10, 5, 'A', 0x1E);
  Put(11, 5, 'B', 0x1E);
  Put(12, 5, 'C', 0x07);
  EXPECT_EQ(Paint(), "\x1b[5;10H\x1b[0;93;44mAB\x1b[0;37;40mC");
  Put(20, 5, 'D', 0x07);  // same attribute as the last one written
  EXPECT_EQ(Paint(), "\x1b[5;20HD");
}

TEST_F(ScreenWriterTest, GapsAndLineEndsMoveTheCursorExplicitly) {
  Put(3, 2, 'a');
  Put(7, 2, 'b');
  Put(80, 3, 'c');
  Put(1, 4, 'd');  // after column 80 the terminal cursor is not trusted
  EXPECT_EQ(Paint(), "\x1b[2;3Ha\x1b[2;7Hb\x1b[3;80Hc\x1b[4;1Hd");
}

TEST_F(ScreenWriterTest, GlyphsAreUnicodeAndZeroAnd255AreBlank) {
  Put(1, 1, 196);
  Put(2, 1, 26);
  Put(3, 1, 0);
  Put(4, 1, 255);
  Put(5, 1, 'x');  // cell 3 and 4 change from blank to "blank": still rewritten
  EXPECT_EQ(Paint(), "\x1b[1;1H\xe2\x94\x80\xe2\x86\x92  x");
}

TEST_F(ScreenWriterTest, CursorFollowsTheBuffer) {
  screen.cursorVisible = true;
  screen.cursorCol = 22;
  screen.cursorRow = 19;
  EXPECT_EQ(Paint(), "\x1b[19;22H\x1b[?25h");
  screen.cursorCol = 23;
  EXPECT_EQ(Paint(), "\x1b[19;23H");
  Put(5, 5, 'z');
  EXPECT_EQ(Paint(), "\x1b[5;5Hz\x1b[19;23H");  // back to where the program left it
  screen.cursorVisible = false;
  EXPECT_EQ(Paint(), "\x1b[?25l");
}

TEST_F(ScreenWriterTest, ForgottenStateRepaintsEverything) {
  state.known = false;  // what a resize does
  std::string out = Paint();
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), ScreenCols * ScreenRows);
}

TEST(AttributeSequence, ColoursMonochromeAndBoldBright) {
  PaintStyle colour, mono{true, false}, linuxConsole{false, true};
  struct Case {
    uint8_t attr;
    const PaintStyle* style;
    const char* expected;
  };
  const Case cases[] = {
      {0x07, &colour, "\x1b[0;37;40m"},        // light grey on black
      {0x1E, &colour, "\x1b[0;93;44m"},        // yellow on blue
      {0x4E, &colour, "\x1b[0;93;41m"},        // yellow on red
      {0x30, &colour, "\x1b[0;30;46m"},        // black on cyan
      {0x61, &colour, "\x1b[0;34;43m"},        // blue on brown
      {0x8C, &colour, "\x1b[0;91;40;5m"},      // blinking light red
      {0x8F, &colour, "\x1b[0;97;40;5m"},      // blinking white
      {0x0E, &linuxConsole, "\x1b[0;1;33;40m"},
      {0x07, &mono, "\x1b[0m"},
      {0x0F, &mono, "\x1b[0;1m"},
      {0x70, &mono, "\x1b[0;7m"},
      {0x8F, &mono, "\x1b[0;1;5m"},
  };
  for (const Case& c : cases) EXPECT_EQ(AttributeSequence(c.attr, *c.style), c.expected) << int(c.attr);
}

}  // namespace
