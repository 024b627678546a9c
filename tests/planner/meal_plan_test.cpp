/*
 * Checks how the month plan is read from MENU.DAT or created there on a first start, how a plan is
 * reset and a day cleared, and what the calendar helpers return for month codes. A loading test
 * puts a file in the directory, or none, calls LoadMealPlan and then compares the file as well as
 * the global Planner.Plan. Where a new plan is made, ReadToday stands in for the clock and must be
 * installed, with Today set, before loading. The later tests work on local records, though
 * ClearDay also touches the global Planner.
 */
#include <gtest/gtest.h>

#include <string>

#include "planner/meal_plan.h"
#include "recipes/recipe_store.h"
#include "support/book_fixture.h"

namespace {

class MealPlanTest : public RecipeBookTest {
 protected:
  MealPlanTest() { RecordRepaints(); }
  static std::string PlanBytes(const MealPlanRecord& plan) {
    // The string gets its full size first, because the encoder writes through a raw pointer and
    // cannot make it grow.
    std::string bytes(MealPlanRecordSize, '\0');
    EncodeMealPlanRecord(plan, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
  }
  static MealPlanRecord Dated(int month, int year, int day) {
    MealPlanRecord plan;
    plan.MonthCode = static_cast<int16_t>(month);
    plan.Year = static_cast<int16_t>(year);
    plan.CurrentDay = static_cast<int16_t>(day);
    return plan;
  }
};

// The clock the tests' new plans are dated by.
dos::DosDate Today;
dos::DosDate ReadToday() { return Today; }

// A clock year from 1990 to 2099 is taken over together with its month, and February of a leap
// year becomes code 13. A year outside that range replaces the month too: February 2100 gives
// January 1992. The clock's day is not used, so December 26 still gives day 1.
TEST_F(MealPlanTest, FirstStartCreatesAnEmptyPlanDatedDayOneOfTheCurrentMonth) {
  struct Case {
    const char* what;
    dos::DosDate today;
    int wantYear, wantMonth;
  };
  const Case cases[] = {
      {"a day of 2026", {2026, 12, 26}, 2026, 12},
      {"February of a leap year", {2024, 2, 10}, 2024, 13},
      {"February of 2100 lies beyond the range", {2100, 2, 1}, 1992, 1},
      {"the first year of the range", {1990, 3, 31}, 1990, 3},
      {"the last one", {2099, 12, 31}, 2099, 12},
      {"before the range", {1989, 7, 4}, 1992, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Today = c.today;
    dos::Dos.ReadDate = ReadToday;
    ResetPlannerState();
    // The file of the case before would otherwise be loaded, and no new plan would be made.
    Remove("MENU.DAT");
    LoadMealPlan();
    const std::string file = File("MENU.DAT");
    // 6 bytes of date and 31 days of 12 entries at 6 bytes each: 6 + 2232 = 2238.
    ASSERT_EQ(file.size(), 2238u);
    EXPECT_EQ(DecodeMealPlanRecord(reinterpret_cast<const uint8_t*>(file.data())).Year, c.wantYear);
    EXPECT_EQ(Planner.Plan.Year, c.wantYear);
    EXPECT_EQ(Planner.Plan.MonthCode, c.wantMonth);
    EXPECT_EQ(Planner.Plan.CurrentDay, 1);
  }
}

TEST_F(MealPlanTest, FirstStartCreatesAnEmptyPlan) {
  Today = {1992, 1, 20};
  dos::Dos.ReadDate = ReadToday;
  Planner.PlanSaved = false;
  LoadMealPlan();
  std::string file = File("MENU.DAT");
  ASSERT_EQ(file.size(), 2238u);
  // Month, year and day take two bytes each, low byte first: C8 07 is 0x07C8, or 1992.
  EXPECT_EQ(file.substr(0, 6), std::string("\x01\x00\xC8\x07\x01\x00", 6));  // 1, 1992, 1
  for (int d = 0; d < 31; ++d)
    for (int m = 0; m < 12; ++m)
      ASSERT_EQ(file.substr(6 + 72 * d + 6 * m, 6), std::string("\x00\x00\x01\x00\x00\x00", 6)) << d << "," << m;
  EXPECT_EQ(Planner.Plan.MonthCode, 1);
  EXPECT_EQ(Planner.Plan.Year, 1992);
  EXPECT_EQ(Planner.Plan.CurrentDay, 1);
  EXPECT_FALSE(Planner.PlanSaved) << "loading leaves the saved flag to the planner";
}

TEST_F(MealPlanTest, AFullDiskAtFirstStartLeavesNoPartialPlanFile) {
  Today = {1992, 1, 20};
  dos::Dos.ReadDate = ReadToday;
  {
    // 1000 bytes is less than the 2238 of a plan, so the disk fills in the middle of the write.
    // The block ends this limit before the checks, which also expect a usable plan in memory.
    DiskFullAfter full(1000);
    LoadMealPlan();
  }
  EXPECT_FALSE(Exists("MENU.DAT"));
  EXPECT_EQ(Planner.Plan.Year, 1992);
  EXPECT_EQ(Planner.Plan.MonthCode, 1);
}

TEST_F(MealPlanTest, AnExistingPlanIsReadAndNotRewritten) {
  MealPlanRecord plan = Dated(13, 1996, 29);
  // Indexes count from 0: this is entry 9 of day 29.
  plan.Entries[28][8] = {5, 3};
  // The extra bytes would be lost if loading wrote the plan back, so comparing the whole file
  // shows that it does not.
  const std::string bytes = PlanBytes(plan) + std::string(50, 'X');  // longer than one record
  dir.Write("MENU.DAT", bytes);
  LoadMealPlan();
  EXPECT_EQ(File("MENU.DAT"), bytes);
  EXPECT_EQ(Planner.Plan.MonthCode, 13);
  EXPECT_EQ(Planner.Plan.CurrentDay, 29);
  EXPECT_EQ(Planner.Plan.Entries[28][8].Slot, 5);
  EXPECT_EQ(Planner.Plan.Entries[28][8].Multiplier, 3);
}

TEST_F(MealPlanTest, AShortPlanFileIsLeftAloneAndThePlanKeepsWhatItHeld) {
  struct Case {
    const char* what;
    MealPlanRecord before;
    int wantMonth, wantDay, wantYear;
  };
  MealPlanRecord held = Dated(6, 2001, 30);
  held.Entries[0][0] = {9, 2};
  const Case cases[] = {
      {"plan held from an earlier load", held, 6, 30, 2001},
      {"nothing loaded yet", MealPlanRecord{}, 1, 1, 1992},
  };
  // 2000 of the 2238 bytes. The date at its start is complete and differs from both plans held
  // before, so a load that took over just the date would be noticed.
  const std::string shortFile = PlanBytes(Dated(3, 1999, 3)).substr(0, 2000);
  for (const Case& c : cases) {
    dir.Write("MENU.DAT", shortFile);
    Planner.Plan = c.before;
    LoadMealPlan();
    EXPECT_EQ(File("MENU.DAT"), shortFile) << c.what;
    EXPECT_EQ(Planner.Plan.MonthCode, c.wantMonth) << c.what;
    EXPECT_EQ(Planner.Plan.CurrentDay, c.wantDay) << c.what;
    EXPECT_EQ(Planner.Plan.Year, c.wantYear) << c.what;
    EXPECT_EQ(Planner.Plan.Entries[0][0].Slot, c.before.Entries[0][0].Slot) << c.what;
  }
}

// Month code 20 lies outside 1 to 13 and reads as 1, whereas day 45 is brought down to 31. The
// correction stays in memory.
TEST_F(MealPlanTest, DamagedDateInTheFileIsReadInRangeButTheFileIsKept) {
  const std::string bytes = PlanBytes(Dated(20, 1995, 45));
  dir.Write("MENU.DAT", bytes);
  LoadMealPlan();
  EXPECT_EQ(Planner.Plan.MonthCode, 1);
  EXPECT_EQ(Planner.Plan.CurrentDay, 31);
  EXPECT_EQ(File("MENU.DAT"), bytes);
}

TEST_F(MealPlanTest, PlanEntriesOfDeletedRecipesKeepTheirSlotAndMultiplier) {
  MealPlanRecord plan = Dated(1, 1992, 1);
  plan.Entries[0][0] = {7, 4};
  dir.Write("MENU.DAT", PlanBytes(plan));
  WriteMarkedBook(EmptyIndex());  // slot 7 reads "NONAME": deleted
  LoadRecipeIndex();
  EXPECT_EQ(Planner.Plan.Entries[0][0].Slot, 7);
  EXPECT_EQ(Planner.Plan.Entries[0][0].Multiplier, 4);
}

// Date fields are put right one by one: 2021 with month 14 and day 32 keeps its year and gets
// month 1 and day 1. Unlike loading, a reset turns a day that is too high into 1, not 31. Years
// below 1992 or above 2099 become 1992, so 1990 does not survive here although a new plan may be
// dated with it.
TEST(ResetMealPlan, BringsTheDateIntoRangeAndEmptiesEveryEntry) {
  struct Case {
    int year, month, day;
    int wantYear, wantMonth, wantDay;
  };
  const Case cases[] = {
      {0, 0, 0, 1992, 1, 1},        {1990, 5, 5, 1992, 5, 5},   {1991, 5, 5, 1992, 5, 5},
      {1992, 13, 29, 1992, 13, 29}, {2020, 12, 31, 2020, 12, 31}, {2021, 14, 32, 2021, 1, 1},
      {2099, 13, 3, 2099, 13, 3},   {2100, 5, 5, 1992, 5, 5},     {1700, -1, -4, 1992, 1, 1},
  };
  for (const Case& c : cases) {
    MealPlanRecord plan;
    plan.Year = static_cast<int16_t>(c.year);
    plan.MonthCode = static_cast<int16_t>(c.month);
    plan.CurrentDay = static_cast<int16_t>(c.day);
    plan.Entries[0][0] = {3, 2};
    // The last entry of the last day; with the first one above, it shows a reset that stops short
    // at either end.
    plan.Entries[30][11] = {99, 200};
    ResetMealPlan(plan);
    EXPECT_EQ(plan.Year, c.wantYear) << c.year;
    EXPECT_EQ(plan.MonthCode, c.wantMonth) << c.month;
    EXPECT_EQ(plan.CurrentDay, c.wantDay) << c.day;
    for (const auto& day : plan.Entries)
      for (const MealEntry& e : day) ASSERT_TRUE(e.Slot == 0 && e.Multiplier == 1);
  }
}

TEST(ClearDay, EmptiesOnlyTheCurrentDay) {
  ResetPlannerState();
  MealPlanRecord plan;
  plan.MonthCode = 1;
  plan.Year = 1992;
  plan.CurrentDay = 15;
  // Fills the whole month with a slot and a multiplier that both differ from an empty entry's 0
  // and 1.
  for (auto& day : plan.Entries)
    for (MealEntry& e : day) e = {8, 5};
  Planner.PlanSaved = true;
  Planner.SelectedEntry = 9;
  ClearDay(plan);
  for (int d = 1; d <= 31; ++d)
    for (const MealEntry& e : plan.Entries[d - 1]) {
      bool cleared = e.Slot == 0 && e.Multiplier == 1;
      // Tests both directions at once: day 15 must be empty, and an emptied entry on another day
      // fails as well.
      ASSERT_EQ(cleared, d == 15) << "day " << d;
    }
  EXPECT_FALSE(Planner.PlanSaved);
  EXPECT_EQ(Planner.SelectedEntry, 1);
}

// Codes outside 1 to 13, here 0 and 14, fall back to January with 31 days. The leading blank
// belongs to the name.
TEST(Calendar, MonthCodesNamesAndLengths) {
  struct Case {
    int code;
    const char* name;
    int days;
  };
  const Case cases[] = {{1, " January", 31}, {2, " February", 28}, {4, " April", 30},
                        {9, " September", 30}, {12, " December", 31}, {13, " February", 29},
                        {0, " January", 31}, {14, " January", 31}};
  for (const Case& c : cases) {
    EXPECT_EQ(MonthName(c.code), c.name) << c.code;
    EXPECT_EQ(DaysInMonth(c.code), c.days) << c.code;
  }
}

}  // namespace
