// The notepad's screen and editing keys: the header, the page keys, Ins, the
// change flag and the full-buffer message, through the real key loop.
#include <string>
#include <vector>

#include "notepad/notepad_state.h"
#include "notepad_rig.h"
#include "shell/program_state.h"

namespace {

class NotepadEditing : public NotepadRig {};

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
  EXPECT_EQ(Text(33, 1, 13), "   INSERT    ");
  EXPECT_EQ(Bg(33, 1), 7);
  EXPECT_EQ(Bg(34, 1), 0);
  EXPECT_EQ(WindowRow(1), "XLINE 1");
}

}  // namespace
