/*
 * Checks the opening logo by writing a picture file to the test disk, running ShowLogo on the
 * headless host and reading characters and colours back from the screen. WriteLogo must come
 * before the run. ShowPicture queues no keys, so the run stops at the first wait with the picture
 * still uncovered, while tests that queue keys let ShowLogo finish.
 */
#include "shell/logo.h"

#include "screen/colors.h"
#include "common/program_state.h"
#include "shell_fixture.h"

namespace {

class LogoTest : public ShellTest {
 protected:
  LogoTest() { Program.ProgramPath = "C:\\"; }
  // A picture line of 79 blanks with one character placed at a column.
  static std::string LineWith(int col, uint8_t ch) {
    std::string l(79, ' ');
    l[col - 1] = static_cast<char>(ch);
    return l;
  }
  void WriteLogo(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    disk.Write("CVNLOG.ASC", bytes);
  }
  // Screen cell of picture line L, column C.
  int FgAt(int line, int col) const { return Fg(col, line + 1); }
  int BgAt(int line, int col) const { return Bg(col, line + 1); }
  // Stops at the first wait, before the panels cover the picture.
  void ShowPicture() { ASSERT_FALSE(Run([] { ShowLogo(); })); }
};

TEST_F(LogoTest, MissingLogoStillDecidesColourAndShowsNothing) {
  host.videoMode = 7;
  Program.ColorOn = true;
  // This key must still be in the queue afterwards, which shows that ShowLogo returned without
  // waiting.
  Keys("k");
  ASSERT_TRUE(Run([] { ShowLogo(); }));
  EXPECT_FALSE(Program.ColorOn);
  EXPECT_EQ(Colors.MainText, 15);
  EXPECT_EQ(host.KeysLeft(), 1u) << "no wait without a logo";
}

TEST_F(LogoTest, CharacterColouringRulesInColour) {
  std::vector<std::string> lines(23, std::string(79, ' '));
  struct Case {
    int line, col;
    uint8_t ch;
    int fg, bg;
    bool blink;
  } cases[] = {
      {3, 10, 'A', 9, 0, false},    {3, 12, 16, 12, 0, true},    {20, 40, 16, 6, 0, false},
      {5, 5, 179, 7, 0, false},     {15, 5, 179, 0, 0, false},   {19, 30, 179, 0, 2, false},
      {4, 20, 201, 15, 0, false},   {4, 22, 202, 15, 0, false},  {4, 24, 187, 15, 0, false},
      {6, 30, 186, 15, 0, false},   {14, 30, 186, 6, 0, false},  {19, 10, 21, 9, 0, false},
      {21, 60, 208, 6, 0, false},   {8, 40, 221, 9, 0, false},   {16, 40, 223, 14, 0, false},
      {19, 7, 'x', 9, 0, false},    {19, 8, 'x', 0, 2, false},   {23, 72, 'x', 0, 2, false},
      {22, 26, 'x', 6, 0, false},   {22, 55, 'x', 6, 0, false},  {22, 56, 'x', 0, 2, false},
  };
  for (const auto& c : cases) lines[c.line - 1][c.col - 1] = static_cast<char>(c.ch);
  WriteLogo(lines);
  ShowPicture();
  for (const auto& c : cases) {
    if (c.line == 21 && c.col >= 31 && c.col <= 51) continue;  // under the title
    EXPECT_EQ(Ch(c.col, c.line + 1), c.ch) << c.line << "," << c.col;
    EXPECT_EQ(FgAt(c.line, c.col), c.fg) << c.line << "," << c.col;
    EXPECT_EQ(BgAt(c.line, c.col), c.bg) << c.line << "," << c.col;
    EXPECT_EQ(Blinks(c.col, c.line + 1), c.blink) << c.line << "," << c.col;
  }
}

TEST_F(LogoTest, MonochromeWhitensAllButCharacter16) {
  host.videoMode = 7;
  std::vector<std::string> lines(23, std::string(79, ' '));
  lines[2][9] = 'A';
  lines[2][11] = 16;
  lines[13][29] = static_cast<char>(186);
  lines[19][39] = 16;
  lines[19][29] = 'T';                      // title area, clear of the title text
  lines[18][9] = static_cast<char>(208);  // green band
  WriteLogo(lines);
  ShowPicture();
  EXPECT_EQ(FgAt(20, 30), 15) << "the title area whitens too";
  EXPECT_EQ(BgAt(20, 30), 0);
  EXPECT_EQ(FgAt(19, 10), 15) << "white on the background chosen by position and character";
  EXPECT_EQ(BgAt(19, 10), 0);
  EXPECT_EQ(FgAt(3, 10), 15);
  EXPECT_EQ(FgAt(3, 12), 12);
  EXPECT_TRUE(Blinks(12, 4));
  EXPECT_EQ(FgAt(14, 30), 15);
  EXPECT_EQ(FgAt(20, 40), 6) << "the title area stays brown";
  EXPECT_EQ(Fg(31, 22), 12) << "the title keeps its first colour";
  // Column 38 is 31 + 7, where the fourth title piece starts; in colour it would be 9.
  EXPECT_EQ(Fg(38, 22), 7) << "the fourth piece keeps grey without a colour mode";
  EXPECT_EQ(Fg(3, 1), 0) << "frame black on grey";
  EXPECT_EQ(Bg(3, 1), 7);
}

TEST_F(LogoTest, EmptyLogoShowsFrameTitleBandAndPanels) {
  // An empty file still counts as a logo, unlike a missing one: the frame is drawn and the waits
  // take place. The three queued keys are all used up by the end.
  disk.Write("CVNLOG.ASC", "");
  Keys("ab");
  Ext(key::Right);  // an extended key counts as one key press
  ASSERT_TRUE(Run([] { ShowLogo(); }));
  EXPECT_EQ(Ch(1, 1), ' ');
  EXPECT_EQ(Ch(2, 1), 218);
  EXPECT_EQ(Ch(3, 1), 196);
  EXPECT_EQ(Ch(79, 1), 191);
  EXPECT_EQ(Ch(80, 1), ' ');
  EXPECT_EQ(Ch(2, 12), 179);
  EXPECT_EQ(Ch(79, 12), 179);
  EXPECT_EQ(Ch(2, 25), 192);
  EXPECT_EQ(Ch(79, 25), 217);
  EXPECT_EQ(Fg(2, 1), 14);
  EXPECT_EQ(Bg(2, 1), 4);
  EXPECT_EQ(Text(31, 22, 21), "The Calvorna Kitchen ");
  const int pieceColours[] = {12, 12, 14, 14, 14, 7, 7, 9, 9, 15, 15, 13, 13, 13, 10, 10, 11, 11, 12, 12, 12};
  for (int i = 0; i < 21; ++i) EXPECT_EQ(Fg(31 + i, 22), pieceColours[i]) << "title char " << i;
  EXPECT_EQ(Bg(10, 2), 0) << "blank picture rows are black";
  for (int row : {20, 21, 22, 23, 24}) {
    EXPECT_EQ(Bg(8, row), 2) << row;
    EXPECT_EQ(Bg(72, row), 2) << row;
    EXPECT_EQ(Bg(7, row), 0) << row;
  }
  EXPECT_EQ(Bg(40, 21), 0) << "title area";
  EXPECT_EQ(Bg(5, 4), 7) << "credit panel grey ring";
  EXPECT_EQ(Bg(64, 9), 7) << "second panel grey ring";
  EXPECT_EQ(Console.winRight, 80);
  EXPECT_EQ(host.KeysLeft(), 0u);
}

TEST_F(LogoTest, LongLinesAreCutAndLinesAfterThe23rdIgnored) {
  std::vector<std::string> lines(30, std::string(79, ' '));
  // After 78 blanks the X falls on column 79, where the right frame edge replaces it; the Y and
  // the Zs lie beyond the picture's width.
  lines[0] = std::string(78, ' ') + "XY" + std::string(20, 'Z');
  lines[24] = std::string(79, 'Q');
  WriteLogo(lines);
  ShowPicture();
  EXPECT_EQ(Ch(79, 2), 179) << "column 79 is under the frame";
  EXPECT_EQ(RowText(25).find('Q'), std::string::npos);
}

}  // namespace
