// What the cook sees: the options screen in colour and monochrome, and the
// boxes of every dialog at their places.
#include <gtest/gtest.h>

#include <vector>

#include "screen/colors.h"
#include "setup_rig.h"

namespace {

using ScreensTest = SetupRig;

// A piece of text and the place where it must begin. Columns and rows count from 1, so 0 is free
// to mean "none" in the table of dialogs and in the result of FindOnRow.
struct Cells {
  int col, row;
  std::string text;
};

TEST_F(ScreensTest, OptionsScreen) {
  for (int mode : {3, 7}) {
    SCOPED_TRACE(mode == 3 ? "colour" : "monochrome");
    // It must be set before the run, because the installer picks its colours from the mode it
    // finds: the screen behind the windows is blue (1) in mode 3 and black (0) in mode 7.
    host.videoMode = mode;
    EXPECT_FALSE(RunInstaller());  // waiting in the menu
    const int screenBg = mode == 3 ? 1 : 0;
    EXPECT_EQ(FindOnRow(3, "CALVORNA KITCHEN SETUP PROGRAM"), 25) << Dump();
    EXPECT_EQ(Text(8, 23, 57), "  Calvorna Kitchen setup - program, recipes and help  1.0");
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{25, 3}, {10, 23}, {52, 11}}) {
      EXPECT_EQ(Fg(col, row), 0) << col << "," << row;
      EXPECT_EQ(Bg(col, row), 7) << col << "," << row;
    }
    EXPECT_EQ(Bg(10, 5), screenBg);
    EXPECT_EQ(Bg(73, 22), screenBg);
    EXPECT_EQ(Bg(1, 1), 0);
    EXPECT_EQ(FindOnRow(6, "SETUP OPTIONS"), 52);
    EXPECT_EQ(Text(48, 11, 16), "    \"Esc\" aborts");
    const char* items[] = {"   SELECT  DRIVE   ", "   SELECT PRINTER  ", " SAVE SETUP/INSTALL", "       ABORT       "};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Text(49, 7 + i, 19), items[i]);
      const bool lit = i == 0;
      EXPECT_EQ(Fg(49, 7 + i), lit ? Colors.SelectText : Colors.MainText) << i;
      // The item's text takes columns 49 to 67, so column 68 shows that the bar goes on past it.
      // The & 7 keeps the three bits that a text background has.
      EXPECT_EQ(Bg(68, 7 + i), lit ? (Colors.SelectBg & 7) : 0) << "the bar spans the window: " << i;
    }
    // The title plate, its nine coloured pieces the same in both modes but the first two.
    EXPECT_EQ(Text(31, 18, 21), "The Calvorna Kitchen ");
    // One column is sampled for each piece, and it always falls on a letter of the title. In
    // monochrome the first two pieces turn bright white (15), where the colour screen has 12 and
    // 14.
    const int pieceCols[] = {31, 33, 36, 38, 40, 42, 45, 47, 49};
    const int pieceColours[] = {mode == 3 ? 12 : 15, mode == 3 ? 14 : 15, 7, 9, 15, 13, 10, 11, 12};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Fg(pieceCols[i], 18), pieceColours[i]) << "piece " << i;
    EXPECT_EQ(Bg(25, 15), 1);
    EXPECT_EQ(Bg(27, 16), 3);
    EXPECT_EQ(Bg(28, 17), 0);
    EXPECT_FALSE(Console.screen.cursorVisible);
  }
}

TEST_F(ScreensTest, DialogBoxes) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    std::vector<Cells> cells;
    std::vector<Cells> frameRow;  // black on light grey
    // The background is checked at this column and the text colour four columns further on, so
    // litCol + 4 must still lie within the bar.
    int litCol, litRow;           // highlighted option, 0 for none
    // This may be a blank in front of the question, since a blank carries colours like any other
    // cell. "Invalid drive" begins at column 19, and column 18 is checked.
    int alertCol, alertRow;       // a question in AlertText, 0 for none
  } cases[] = {
      {"drive layouts",
       {Enter, Down},
       {{16, 7, "SELECT DRIVE"},
        {13, 8, "    HARD DISK    "},
        {13, 9, "  DUAL FLOPPIES  "},
        {13, 10, " SINGLE FLOPPY A:"},
        {13, 11, " SINGLE FLOPPY B:"}},
       {{12, 12, "    \"Esc\" aborts"}},
       13, 9, 0, 0},
      {"hard-disk letter",
       {Enter, Enter},
       {{28, 16, "SELECT DRIVE FOR INSTALLATION"}, {13, 18, "   Enter drive letter for HARD DRIVE installation..."}},
       {{12, 20, "     Requires 1.5 MEG of free disk for installation..."}},
       0, 0, 0, 0},
      {"no such drive",
       {Enter, Enter, PlainKey('e')},
       {{14, 18, "     Invalid drive specification, REENTER? Y/N"}},
       {},
       0, 0, 18, 18},
      {"install path",
       {Enter, Enter, PlainKey('d')},
       {{27, 16, "SELECT PATH FOR INSTALLATION"}, {12, 18, "    ENTER INSTALL PATH - D:\\CALVORNA"}},
       {{11, 20, "                               Press \"Esc\" to abort... "}},
       0, 0, 0, 0},
      {"printer",
       {Down, Enter},
       {{29, 16, "DEFAULT PRINTER SETTING"},
        {20, 18, "Use \"PRN\" if you only have one printer..."},
        {16, 8, "SELECT PRINTER"},
        {16, 9, "   PRN/LPT1 "},
        {16, 10, "     LPT2"}},
       {{17, 20, "             Press \"Esc\" to abort...."}, {15, 11, "    \"Esc\" aborts"}},
       16, 9, 0, 0},
      {"printer missing",
       {Down, Enter, Down, Enter},
       {{27, 16, "INVALID PRINTER SELECTION"}, {18, 18, "  Invalid printer selection - REENTER? Y/N "}},
       {},
       0, 0, 19, 18},
  };
  // Set once for the whole table: only the last case chooses LPT2, and the others never notice
  // that it is missing.
  host.SetPrinterStatuses(1, {2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const KeyCode& k : c.keys) Press({k});
    // Each case stops inside its dialog for want of a key, and the next run starts from the
    // options screen again.
    EXPECT_FALSE(RunInstaller());
    for (const Cells& cell : c.cells)
      EXPECT_EQ(Text(cell.col, cell.row, static_cast<int>(cell.text.size())), cell.text) << Dump();
    for (const Cells& cell : c.frameRow) {
      EXPECT_EQ(Text(cell.col, cell.row, static_cast<int>(cell.text.size())), cell.text) << Dump();
      // Only the fifth cell of the text is checked for black on light grey. In these lines it is a
      // blank or the quote before Esc, which is enough as both carry the frame's colours.
      EXPECT_EQ(Fg(cell.col + 4, cell.row), 0);
      EXPECT_EQ(Bg(cell.col + 4, cell.row), 7);
    }
    if (c.litCol) {
      EXPECT_EQ(Bg(c.litCol, c.litRow), Colors.SelectBg & 7);
      EXPECT_EQ(Fg(c.litCol + 4, c.litRow), Colors.SelectText);
    }
    if (c.alertCol) {
      EXPECT_EQ(Fg(c.alertCol, c.alertRow), Colors.AlertText);
    }
  }
}

TEST_F(ScreensTest, InstallationProgressBox) {
  std::vector<std::string> rows;
  host.onSleep = [&](int ms) {
    // The box is gone by the time the run ends, so its rows are copied during the one-second
    // pause. If there are several such pauses, the last one counts.
    if (ms == 1000) rows = {Text(20, 16, 41), Text(11, 20, 41), Text(12, 18, 53)};
  };
  Press({Down, Down, Enter});
  ASSERT_TRUE(RunInstaller());
  host.onSleep = nullptr;
  // If the pause never came, rows would be empty. The ASSERT ends the test here instead of letting
  // the lines below read past its end.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "CALVORNA KITCHEN INSTALLATION IN PROGRESS");
  EXPECT_EQ(rows[1], "                      Please stand by... ");
  EXPECT_EQ(rows[2], "     Creating Calvorna Kitchen configuration file... ");
}

}  // namespace
