/*
 * Runs the grocery command on a meal plan and checks the shopping list as text, Markdown and JSON,
 * along with the range of days and the errors. The fixture's constructor fills the book and the
 * plan anew for each test; a test may still change the plan, then calls Install, and RunCommand
 * after that. The expected amounts all follow from the meals planned there, so a change to one of
 * them alters several tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/command_fixture.h"

namespace {

class GroceryCommandTest : public CommandTest {
 protected:
  GroceryCommandTest() {
    PutSmallBook();
    Plan(2, 1, 1, 1);   // pancakes for breakfast
    Plan(2, 9, 3, 2);   // soup twice over for dinner
    Plan(3, 5, 1, 3);   // pancakes three times over for lunch
    Plan(3, 6, 2, 5);   // an empty slot: skipped
    Plan(10, 1, 5, 1);  // outside the range asked for below
  }
  // Days and entries count from 1 here and from 0 in the plan's arrays. Nothing checks them, so a
  // day or an entry of 0 would write outside the array.
  void Plan(int day, int entry, int16_t slot, int32_t multiplier) {
    plan.Entries[day - 1][entry - 1] = MealEntry{slot, multiplier};
  }
};

// Over both days pancakes are made 1 + 3 = 4 times and soup twice. One batch of pancakes takes 2
// eggs, 2 cups of flour and 1/2 tsp of salt, which gives 8, 8 and 2; the soup's 1 1/2 cups of
// stock become 3. The lines are sorted by name, not by recipe.
TEST_F(GroceryCommandTest, TextIsThePrintedListMergedScaledAndSorted) {
  Install();
  CommandResult r = RunCommand({"grocery", "--from", "2", "--days", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n\n      Calvorna Kitchen Grocery List\n\n"
            "      March 2 through 3 of 1993\n"
            "\n"
            "         8    N/A       EGGS\n"
            "         8    CUP       FLOUR\n"
            "         2    BAG       NOODLES\n"
            "         1    TSP       PEPPER\n"  // 6/16: below one shows as 1
            "         2    TSP       SALT\n"
            "         3    CUP       STOCK\n"
            "         2    CAN       TOMATOES\n");
}

TEST_F(GroceryCommandTest, MarkdownIsAChecklist) {
  Install();
  // This also covers the --name=value form. Day 2 alone has one batch of pancakes, and its 1/2 tsp
  // of salt shows as 1.
  CommandResult r = RunCommand({"grocery", "--from=2", "--days=1", "--format", "md"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "# Grocery list\n\nMarch 2 through 2 of 1993\n\n"
            "- [ ] 2 EGGS\n"
            "- [ ] 2 CUP FLOUR\n"
            "- [ ] 2 BAG NOODLES\n"
            "- [ ] 1 TSP PEPPER\n"
            "- [ ] 1 TSP SALT\n"
            "- [ ] 3 CUP STOCK\n"
            "- [ ] 2 CAN TOMATOES\n");
}

TEST_F(GroceryCommandTest, JsonKeepsTheExactAmountBesideTheShownQuantity) {
  Install();
  // Day 3 has three batches, so salt comes to 3 x 1/2 = 1.5: the amount keeps it, while the shown
  // quantity drops the half. The empty slot planned that day adds no item.
  CommandResult r = RunCommand({"grocery", "--from", "3", "--days", "1", "--format", "json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\n"
            "  \"month\": \"March\",\n"
            "  \"year\": 1993,\n"
            "  \"from\": 3,\n"
            "  \"to\": 3,\n"
            "  \"items\": [\n"
            "    {\n      \"quantity\": 6,\n      \"amount\": 6.0,\n      \"unit\": \"\",\n      \"name\": \"EGGS\"\n    },\n"
            "    {\n      \"quantity\": 6,\n      \"amount\": 6.0,\n      \"unit\": \"CUP\",\n      \"name\": \"FLOUR\"\n    },\n"
            "    {\n      \"quantity\": 1,\n      \"amount\": 1.5,\n      \"unit\": \"TSP\",\n      \"name\": \"SALT\"\n    }\n"
            "  ]\n"
            "}\n");
}

TEST_F(GroceryCommandTest, WithoutDaysTheRangeRunsUpToFourteenDaysWithinTheMonth) {
  Install();
  // From day 1 the range ends at 1 + 13 = 14; from day 25 it would end at 38 and is cut to 31.
  // Only the default is cut this way: a --days that runs past the month is an error.
  struct Case {
    const char* from;
    const char* rangeLine;
  } cases[] = {
      {"1", "      March 1 through 14 of 1993\n"},
      {"25", "      March 25 through 31 of 1993\n"},
      {"31", "      March 31 through 31 of 1993\n"},
  };
  for (const Case& c : cases) {
    CommandResult r = RunCommand({"grocery", "--from", c.from});
    EXPECT_EQ(r.code, 0) << c.from << r.err;
    EXPECT_NE(r.out.find(c.rangeLine), std::string::npos) << c.from << "\n" << r.out;
  }
}

TEST_F(GroceryCommandTest, ARangeWithNothingPlannedPrintsTheHeadingsOnly) {
  Install();
  CommandResult r = RunCommand({"grocery", "--from", "20", "--days", "3"});
  // An empty list is a valid answer, not a failure.
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "\n\n      Calvorna Kitchen Grocery List\n\n      March 20 through 22 of 1993\n\n");
}

TEST_F(GroceryCommandTest, UsageErrorsExitTwoAndPrintNothing) {
  Install();
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"grocery"}, "--from DAY is needed"},
      {{"grocery", "--from", "0"}, "--from: the plan's month has days 1 to 31"},
      {{"grocery", "--from", "32"}, "--from: the plan's month has days 1 to 31"},
      {{"grocery", "--from", "two"}, "--from: the plan's month has days 1 to 31"},
      {{"grocery", "--from", "1", "--days", "15"}, "--days: 1 to 14"},
      {{"grocery", "--from", "1", "--days", "0"}, "--days: 1 to 14"},
      {{"grocery", "--from", "30", "--days", "3"}, "days 30 to 32 run past the month's last day, 31"},
      {{"grocery", "--from", "1", "--format", "pdf"}, "--format: text, md or json"},
      {{"grocery", "--from", "1", "monday"}, "unexpected argument monday"},
      {{"grocery", "--from", "1", "--week"}, "unknown option --week"},
      {{"grocery", "--from"}, "--from wants a value"},
  };
  for (const Case& c : cases) {
    CommandResult r = RunCommand(c.args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_EQ(r.err.rfind(std::string("calvorna grocery: ") + c.message + "\n", 0), 0u) << r.err;
    // Compares the whole error text, so nothing may stand between the message and the hint or
    // after it.
    EXPECT_EQ(r.err, std::string("calvorna grocery: ") + c.message + "\nTry 'calvorna help grocery'.\n");
  }
}

TEST_F(GroceryCommandTest, TheMonthOfTheSavedPlanDecidesTheLastDay) {
  // The code, not the year alone, gives the month its 29 days: day 29 is accepted and day 30 is a
  // usage error.
  plan.MonthCode = 13;  // a leap-year February
  plan.Year = 1992;
  Install();
  EXPECT_EQ(RunCommand({"grocery", "--from", "29", "--days", "1"}).code, 0);
  EXPECT_EQ(RunCommand({"grocery", "--from", "30"}).code, 2);
}

TEST_F(GroceryCommandTest, AMissingDataFileIsAFailureNamingIt) {
  Install();
  // Removed after Install, which would otherwise put it back.
  std::filesystem::remove(root.path() / "C/CALVORNA/RECIPE1.DAT");
  CommandResult r = RunCommand({"grocery", "--from", "2"});
  EXPECT_EQ(r.code, 1);
  // The message gives the DOS path, though the file lies under C/CALVORNA in the test's directory.
  EXPECT_NE(r.err.find("data file missing: C:\\CALVORNA\\RECIPE1.DAT"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(GroceryCommandTest, AMissingPlanIsCreatedEmptyAsTheProgramDoes) {
  // With false the plan file is left out, so the command starts without a MENU.DAT.
  Install(false);
  CommandResult r = RunCommand({"grocery", "--from", "1", "--days", "1"});
  EXPECT_EQ(r.code, 0);
  // Dated day 1 of this month by the machine's clock.
  const dos::DosDate today = dos::GetDate();
  EXPECT_EQ(r.out, "\n\n      Calvorna Kitchen Grocery List\n\n     " + MonthName(today.month) + " 1 through 1 of " +
                       std::to_string(today.year) + "\n\n");
  // Even a command that only reads the plan leaves a full-sized file behind.
  EXPECT_EQ(BookFile("MENU.DAT").size(), static_cast<size_t>(MealPlanRecordSize));
}

}  // namespace
