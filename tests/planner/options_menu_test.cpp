// The options menu: the bar's moves, the help it opens, NEW DATE, the two
// lists, and choosing a recipe for an entry through the recipe search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/meal_plan.h"
#include "planner_rig.h"
#include "screen/colors.h"
#include "platform/console.h"
#include "screen/module_repaint.h"
#include "common/program_state.h"

namespace {

// Two recipes in the book and nothing planned, so a test that needs a planned entry sets it and
// calls Restart.
class OptionsMenuTest : public PlannerRig {
 protected:
  OptionsMenuTest() {
    AddRecipe(1, "PANCAKES", "4");
    AddRecipe(3, "OMELETTE", "2");
    WriteFiles();
  }
  bool ScreenHas(const std::string& text) const { return Dump().find(text) != std::string::npos; }
  // The entry in the planner's own memory, not the fixture's plan, which is what Restart writes to
  // disk.
  const MealEntry& First() const { return Planner.Plan.Entries[0][0]; }
};

TEST_F(OptionsMenuTest, UpAndDownWrapRoundTheNineOptions) {
  struct Case {
    std::vector<KeyCode> keys;
    int bar;
  };
  // The bar starts on item 3. Two Ups reach 1 and a third wraps to 9; six Downs reach 9 and a
  // seventh wraps to 1.
  const std::vector<Case> cases = {{{}, 3}, {{Up, Up}, 1}, {{Up, Up, Up}, 9}, {{Down, Down, Down, Down, Down, Down}, 9},
                                   {{Down, Down, Down, Down, Down, Down, Down}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    Restart();
    for (const KeyCode& k : c.keys) Press(k);
    EXPECT_FALSE(RunPlanner());
    EXPECT_EQ(BarItem(), c.bar) << Dump();
  }
}

TEST_F(OptionsMenuTest, F1LeftAndRightOpenThePlannerHelp) {
  for (const KeyCode& k : {F1, Left, Right}) {
    // The first run ends with the help still open, so its text can be read from the screen. The
    // second needs a fresh start and adds Esc to see the options come back with the bar where it
    // was.
    SCOPED_TRACE(static_cast<int>(k.scan));
    Restart();
    Press(k);
    EXPECT_FALSE(RunPlanner());
    EXPECT_TRUE(ScreenHas("MEAL PLANNER HELP SUMMARY")) << Dump();
    EXPECT_TRUE(ScreenHas("PLANNER PAGE KEYBRD7.HLP"));

    Restart();
    Press({k, Esc});
    EXPECT_FALSE(RunPlanner());
    EXPECT_FALSE(ScreenHas("MEAL PLANNER HELP SUMMARY")) << "Esc leaves the help\n" << Dump();
    EXPECT_EQ(BarItem(), 3);
  }
}

TEST_F(OptionsMenuTest, NewDateMovesTheBarOnlyWhenADateWasAccepted) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // in the new-date dialog
    int bar;
    bool saved;
    int day;
  };
  // Enter counts as accepting a date even when it is unchanged: the bar moves on to item 3 and the
  // plan counts as changed. Esc drops the Plus already typed, leaving day 1, the saved state and
  // the bar on NEW DATE.
  const std::vector<Case> cases = {
      {"Enter on the same date", {Enter}, 3, false, 1},
      {"a new day", {Plus, Plus, Enter}, 3, false, 3},
      {"Esc", {Plus, Esc}, 2, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Choose(2);
    for (const KeyCode& k : c.keys) Press(k);
    EXPECT_FALSE(RunPlanner());
    EXPECT_EQ(BarItem(), c.bar) << Dump();
    EXPECT_EQ(Planner.PlanSaved, c.saved);
    EXPECT_EQ(Planner.Plan.CurrentDay, c.day);
    // Row 9 holds the date line below breakfast, so this checks the painted screen as well as the
    // day in memory.
    EXPECT_EQ(Text(33, 9, 16), " January " + std::to_string(c.day) + ", 1992") << "the day shown";
  }
}

TEST_F(OptionsMenuTest, TheListsShowTheBookOrSayNothingIsThere) {
  struct Case {
    const char* what;
    int item;
    bool emptyBook;
    const char* shown;
  };
  const Case cases[] = {
      {"recipes", 5, false, "FOUND THE FOLLOWING RECIPES:"},
      {"categories", 6, false, "CATEGORIES AVAILABLE:"},
      {"recipes of an empty book", 5, true, "Sorry, no entries found"},
      {"categories of an empty book", 6, true, "Sorry, no entries found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restart writes index to RECIPE.INX, so the book is emptied before it and has to be put back
    // from this copy afterwards.
    const RecipeIndexRecord kept = index;
    if (c.emptyBook) index = RecipeIndexRecord{};
    Restart();
    Choose(c.item);
    EXPECT_FALSE(RunPlanner());
    EXPECT_TRUE(ScreenHas(c.shown)) << Dump();
    EXPECT_EQ(Text(1, 1, 19), "   F1 = HELP       ");
    EXPECT_EQ(Fg(58, 1), Colors.MainText) << "the screen behind is in menu mode";
    index = kept;

    Restart();
    Choose(c.item);
    Press(Esc);
    EXPECT_FALSE(RunPlanner());
    EXPECT_FALSE(ScreenHas(c.shown)) << "the options are back\n" << Dump();
    EXPECT_EQ(BarItem(), c.item);
  }
}

TEST_F(OptionsMenuTest, EnterInEditingPlacesTheChosenRecipeOnce) {
  struct Case {
    const char* what;
    MealEntry before;
    std::vector<KeyCode> search;  // in the search dialog and its list
    MealEntry after;
    bool saved;
  };
  // Up and Space mark a choice in the search dialog and the first Enter runs the search; what
  // follows acts in the title list. A chosen recipe starts at multiplier 1 whatever stood there,
  // so {3, 40} becomes {3, 1} even for the same recipe, and the plan then counts as changed.
  // Leaving by Esc or with nothing marked keeps both the entry and the saved state.
  const std::vector<Case> cases = {
      // Titles are listed sorted: OMELETTE (slot 3), then PANCAKES (slot 1).
      {"the first title", {0, 1}, {Up, Space, Enter, Enter}, {3, 1}, false},
      {"the second title over a planned one", {3, 40}, {Up, Space, Enter, Down, Enter}, {1, 1}, false},
      {"the same recipe again starts at 1", {3, 40}, {Up, Space, Enter, Enter}, {3, 1}, false},
      {"Esc in the search dialog", {3, 40}, {Esc}, {3, 40}, true},
      {"Esc in the title list", {3, 40}, {Up, Space, Enter, Esc}, {3, 40}, true},
      {"nothing marked", {0, 1}, {Enter}, {0, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before Restart, which writes it to MENU.DAT for the planner to load.
    Planned(1, 1) = c.before;
    Restart();
    // Opens EDIT MENU PLAN, where the bar already stands.
    Press(Enter);
    Press(Enter);  // the search for entry 1
    for (const KeyCode& k : c.search) Press(k);
    EXPECT_FALSE(RunPlanner());
    EXPECT_EQ(First().Slot, c.after.Slot);
    EXPECT_EQ(First().Multiplier, c.after.Multiplier);
    EXPECT_EQ(Planner.PlanSaved, c.saved);
    EXPECT_NE(FindOnRow(1, "SELECT A RECIPE"), 0) << "back in editing\n" << Dump();
    // The title of the key line is the same in choosing mode; its colour tells them apart, a hint
    // in editing and main text while choosing.
    EXPECT_EQ(Fg(29, 1), Colors.HintText);
  }
  Planned(1, 1) = {};
}

TEST_F(OptionsMenuTest, ASearchThatFindsNothingSaysSoOverTheChoosingScreen) {
  // No title in the book matches Z. The keys run out with the message still up, so the screen
  // behind it can be checked.
  Press({Enter, Enter, Down, Space, Enter, PlainKey('Z'), Enter, Enter, Enter});
  EXPECT_FALSE(RunPlanner());
  EXPECT_TRUE(ScreenHas("Sorry, no entries found, strike any key...")) << Dump();
  EXPECT_EQ(Text(29, 1, 15), "SELECT A RECIPE") << "choosing mode behind the message";
  EXPECT_EQ(Fg(29, 1), Colors.MainText);
  EXPECT_EQ(Fg(58, 1), Colors.HintText);
  EXPECT_EQ(Program.ActiveModule, module::Planner);
  // A search without a result leaves the entry empty and the plan unchanged.
  EXPECT_EQ(First().Slot, 0);
  EXPECT_TRUE(Planner.PlanSaved);
}

TEST_F(OptionsMenuTest, TheSharedRepaintDrawsThePlannerInChoosingMode) {
  Press({Enter, Down});
  EXPECT_FALSE(RunPlanner());
  // Wipes the console so that what is checked below can come only from the repaint. Down had moved
  // the selection from entry 1 on row 5 to entry 2 on row 6, and the repaint has to light that
  // same row.
  con::Reset();
  RepaintModuleScreen('M');
  EXPECT_EQ(Text(29, 1, 15), "SELECT A RECIPE") << Dump();
  EXPECT_EQ(Fg(29, 1), Colors.MainText);
  EXPECT_EQ(Bg(19, 6), 7) << "the selected entry is lit";
  EXPECT_EQ(BarItem(), 0) << "no options panel";
}

}  // namespace
