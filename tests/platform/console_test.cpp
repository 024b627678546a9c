/*
 * Checks that output, scrolling, line editing and cursor moves stay inside the current text
 * window. Each test sets a window, writes through con:: and reads the cells back by screen column
 * and row, whereas GotoXY, WhereX and WhereY count from the window's own corner.
 */
#include "platform/console.h"

#include "support/rig.h"

namespace {

class ConsoleTest : public HeadlessTest {};

TEST_F(ConsoleTest, ImproperWindowRequestsAreIgnored) {
  con::Window(10, 5, 20, 8);
  // Each row breaks one rule: left below 1, right before left, bottom above top, right past column
  // 80, bottom past row 25.
  struct Case {
    int l, t, r, b;
  } cases[] = {{0, 1, 10, 10}, {5, 5, 4, 9}, {1, 9, 10, 8}, {1, 1, 81, 25}, {1, 1, 80, 26}};
  for (const auto& c : cases) {
    con::Window(c.l, c.t, c.r, c.b);
    EXPECT_EQ(Console.winLeft, 10) << c.l << "," << c.t << "," << c.r << "," << c.b;
    EXPECT_EQ(Console.winBottom, 8);
  }
}

TEST_F(ConsoleTest, WritingWrapsAtTheWindowEdgeAndScrollsAtItsBottom) {
  con::Window(10, 5, 14, 6);
  con::Write("ABCDEFGHIJ");  // fills both rows; the last glyph scrolls the window
  // The window is five columns by two rows. ABCDE fills row 5 and FGHIJ row 6, then the wrap after
  // J moves FGHIJ up and drops ABCDE.
  EXPECT_EQ(Text(10, 4, 5), "     ");
  EXPECT_EQ(Text(10, 5, 5), "FGHIJ");
  EXPECT_EQ(Text(10, 6, 5), "     ");
  EXPECT_EQ(con::WhereX(), 1);
  EXPECT_EQ(con::WhereY(), 2);
  EXPECT_EQ(Ch(15, 5), ' ') << "nothing is written outside the window";
}

TEST_F(ConsoleTest, ControlBytesActAndOthersShowAsGlyphs) {
  con::Window(1, 1, 80, 25);
  con::Write("AB\bC");
  EXPECT_EQ(Text(1, 1, 3), "AC ");
  // "\n" keeps the column: X leaves the cursor in column 2, so Y lands at column 2 of row 2.
  con::Write("\rX\nY");
  EXPECT_EQ(Text(1, 1, 2), "XC");
  EXPECT_EQ(Text(2, 2, 1), "Y");
  con::Write("\a");
  EXPECT_EQ(host.bells, 1);
  con::GotoXY(1, 5);
  con::Write(std::string{char(24), char(25), char(26), char(27), char(0), char(9)});
  EXPECT_EQ(Ch(1, 5), 24);
  EXPECT_EQ(Ch(4, 5), 27);
  EXPECT_EQ(Ch(5, 5), 0);
  EXPECT_EQ(Ch(6, 5), 9);
}

TEST_F(ConsoleTest, ColoursBlinkAboveFifteenAndBackgroundUsesThreeBits) {
  // 140 is 128 + 12, blink plus colour 12; background 9 is 8 + 1 and keeps only the 1.
  con::TextColor(140);
  con::TextBackground(9);
  con::Write("Z");
  EXPECT_EQ(Fg(1, 1), 12);
  EXPECT_TRUE(Blinks(1, 1));
  EXPECT_EQ(Bg(1, 1), 1);
  con::TextColor(14);
  con::Write("Y");
  EXPECT_FALSE(Blinks(2, 1));
  EXPECT_EQ(Attr(2, 1), 0x1E);
}

TEST_F(ConsoleTest, ClearInsertAndDeleteStayInsideTheWindow) {
  con::Write("outside");
  con::Window(3, 3, 6, 5);
  // Eleven characters leave the twelfth cell free, so nothing scrolls yet.
  con::Write("AAAABBBBCCC");
  con::GotoXY(1, 2);
  con::InsLine();
  EXPECT_EQ(Text(3, 3, 4), "AAAA");
  EXPECT_EQ(Text(3, 4, 4), "    ");
  EXPECT_EQ(Text(3, 5, 4), "BBBB");
  con::DelLine();
  EXPECT_EQ(Text(3, 4, 4), "BBBB");
  EXPECT_EQ(Text(3, 5, 4), "    ");
  con::GotoXY(2, 1);
  con::ClrEol();
  EXPECT_EQ(Text(3, 3, 4), "A   ");
  con::ClrScr();
  EXPECT_EQ(Text(3, 3, 4), "    ");
  EXPECT_EQ(Text(1, 1, 7), "outside");
}

TEST_F(ConsoleTest, GotoOutsideTheWindowIsIgnoredAndPositionsAreRelative) {
  con::Window(20, 10, 30, 12);
  con::GotoXY(3, 2);
  EXPECT_EQ(con::WhereX(), 3);
  EXPECT_EQ(con::WhereY(), 2);
  con::GotoXY(12, 1);
  con::GotoXY(1, 4);
  EXPECT_EQ(Console.screen.cursorCol, 22);
  EXPECT_EQ(Console.screen.cursorRow, 11);
}

}  // namespace
