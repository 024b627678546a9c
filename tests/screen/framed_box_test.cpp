/*
 * Draws boxes on the headless console and reads back cell colours, text and the active window,
 * then feeds keys and mouse events to the small prompt helpers. FramedBox takes the ring, frame,
 * interior and title colours, then the corners and the title, and leaves the interior as the
 * current window. Tests that depend on the scheme call UseColour first, since Colors is shared
 * state filled from Program.ColorOn.
 */
#include "screen/framed_box.h"

#include "platform/keyboard.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/rig.h"

namespace {

class FramedBoxTest : public HeadlessTest {
 protected:
  // The flag must be set before SetColorScheme, which picks the values in Colors from it.
  void UseColour(bool on) {
    Program.ColorOn = on;
    SetColorScheme();
  }
};

TEST_F(FramedBoxTest, TitleScreenFrameLeavesItsInteriorActiveAndCleared) {
  UseColour(true);
  // The interior lies three columns and two rows inside the corners: 3 + 3 = 6 and 78 - 3 = 75, 2
  // + 2 = 4 and 24 - 2 = 22.
  FramedBox(0, 0, Colors.ScreenBg, 0, 3, 2, 78, 24, "");
  EXPECT_EQ(Console.winLeft, 6);
  EXPECT_EQ(Console.winRight, 75);
  EXPECT_EQ(Console.winTop, 4);
  EXPECT_EQ(Console.winBottom, 22);
  // A cell keeps three bits of background, so ScreenBg 9 reads back as 9 & 7 = 1.
  EXPECT_EQ(Bg(6, 4), 1);
  EXPECT_EQ(Bg(75, 22), 1);
  EXPECT_EQ(Bg(5, 4), 0) << "frame column";
  EXPECT_EQ(Console.screen.cursorCol, 6);
  EXPECT_EQ(Console.screen.cursorRow, 4);
}

TEST_F(FramedBoxTest, RingFrameAndTitleGeometry) {
  UseColour(true);
  FramedBox(3, 7, 0, 4, 5, 5, 76, 13, std::string(20, ' ') + "ERROR");
  // The ring is two columns wide and one row high, and the frame adds one more of each. From
  // corner 5,5 the frame starts at 7,6 and the interior at 8,7.
  struct Probe {
    int col, row, bg;
  } probes[] = {{5, 5, 3}, {76, 13, 3}, {6, 9, 3}, {75, 9, 3}, {7, 6, 7},
                {7, 12, 7}, {74, 9, 7}, {8, 7, 0}, {73, 11, 0}};
  for (const auto& p : probes) EXPECT_EQ(Bg(p.col, p.row), p.bg) << p.col << "," << p.row;
  // The title starts at the frame's first column, so 20 blanks put the word at 7 + 20 = 27.
  EXPECT_EQ(FindOnRow(6, "ERROR"), 27);
  EXPECT_EQ(Fg(27, 6), 4);
}

TEST_F(FramedBoxTest, TitleFillingTheTitleRowStaysAndLongerOnesDoNotSpill) {
  UseColour(true);
  // Box 14..30: title row columns 16 to 28 (13 wide), the frame columns 16 and
  // 28 are cleared after the title, so columns 17 to 27 show it.
  struct Case {
    std::string title;
    std::string shown;
  } cases[] = {
      {" FILLS A ROW!", "FILLS A ROW"},
      {" SHORT", "SHORT      "},
      {" MUCH TOO LONG A TITLE", "MUCH TOO LO"},
  };
  for (const auto& c : cases) {
    con::Reset();
    FramedBox(0, 7, 0, 0, 14, 14, 30, 20, c.title);
    EXPECT_EQ(Text(17, 15, 11), c.shown) << c.title;
    // Row 16 is the first interior row, where a title that wrapped would show up.
    EXPECT_EQ(Text(17, 16, 11), std::string(11, ' ')) << c.title << ": interior stays blank";
    EXPECT_EQ(Bg(16, 16), 7) << c.title << ": frame column";
    EXPECT_EQ(Console.winLeft, 17) << c.title;
    EXPECT_EQ(Console.winTop, 16) << c.title;
  }
}

TEST_F(FramedBoxTest, MonochromeTitlesAreBlackEvenWhenRedIsAsked) {
  UseColour(false);
  FramedBox(0, 7, 0, 4, 14, 14, 66, 22, " TITLE");
  EXPECT_EQ(Fg(17, 15), 0);
}

TEST_F(FramedBoxTest, AskYesNoBeepsAtWrongKeysAndMapsEnterAndEsc) {
  struct Case {
    std::string keys;
    char answer;
    int beeps;
  } cases[] = {{"xqy", 'y', 2}, {"\r", 'Y', 0}, {"\x1b", 'N', 0}, {"N", 'N', 0}};
  for (const auto& c : cases) {
    host.tones.clear();
    kbd::Reset();
    Keys(c.keys);
    // The answer keeps the case that was typed, while Enter and Esc give capitals. In "xqy" the x
    // and the q each cost a beep before y is accepted.
    EXPECT_EQ(AskYesNo(), c.answer) << c.keys;
    EXPECT_EQ(host.Beeps(), c.beeps) << c.keys;
  }
}

TEST_F(FramedBoxTest, ExtendedKeyAtAskYesNoIsJudgedByItsScanCode) {
  Ext(21);  // Alt-Y: scan code 21 is not a yes/no character, so two beeps
  Keys("n");
  EXPECT_EQ(AskYesNo(), 'n');
  EXPECT_EQ(host.Beeps(), 2);
}

TEST_F(FramedBoxTest, BeepIsAThousandHertzFor25ms) {
  Beep();
  // The size is asserted because the next lines index both entries; the second one, at 0 Hz, marks
  // the end of the sound.
  ASSERT_EQ(host.tones.size(), 2u);
  EXPECT_EQ(host.tones[0].hz, 1000);
  EXPECT_EQ(host.tones[1].hz, 0);
  EXPECT_EQ(host.tones[1].atMs - host.tones[0].atMs, 25);
}

TEST_F(FramedBoxTest, CursorSwitchAndKeyHelpers) {
  SetCursorVisible(false);
  EXPECT_FALSE(Console.screen.cursorVisible);
  SetCursorVisible(true);
  EXPECT_TRUE(Console.screen.cursorVisible);
  Keys("abc");
  WaitAnyKey();
  // One call uses up all three waiting keys, not just the first.
  EXPECT_FALSE(kbd::KeyPressed());
  FlushKeys();  // returns at once with nothing waiting
}

TEST_F(FramedBoxTest, AClickAnswersAnAnyKeyWaitAndTheWheelDoesNot) {
  host.WheelDown(40, 12);
  host.ClickAfter(1000, 40, 12);
  host.PressAfter(5000, PlainKey('z'));
  WaitAnyKey();
  EXPECT_EQ(host.NowMs(), 1000) << "the click ended the wait, the wheel turn before it did not";
  EXPECT_EQ(host.KeysLeft(), 1u) << "the key typed later is still to come";
}

TEST_F(FramedBoxTest, SchemeFollowsColourSwitch) {
  UseColour(true);
  EXPECT_EQ(Colors.MainText, 14);
  EXPECT_EQ(Colors.ScreenBg, 9);
  UseColour(false);
  EXPECT_EQ(Colors.MainText, 15);
  EXPECT_EQ(Colors.ScreenBg, 0);
  EXPECT_EQ(Colors.SelectBg, 7);
  host.videoMode = 7;
  EXPECT_FALSE(IsColorMode());
  host.videoMode = 1;
  EXPECT_TRUE(IsColorMode());
}

}  // namespace
