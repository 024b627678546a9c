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
  // After the reset only what differs from the terminal's own colours is sent.
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J\x1b[H\x1b[37;40mK", 0), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), ScreenCols * ScreenRows - 1);
  EXPECT_NE(out.find("\x1b[?25l"), std::string::npos);  // the buffer's cursor is hidden
}

TEST_F(ScreenWriterTest, UnchangedScreenWritesNothing) { EXPECT_EQ(Paint(), ""); }

TEST_F(ScreenWriterTest, OneChangedCellWritesOnlyThatCell) {
  Put(10, 5, 'X');
  EXPECT_EQ(Paint(), "\x1b[5;10HX");
  EXPECT_EQ(Paint(), "");
}

TEST_F(ScreenWriterTest, AttributeChangesSendOnlyWhatChanged) {
  struct Step {
    int col;
    uint8_t attr;
    const char* bytes;
  } steps[] = {
      {10, 0x1E, "\x1b[5;10H\x1b[93;44mA"},  // colour and background
      {11, 0x1E, "A"},                       // the same attribute: nothing
      {12, 0x17, "\x1b[37mA"},               // only the colour
      {13, 0x97, "\x1b[5mA"},                // blink on
      {14, 0x17, "\x1b[25mA"},               // and off again
      {15, 0x8F, "\x1b[97;40;5mA"},
      {16, 0x07, "\x1b[37;25mA"},             // two parts back; a reset would be longer
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.col);
    Put(s.col, 5, 'A', s.attr);
    EXPECT_EQ(Paint(), s.bytes);
  }
}

TEST_F(ScreenWriterTest, GapsAreCrossedByTheShortestMeans) {
  Put(3, 2, 'a');
  Put(7, 2, 'b');   // three blanks in the same colour are shorter than a move
  Put(18, 2, 'e');  // ten are not
  Put(80, 3, 'c');
  Put(1, 4, 'd');  // after column 80 the column is not trusted: carriage return and line feed
  EXPECT_EQ(Paint(), "\x1b[2;3Ha   b\x1b[10Ce\n\x1b[61Cc\r\nd");
  Put(1, 4, 'D');
  Put(3, 4, 'f');
  EXPECT_EQ(Paint(), "\rD f");
}

TEST_F(ScreenWriterTest, GlyphsAreUnicodeAndZeroAnd255AreBlank) {
  Put(1, 1, 196);
  Put(2, 1, 26);
  Put(3, 1, 0);
  Put(4, 1, 255);
  Put(5, 1, 'x');  // cell 3 and 4 change from blank to "blank": still rewritten
  EXPECT_EQ(Paint(), "\x1b[H\xe2\x94\x80\xe2\x86\x92  x");
}

TEST_F(ScreenWriterTest, CursorFollowsTheBuffer) {
  screen.cursorVisible = true;
  screen.cursorCol = 22;
  screen.cursorRow = 19;
  EXPECT_EQ(Paint(), "\x1b[19;22H\x1b[?25h");
  screen.cursorCol = 23;
  EXPECT_EQ(Paint(), "\x1b[C");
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

TEST(RenditionChange, ChangedPartsOrAResetWhicheverIsShorter) {
  PaintStyle colour, mono{true, false}, linuxConsole{false, true};
  struct Case {
    const char* what;
    uint8_t from, to;
    const PaintStyle* style;
    const char* expected;
  };
  const Case cases[] = {
      {"same attribute", 0x1E, 0x1E, &colour, ""},
      {"background only", 0x1E, 0x4E, &colour, "\x1b[41m"},
      {"bright to dark text", 0x0F, 0x07, &colour, "\x1b[37m"},
      {"bold off on the console", 0x0E, 0x06, &linuxConsole, "\x1b[22m"},
      {"bold on on the console", 0x06, 0x0E, &linuxConsole, "\x1b[1m"},
      {"bold and blink off: the reset is shorter", 0x8E, 0x07, &linuxConsole, "\x1b[0;37;40m"},
      {"bold, reverse and blink off", 0xFF, 0x07, &mono, "\x1b[m"},
      {"reverse off: the reset is shorter", 0x70, 0x07, &mono, "\x1b[m"},
      {"reverse off, blink kept", 0xF0, 0x80, &mono, "\x1b[27m"},
      {"blink and bold on", 0x07, 0x8F, &mono, "\x1b[1;5m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rendition from = RenditionOf(c.from, *c.style);
    EXPECT_EQ(RenditionChange(&from, RenditionOf(c.to, *c.style)), c.expected);
  }
  const Rendition reset;
  EXPECT_EQ(RenditionChange(&reset, RenditionOf(0x1E, colour)), "\x1b[93;44m") << "no reset right after one";
  EXPECT_EQ(RenditionChange(nullptr, RenditionOf(0x1E, colour)), "\x1b[0;93;44m") << "unknown: reset first";
  EXPECT_EQ(RenditionChange(nullptr, RenditionOf(0x07, mono)), "\x1b[m");
}

TEST(CursorMove, TheShortestOfAbsoluteReturnAndRelativeMoves) {
  struct Case {
    int fromCol, fromRow, toCol, toRow;
    const char* expected;
  };
  const Case cases[] = {
      {5, 5, 5, 5, ""},
      {0, 0, 1, 1, "\x1b[H"},
      {0, 0, 1, 7, "\x1b[7H"},
      {0, 0, 12, 7, "\x1b[7;12H"},
      {0, 7, 1, 7, "\r"},            // column unknown, row known
      {0, 7, 1, 8, "\r\n"},
      {0, 7, 1, 10, "\r\n\n\n"},
      {0, 7, 1, 20, "\x1b[20H"},
      {10, 7, 11, 7, "\x1b[C"},
      {10, 7, 9, 7, "\b"},
      {10, 7, 6, 7, "\x1b[4D"},
      {10, 7, 10, 6, "\x1b[A"},
      {10, 7, 10, 9, "\n\n"},      // a line feed keeps the column
      {10, 7, 12, 8, "\n\x1b[2C"},
      {10, 7, 10, 11, "\x1b[4B"},
      {30, 3, 60, 20, "\x1b[20;60H"},
      {10, 7, 2, 7, "\r\x1b[C"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CursorMove(c.fromCol, c.fromRow, c.toCol, c.toRow), c.expected)
        << c.fromCol << "," << c.fromRow << " to " << c.toCol << "," << c.toRow;
}

}  // namespace
