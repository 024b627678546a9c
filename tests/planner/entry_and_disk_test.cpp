// Coming into the planner (the day range it offers first), the two keys that
// leave editing, and printing planned recipes while the data disk is out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "planner/meal_plan.h"
#include "planner_rig.h"
#include "screen/colors.h"

namespace {

namespace fs = std::filesystem;

class EntryAndDiskTest : public PlannerRig {
 protected:
  EntryAndDiskTest() {
    AddRecipe(1, "PANCAKES", "4");
    WriteFiles();
  }
};

// The end is the shown day plus 6, cut at the month's length: April 27 would reach 33 and stops at
// 30, and day 25 under code 13 would reach 31 and stops at 29.
TEST_F(EntryAndDiskTest, TheFirstRangeIsAWeekFromTheShownDayCutAtTheMonthEnd) {
  struct Case {
    const char* what;
    int monthCode, day;
    int first, last;
  };
  const Case cases[] = {
      {"a week inside January", 1, 1, 1, 7},
      {"January's last days", 1, 28, 28, 31},
      {"February's last day", 2, 28, 28, 28},
      {"a leap-year February", 13, 25, 25, 29},
      {"a month of thirty days", 4, 27, 27, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plan.MonthCode = static_cast<int16_t>(c.monthCode);
    plan.CurrentDay = static_cast<int16_t>(c.day);
    Restart();
    // No keys are queued, so the range is the one the planner set while starting.
    EXPECT_FALSE(RunPlanner());
    EXPECT_EQ(Planner.RangeStartDay, c.first);
    EXPECT_EQ(Planner.RangeEndDay, c.last);
  }
  plan.MonthCode = 1;
  plan.CurrentDay = 1;
}

TEST_F(EntryAndDiskTest, F10AndEscBothLeaveEditingForTheOptions) {
  struct Case {
    const char* what;
    KeyCode leave;
  };
  for (const Case& c : {Case{"F10", F10}, Case{"Esc", Esc}}) {
    SCOPED_TRACE(c.what);
    Planned(1, 1) = {1, 2};
    Restart();
    Press({Enter, Plus, c.leave});
    EXPECT_FALSE(RunPlanner()) << "Esc in editing does not leave the planner";
    EXPECT_EQ(FindOnRow(1, "SELECT A RECIPE"), 0) << Dump();
    EXPECT_EQ(Fg(58, 1), Colors.MainText) << "menu mode";
    EXPECT_EQ(BarItem(), 1) << "a change puts the bar on SAVE CHANGES";
    // The multiplier went from 2 to 3 in memory, while the file must still hold the 2.
    EXPECT_EQ(Planner.Plan.Entries[0][0].Multiplier, 3);
    EXPECT_TRUE(PlanFileHolds(plan)) << "nothing is written";
  }
  Planned(1, 1) = {};
}

TEST_F(EntryAndDiskTest, PlannedRecipesWaitForTheDataDiskThenPrint) {
  Planned(1, 1) = {1, 2};
  Restart();
  // PRINT RECIPES, then the range 1..1 in the day-range dialog.
  for (int i = 3; i < 8; ++i) Press(Down);
  Press(Enter);
  Press(Down);
  // The dialog offers 1..7, so after Down to its second line six steps bring the last day to 1.
  for (int d = 7; d > 1; --d) Press(Minus);
  Press(Enter);
  Press(PlainKey('q'));  // answers the disk prompt
  // Read before the hook below removes the file, since the hook writes these bytes back.
  const std::string dataBytes = dir.Read("RECIPE1.DAT");
  std::string prompt;
  auto taken = std::make_shared<int>(0);
  // Counts the keys as they are taken: five Downs, Enter, Down, six Minus and Enter make 14, so
  // the 14th accepts the range and the 15th is the "q". A change to the script above moves both
  // numbers.
  host.onKey = [this, taken, &prompt, dataBytes] {
    ++*taken;
    if (*taken == 14) fs::remove(dir.path() / "RECIPE1.DAT");  // the range is accepted: the disk is out
    if (*taken == 15) {                                          // the cook puts it in and strikes a key
      // The screen must be caught here, while the prompt is still up, because the planner paints
      // over it once the disk is back.
      prompt = Dump();
      dir.Write("RECIPE1.DAT", dataBytes);
    }
  };
  std::string whilePrinting;
  host.afterPrintedByte[0][1] = [this, &whilePrinting] { whilePrinting = Dump(); };
  EXPECT_FALSE(RunPlanner());
  EXPECT_NE(prompt.find("Insert DATA DISK1 into drive C"), std::string::npos) << prompt;
  EXPECT_TRUE(Printed().find("PANCAKES") != std::string::npos) << Printed();
  EXPECT_EQ(Occurrences(Printed(), "FLOUR 1"), 1) << "the record was read once the disk was back";
  // The recipe serves 4 and is planned with multiplier 2, which gives 8; the form feed ends its
  // page.
  EXPECT_NE(Printed().find("SERVES: 8\f"), std::string::npos);
  EXPECT_EQ(whilePrinting.find("DISK MESSAGE"), std::string::npos)
      << "the planner is painted again before printing\n" << whilePrinting;
  EXPECT_NE(whilePrinting.find("\"Esc\" aborts printing..."), std::string::npos) << whilePrinting;
  EXPECT_EQ(BarItem(), 8);
}

}  // namespace
