/*
 * Drives the main menu with queued keys and mouse clicks and checks it mostly by what is on the
 * screen. A test paints the title screen, queues its input and runs MainMenuLoop, which returns by
 * itself on quitting; otherwise the run ends when the input is used up. The selected tile lives in
 * the global MainMenu and carries over between runs, and module handlers set in Modules show which
 * tile was opened.
 */
#include "shell/main_menu.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "shell_fixture.h"

namespace {

class MainMenuTest : public ShellTest {
 protected:
  // The order matters: SetColorScheme works from ColorOn, and painting uses the colours it sets.
  void Paint(bool colour = true) {
    Program.ColorOn = colour;
    SetColorScheme();
    PaintTitleScreen();
  }
  // Column of the first label character of each tile.
  static int LabelCol(Tile t) {
    // Indexed by the order of the Tile values. The step from 37 to 51 is 14 columns instead of 13
    // because the recipes frame is one column wider.
    const int cols[] = {11, 24, 37, 51, 64};
    return cols[static_cast<int>(t)];
  }
  // Reads the painted background, not the menu's state, so a tile that was selected but not
  // repainted is noticed.
  bool Highlighted(Tile t) const { return Bg(LabelCol(t), 12) == Colors.TileSelectBg; }
};

TEST_F(MainMenuTest, TitleScreenLayoutInColour) {
  Paint();
  EXPECT_EQ(Text(11, 12, 7), "GROCERY");
  EXPECT_EQ(Text(11, 13, 7), "LISTING");
  EXPECT_EQ(Text(24, 12, 7), " MEALS ");
  EXPECT_EQ(Text(37, 12, 7), "RECIPES");
  EXPECT_EQ(Text(37, 13, 7), "MANAGER");
  EXPECT_EQ(Text(51, 13, 7), "NOTEPAD");
  EXPECT_EQ(Text(64, 13, 7), "OPTIONS");
  EXPECT_EQ(Text(31, 6, 21), "The Calvorna Kitchen ");
  EXPECT_EQ(Fg(38, 6), 9) << "fourth title piece in HintText";
  EXPECT_EQ(Bg(26, 4), 3) << "title plate cyan";
  EXPECT_EQ(Bg(28, 5), 0);
  EXPECT_EQ(Bg(5, 3), 1) << "blue field";
  EXPECT_EQ(Bg(3, 2), 0) << "black ring";
  EXPECT_EQ(Bg(1, 10), 7) << "grey border";
  EXPECT_EQ(Bg(9, 10), 7) << "tile frame";
  EXPECT_EQ(Bg(46, 10), 7) << "recipes frame is one column wider";
  EXPECT_EQ(RowText(25).substr(0, 66).find("Calvorna"), 2u);
  EXPECT_TRUE(Highlighted(Tile::Recipes));
  EXPECT_EQ(Fg(37, 12), 15);
  EXPECT_FALSE(Highlighted(Tile::Grocery));
  EXPECT_EQ(Fg(11, 12), 14);
  EXPECT_FALSE(Console.screen.cursorVisible);
}

TEST_F(MainMenuTest, KeyHelpLineIsWrittenInAlternatingColours) {
  Paint();
  // Characters 26 and 27 are the right and left arrows of the PC character set. The & is the sixth
  // character, so it lands on column 13 + 5 = 18.
  std::string expected = std::string("\"-") + char(26) + "\" & \"" + char(27) +
                         "-\" to select, \"Enter\" to accept, \"Esc\" to quit.";
  EXPECT_EQ(Text(13, 19, static_cast<int>(expected.size())), expected);
  EXPECT_EQ(Fg(13, 19), 14);
  EXPECT_EQ(Fg(18, 19), 9) << "the & is a hint";
  EXPECT_EQ(Bg(13, 19), 0);
  EXPECT_EQ(Bg(9, 17), 7) << "help panel";
}

TEST_F(MainMenuTest, MonochromeTitleScreen) {
  Paint(false);
  EXPECT_EQ(Bg(26, 4), 7);
  EXPECT_EQ(Bg(28, 5), 0);
  EXPECT_EQ(Text(31, 6, 21), "The Calvorna Kitchen ");
  EXPECT_EQ(Fg(31, 6), 15);
  EXPECT_EQ(Fg(38, 6), 15);
  EXPECT_EQ(Bg(37, 12), 7) << "highlighted tile black on grey";
  EXPECT_EQ(Fg(37, 12), 0);
}

TEST_F(MainMenuTest, ArrowsMoveBetweenTilesWithWrapAround) {
  Paint();
  struct Step {
    uint8_t scan;
    Tile expected;
  } steps[] = {{key::Right, Tile::Notepad}, {key::Right, Tile::Disk},   {key::Right, Tile::Grocery},
               {key::Right, Tile::Meals},   {key::Right, Tile::Recipes}, {key::Left, Tile::Meals},
               {key::Left, Tile::Grocery},  {key::Left, Tile::Disk},     {key::Up, Tile::Disk}};
  // The steps build on each other, starting from Recipes. The third Right wraps from Disk to
  // Grocery, the third Left wraps back, and the final Up leaves Disk selected.
  for (const auto& s : steps) {
    Ext(s.scan);
    Run([] { MainMenuLoop(); });
    EXPECT_EQ(MainMenu.selected, s.expected);
    for (int t = 0; t < 5; ++t) EXPECT_EQ(Highlighted(Tile(t)), Tile(t) == s.expected) << "tile " << t;
  }
  EXPECT_EQ(host.Beeps(), 0);
}

TEST_F(MainMenuTest, QuitQuestionKeys) {
  struct Case {
    std::string keys;
    bool extendedFirst;
    bool quits;
    // Esc or Y confirms, Enter or n declines, and another key beeps and leaves the question open.
    // In "\x1bxy" the x brings the second beep before y quits; in the last case the Down key does.
    // A key from a to f or a digit cannot directly follow \x1b in a literal, because it would be
    // read as part of the hex number.
    int beeps;  // including the one that opens the question
  } cases[] = {{"\x1b\x1b", false, true, 1}, {"\x1b\r", false, false, 1}, {"\x1bn", false, false, 1},
               {"\x1bY", false, true, 1},    {"\x1bxy", false, true, 2},  {"\x1b", true, true, 2}};
  for (const auto& c : cases) {
    // Clears the quit flag that an earlier case may have set.
    MainMenu = MainMenuState{};
    host.tones.clear();
    Paint();
    Keys(c.keys);
    if (c.extendedFirst) {
      Ext(key::Down);
      Keys("y");
    }
    bool returned = Run([] { MainMenuLoop(); });
    EXPECT_EQ(returned, c.quits) << c.keys;
    EXPECT_EQ(MainMenu.quit, c.quits) << c.keys;
    EXPECT_EQ(host.Beeps(), c.beeps) << c.keys;
    if (!c.quits) {
      // The help line starts at column 13 and the quoted Enter is 23 characters into it, hence 36.
      EXPECT_EQ(FindOnRow(19, "\"Enter\" to accept"), 36) << "help line is back";
    }
  }
}

TEST_F(MainMenuTest, QuitQuestionText) {
  Paint();
  Keys("\x1b");
  Run([] { MainMenuLoop(); });
  EXPECT_EQ(Text(22, 19, 35), " Are you sure you want to quit? Y/N");
  EXPECT_EQ(Fg(22, 19), 14);
  EXPECT_FALSE(Blinks(55, 19));
  EXPECT_EQ(Fg(56, 19), 15);
  // The 35 characters start at column 22, so the last one, the N, is at column 56; it blinks and
  // the slash before it does not.
  EXPECT_TRUE(Blinks(56, 19));
  // The help line began at column 13 but the question begins at 22, so the cells to its left have
  // to be blanked as well.
  EXPECT_EQ(Text(11, 19, 11), std::string(11, ' ')) << "help line cleared";
}

TEST_F(MainMenuTest, EnterOpensTheModuleAndRepaintsWithTheSameTile) {
  Paint();
  int opened = 0;
  std::string notepadPath;
  Modules.Notepad = [&](const std::string& programPath, const std::string&, bool) {
    ++opened;
    notepadPath = programPath;
    EXPECT_EQ(Program.ActiveModule, 3);
    EXPECT_FALSE(kbd::KeyPressed()) << "keys typed before Enter are discarded";
    // Wipes the whole screen as an opened module may, so the tile texts checked afterwards can
    // only come from a repaint.
    con::Window(1, 1, 80, 25);
    con::ClrScr();
  };
  Program.ProgramPath = "C:\\CALVORNA\\";
  Ext(key::Right);
  Keys("\rzz");
  Run([] { MainMenuLoop(); });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(notepadPath, "C:\\CALVORNA\\");
  // The number is 3 while the notepad runs and must be back at the menu's 4 once it returns.
  EXPECT_EQ(Program.ActiveModule, 4);
  EXPECT_EQ(Text(51, 13, 7), "NOTEPAD");
  EXPECT_TRUE(Highlighted(Tile::Notepad));
}

TEST_F(MainMenuTest, EnterOnAModuleNotBuiltDoesNothing) {
  Paint();
  Keys("\r");
  // False means the loop did not return: it used up the Enter and went on waiting for input.
  EXPECT_FALSE(Run([] { MainMenuLoop(); }));
  EXPECT_EQ(Program.ActiveModule, 4);
  EXPECT_TRUE(Highlighted(Tile::Recipes));
}

// Every cell of a tile's grey frame opens that tile; the cells between
// tiles, above and below them open nothing.
TEST_F(MainMenuTest, AClickOnATileOpensItAndElsewhereDoesNothing) {
  // The corners give the grocery frame columns 9 to 19 and rows 10 to 15. The meals frame starts
  // at 22, which leaves columns 20 and 21 as the gap.
  struct Case {
    const char* what;
    int col, row;
    int grocery, meals, disk;  // how often each module opened
  } cases[] = {
      {"grocery label", 11, 12, 1, 0, 0},
      {"grocery frame's top-left corner", 9, 10, 1, 0, 0},
      {"grocery frame's bottom-right corner", 19, 15, 1, 0, 0},
      {"meals frame's left edge", 22, 13, 0, 1, 0},
      {"disk frame's right edge", 72, 11, 0, 0, 1},
      {"between grocery and meals", 20, 12, 0, 0, 0},
      {"above the tiles", 11, 9, 0, 0, 0},
      {"below the tiles", 11, 16, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ResetMainMenu();
    Paint();
    // The handlers hold references to these counters, so both are set anew in each round.
    int grocery = 0, meals = 0, disk = 0;
    Modules.Grocery = [&] { ++grocery; };
    Modules.Planner = [&] { ++meals; };
    Modules.Disk = [&] { ++disk; };
    host.Click(c.col, c.row);
    Run([] { MainMenuLoop(); });
    EXPECT_EQ(grocery, c.grocery) << c.what;
    EXPECT_EQ(meals, c.meals) << c.what;
    EXPECT_EQ(disk, c.disk) << c.what;
    if (c.grocery + c.meals + c.disk == 0) {
      EXPECT_TRUE(Highlighted(Tile::Recipes)) << c.what << ": the tile stays";
    }
  }
}

TEST_F(MainMenuTest, AClickedTileIsLitWhenTheMenuComesBack) {
  Paint();
  Modules.Notepad = [&](const std::string&, const std::string&, bool) {
    EXPECT_EQ(Program.ActiveModule, module::Notepad);
    con::ClrScr();
  };
  // Column 55 lies within the notepad label, which covers columns 51 to 57.
  host.Click(55, 13);
  Run([] { MainMenuLoop(); });
  EXPECT_EQ(Text(51, 13, 7), "NOTEPAD");
  EXPECT_TRUE(Highlighted(Tile::Notepad));
  EXPECT_FALSE(Highlighted(Tile::Recipes));
  EXPECT_EQ(Program.ActiveModule, module::MainMenu);
}

TEST_F(MainMenuTest, TheWheelAndOtherButtonsDoNothingAndKeysStillWork) {
  Paint();
  // Both mouse events hit the grocery label. Had either selected that tile, the Right key would
  // have moved on to Meals instead of Notepad.
  host.WheelDown(11, 12);
  host.Send(MouseEvent(MouseAction::Press, 11, 12, 2));
  Ext(key::Right);
  Run([] { MainMenuLoop(); });
  EXPECT_TRUE(Highlighted(Tile::Notepad)) << "only the key moved the tile";
}

}  // namespace
