// The planner screen as the cook sees it: the day view with its three meals,
// the entry lines for empty, deleted and planned recipes, the key line of
// each mode and the options panel.
#include <gtest/gtest.h>

#include <string>

#include "planner/planner_screen.h"
#include "planner_rig.h"
#include "screen/colors.h"
#include "common/program_state.h"

namespace {

class PlannerScreenTest : public PlannerRig {
 protected:
  PlannerScreenTest() {
    AddRecipe(1, "PANCAKES", "4");
    AddRecipe(3, "OMELETTE", "12");
    Planned(1, 1) = {1, 25};
    Planned(1, 2) = {2, 3};  // slot 2 holds no recipe: deleted from the book
    Planned(1, 5) = {3, 2};
    Planned(2, 9) = {1, 7};  // another day: never shown
    plan.CurrentDay = 1;
    WriteFiles();
  }
  std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
};

TEST_F(PlannerScreenTest, MenuModeShowsTheDayAndTheOptionsPanel) {
  EXPECT_FALSE(RunPlanner());
  EXPECT_EQ(Text(1, 1, 80), "   F1 = HELP" + Blanks(7) + Blanks(31) + " F10 = MEAL PLANNER OPTIONS" + Blanks(3))
      << Dump();
  EXPECT_EQ(Fg(4, 1), Colors.MainText);
  EXPECT_EQ(Fg(9, 1), Colors.HintText);
  EXPECT_EQ(Fg(58, 1), Colors.MainText) << "menu mode: the options legend is not a hint";

  struct Row {
    int row;
    std::string text;  // from column 3
  };
  const std::string heads = Blanks(13) + "   RECIPE TITLE " + Blanks(23) + " NUMBER OF SERVINGS ";
  const std::string date = Blanks(30) + " January 1, 1992";
  const Row rows[] = {
      {3, Blanks(34) + "BREAKFAST "}, {4, heads.substr(0, 53)},  {9, date},
      {10, Blanks(36) + "LUNCH "},    {11, heads.substr(0, 53)}, {16, date},
      {17, Blanks(36) + "DINNER"},    {18, heads},               {23, date},
  };
  for (const Row& r : rows) EXPECT_EQ(Text(3, r.row, static_cast<int>(r.text.size())), r.text) << "row " << r.row;
  EXPECT_EQ(Bg(3, 3), 7);
  EXPECT_EQ(Fg(40, 3), 0);
  EXPECT_EQ(Fg(20, 18), Colors.PromptText);
  EXPECT_EQ(Bg(20, 18), 0);
  EXPECT_EQ(Fg(40, 23), Colors.MainText);
  EXPECT_EQ(Bg(40, 23), 0);

  // Dinner lies below the panel: day 1 plans nothing there, day 2's entry is not shown.
  for (int row = 19; row <= 22; ++row) {
    EXPECT_EQ(Text(3, row, 42), "    SELECTION" + std::to_string(row - 18) + "  NO ENTRY SELECTED         ");
    EXPECT_EQ(Bg(19, row), Colors.ScreenBg & 7) << "nothing is lit in menu mode";
  }
  // Grey edges, grey row 24, credit row black on grey.
  for (int row : {2, 12, 23}) {
    EXPECT_EQ(Bg(1, row), 7);
    EXPECT_EQ(Bg(80, row), 7);
  }
  EXPECT_EQ(Bg(40, 24), 7);
  EXPECT_NE(RowText(25).find("Calvorna Kitchen meal planner"), std::string::npos);
  EXPECT_EQ(Fg(5, 25), 0);
  EXPECT_EQ(Bg(5, 25), 7);

  // The panel: black ring, grey frame with its Esc line, the nine items.
  EXPECT_EQ(Bg(56, 3), 0);
  EXPECT_EQ(Bg(58, 4), 7);
  EXPECT_EQ(Text(58, 14, 16), "  \"Esc\" for MAIN");
  EXPECT_EQ(Fg(61, 14), 0);
  for (int i = 1; i <= PlannerOptionCount; ++i) EXPECT_EQ(Text(59, 4 + i, 16), PlannerOptions[i - 1]);
  EXPECT_EQ(BarItem(), 3) << "the bar starts on EDIT MENU PLAN";
  EXPECT_EQ(Fg(60, 7), Colors.SelectText);
  EXPECT_EQ(Bg(75, 7), Colors.SelectBg & 7) << "the bar spans the window";
}

TEST_F(PlannerScreenTest, EditingModeShowsEveryEntryWithItsServings) {
  Press(Enter);  // EDIT MENU PLAN
  EXPECT_FALSE(RunPlanner());
  EXPECT_EQ(Text(1, 1, 77), "   F1 = HELP        ENTER = SELECT A RECIPE        F10 = MEAL PLANNER OPTIONS")
      << Dump();
  EXPECT_EQ(Fg(29, 1), Colors.HintText);
  EXPECT_EQ(Fg(58, 1), Colors.HintText);

  // Serving size 4 times 25: ten blanks, " 4", the X between blank pairs, " 25",
  // the equals sign, then 100 right-aligned in five columns between blanks.
  const std::string pancakes = "    SELECTION1  PANCAKES" + Blanks(18) + Blanks(10) + " 4" + "  X  " + " 25" +
                               "  = " + " " + "  100" + " " + " " + "  ";
  EXPECT_EQ(Text(3, 5, 76), pancakes);
  EXPECT_EQ(Text(3, 6, 76), "    SELECTION2  RECIPE HAS BEEN DELETED   " + Blanks(34));
  EXPECT_EQ(Text(3, 7, 76), "    SELECTION3  NO ENTRY SELECTED         " + Blanks(34));
  EXPECT_EQ(Text(3, 12, 76), "    SELECTION1  OMELETTE" + Blanks(28) + "12  X    2  =     24" + Blanks(4));

  struct CellColors {
    const char* what;
    int col, row, fg, bg;
  };
  const int screen = Colors.ScreenBg & 7;
  const CellColors cells[] = {
      {"margin", 3, 5, -1, 0},
      {"label", 7, 5, Colors.PromptText, screen},
      {"lit title", 19, 5, 0, 7},
      {"lit title's padding", 44, 5, -1, 7},
      {"serving size", 56, 5, Colors.DataText, screen},
      {"X sign", 59, 5, 15, screen},
      {"multiplier", 63, 5, Colors.DataText, screen},
      {"equals sign", 67, 5, 15, screen},
      {"lit total", 71, 5, 0, 7},
      {"blank after the total", 76, 5, -1, screen},
      {"right margin", 77, 5, -1, 0},
      {"unlit title", 19, 12, Colors.DataText, screen},
      {"unlit total", 72, 12, Colors.DataText, screen},
      {"deleted entry's blanks", 50, 6, -1, screen},
      {"empty entry's end", 77, 7, -1, 0},
  };
  for (const CellColors& c : cells) {
    SCOPED_TRACE(c.what);
    if (c.fg >= 0) {
      EXPECT_EQ(Fg(c.col, c.row), c.fg);
    }
    EXPECT_EQ(Bg(c.col, c.row), c.bg);
  }
  EXPECT_EQ(Bg(59, 5), screen) << "no options panel in editing mode";
}

TEST_F(PlannerScreenTest, MonochromeKeepsTheSelectedEntryVisible) {
  Program.ColorOn = false;
  SetColorScheme();
  Press(Enter);
  EXPECT_FALSE(RunPlanner());
  EXPECT_EQ(Fg(19, 5), 0);
  EXPECT_EQ(Bg(19, 5), 7) << "the lit title: black on white";
  EXPECT_EQ(Bg(71, 5), 7);
  EXPECT_EQ(Fg(19, 12), 15);
  EXPECT_EQ(Bg(19, 12), 0) << "other entries: white on black";
  EXPECT_EQ(Fg(7, 12), 15);
}

}  // namespace
