// EDIT MENU PLAN: the keys that move the selection, step multipliers, empty
// entries and the day, and where they leave the plan, its saved flag and the
// options bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/meal_plan.h"
#include "planner/planner_screen.h"
#include "planner_rig.h"
#include "screen/colors.h"

namespace {

class EditingKeysTest : public PlannerRig {
 protected:
  EditingKeysTest() {
    AddRecipe(1, "PANCAKES", "4");
    WriteFiles();
  }
  // Days and entries count from 1 and the arrays from 0. This reads the planner's plan in memory;
  // the fixture's own plan stays as set up, which lets a test compare it with the file afterwards.
  const MealEntry& Shown(int entry) const { return Planner.Plan.Entries[Planner.Plan.CurrentDay - 1][entry - 1]; }
};

// Multipliers run from 1 to 200, and a step past one end lands on the other: PgUp at 190 gives
// 200, but at 191 it would give 201 and so gives 1; PgDn at 10 would give 0 and gives 200. Slot 0
// is an empty entry, which the stepping keys leave alone. Slot 7 holds no recipe here, yet it
// steps like a planned one.
TEST_F(EditingKeysTest, MultiplierKeysStepAndWrapOnlyForAPlannedEntry) {
  struct Case {
    const char* what;
    MealEntry before;
    std::vector<KeyCode> keys;
    MealEntry after;
    // Whether the plan still counts as saved. Del clears this flag even when the entry was empty
    // already.
    bool saved;
  };
  const std::vector<Case> cases = {
      {"+ steps up", {1, 5}, {Plus}, {1, 6}, false},
      {"+ at 200 gives 1", {1, 200}, {Plus}, {1, 1}, false},
      {"- at 1 gives 200", {1, 1}, {Minus}, {1, 200}, false},
      {"- steps down", {1, 2}, {Minus}, {1, 1}, false},
      {"PgUp at 190 gives 200", {1, 190}, {PgUp}, {1, 200}, false},
      {"PgUp at 191 gives 1", {1, 191}, {PgUp}, {1, 1}, false},
      {"PgDn at 11 gives 1", {1, 11}, {PgDn}, {1, 1}, false},
      {"PgDn at 10 gives 200", {1, 10}, {PgDn}, {1, 200}, false},
      {"a deleted recipe still steps", {7, 5}, {Plus}, {7, 6}, false},
      {"keys on an empty entry change nothing", {0, 1}, {Plus, Minus, PgUp, PgDn}, {0, 1}, true},
      {"Del empties a planned entry", {1, 9}, {Del}, {0, 1}, false},
      {"Del on an empty entry still counts as a change", {0, 1}, {Del}, {0, 1}, false},
      {"other keys are ignored", {1, 9}, {PlainKey('x'), Left, Right}, {1, 9}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before Restart, so that the planner comes up with this entry.
    Planned(1, 1) = c.before;
    Restart();
    Press(Enter);  // EDIT MENU PLAN
    for (const KeyCode& k : c.keys) Press(k);
    // Leaves editing, because the options bar checked below is shown in the menu and not while
    // editing.
    Press(F10);
    EXPECT_FALSE(RunPlanner());
    EXPECT_EQ(Shown(1).Slot, c.after.Slot);
    EXPECT_EQ(Shown(1).Multiplier, c.after.Multiplier);
    EXPECT_EQ(Planner.PlanSaved, c.saved);
    EXPECT_EQ(BarItem(), c.saved ? 3 : 1) << "after changes the bar stands on SAVE CHANGES\n" << Dump();
    EXPECT_TRUE(PlanFileHolds(plan)) << "editing writes nothing";
  }
}

// The keys run out while editing goes on, so the selected entry is still painted. Up from entry 1
// goes to 12, and a second Up to 11.
TEST_F(EditingKeysTest, UpAndDownWrapRoundTheTwelveEntries) {
  struct Case {
    std::vector<KeyCode> keys;
    int selected;
  };
  const std::vector<Case> cases = {
      {{}, 1}, {{Up}, 12}, {{Up, Down}, 1}, {{Down, Down, Down, Down}, 5}, {{Up, Up}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    Restart();
    Press(Enter);
    for (const KeyCode& k : c.keys) Press(k);
    EXPECT_FALSE(RunPlanner());
    EXPECT_EQ(Planner.SelectedEntry, c.selected);
    // Checks the twelve rows, not just the selected one, so a highlight left behind is noticed.
    for (int e = 1; e <= 12; ++e)
      EXPECT_EQ(Bg(19, EntryRow(e)), e == c.selected ? 7 : (Colors.ScreenBg & 7)) << "entry " << e << "\n" << Dump();
  }
}

TEST_F(EditingKeysTest, AltDEmptiesTheShownDayOnly) {
  plan.CurrentDay = 3;
  for (int m = 1; m <= 12; ++m) {
    // The entry number serves as multiplier too, so entries 2 to 12 show whether clearing sets it
    // back to 1. Day 4 is filled alike to catch a clear that runs on into the next day.
    Planned(3, m) = {1, m};
    Planned(4, m) = {1, m};
  }
  Restart();
  // The two Downs move the selection to entry 3, so that finding it on 1 afterwards shows that
  // AltD reset it.
  Press({Enter, Down, Down, AltD, F10});
  EXPECT_FALSE(RunPlanner());
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(Planner.Plan.Entries[2][m - 1].Slot, 0) << m;
    EXPECT_EQ(Planner.Plan.Entries[2][m - 1].Multiplier, 1) << m;
    EXPECT_EQ(Planner.Plan.Entries[3][m - 1].Slot, 1) << "the next day keeps entry " << m;
  }
  EXPECT_EQ(Planner.SelectedEntry, 1);
  EXPECT_FALSE(Planner.PlanSaved);
  EXPECT_EQ(BarItem(), 1);
}

TEST_F(EditingKeysTest, HelpFromEditingReturnsToEditingOrToTheMenu) {
  struct Case {
    const char* what;
    KeyCode leaveHelp;
    bool stillEditing;
  };
  const Case cases[] = {{"Esc in the help goes on editing", Esc, true},
                        {"F10 in the help goes to the options", F10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // Down comes before the help so that a kept selection, entry 2, differs from the one a fresh
    // start gives.
    Press({Enter, Down, F1, c.leaveHelp});
    EXPECT_FALSE(RunPlanner());
    // A result of 0 means the text is not on the row; this heading stands there during editing and
    // is gone in the menu.
    EXPECT_EQ(FindOnRow(1, "SELECT A RECIPE") != 0, c.stillEditing) << Dump();
    EXPECT_EQ(BarItem() != 0, !c.stillEditing);
    if (c.stillEditing) {
      EXPECT_EQ(Bg(19, EntryRow(2)), 7) << "the selection is kept";
    }
  }
}

}  // namespace
