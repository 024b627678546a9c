// PRINT MENUS and PRINT RECIPES: the day range, the printed bytes of menus
// and pages, the printer check before menus, and aborts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "planner/meal_plan.h"
#include "planner_rig.h"
#include "screen/colors.h"

namespace {

// Positions on the options bar, counted from 1. Choose walks there from item 3, so item 7 takes
// four Downs and item 8 five.
constexpr int PrintMenusItem = 7, PrintRecipesItem = 8;

// Day 1 has a planned breakfast, a breakfast entry whose recipe is gone, and one lunch, while its
// dinner stays empty. A day's twelve entries fall into three meals of four, so entry 5 is the
// first of lunch and entry 9 the first of dinner.
class MenuPrintTest : public PlannerRig {
 protected:
  MenuPrintTest() {
    AddRecipe(1, "PANCAKES", "4");
    AddRecipe(3, "OMELETTE", "2");
    Planned(1, 1) = {1, 2};
    Planned(1, 2) = {7, 1};  // slot 7 holds no recipe: deleted from the book
    Planned(1, 5) = {3, 6};
    WriteFiles();
  }
  // Opens a print option and accepts days first..last of the offered 1..7
  // by stepping the last day down.
  void PrintDays(int item, int last) {
    // The dialog opens on the first day with 1..7 offered, so Down is needed to reach the last day
    // before Minus can lower it. For last = 3 the keys are Down, four Minus (7 to 3) and Enter;
    // for last = 7 Enter alone accepts the offer.
    Choose(item);
    if (last < 7) Press(Down);
    for (int d = 7; d > last; --d) Press(Minus);
    Press(Enter);
  }
  static std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
};

TEST_F(MenuPrintTest, OneDayPrintsItsMealsAndEjectsThePage) {
  PrintDays(PrintMenusItem, 1);
  EXPECT_FALSE(RunPlanner());
  // Totals are serving size times multiplier, 4 x 2 = 8 and 2 x 6 = 12. They are right-aligned: 12
  // + 8 + 38 characters put the 8 in column 59, and one blank less before the 12 keeps its last
  // digit there too. Dinner has no entries but still gets its heading, and the form feed comes
  // straight after it.
  const std::string expected = "\n\n" + Blanks(23) + "Calvorna Kitchen Meal Planner Menu\n\n" +
                               Blanks(32) + " January 1, 1992\n" +
                               "\n" + Blanks(35) + "Breakfast\n\n" +
                               // 12 blanks, the title, blanks to column 58, the total in 59.
                               Blanks(12) + "PANCAKES" + Blanks(38) + "8 SERVINGS\n" +
                               Blanks(12) + "RECIPE HAS BEEN DELETED\n" +
                               "\n" + Blanks(37) + "Lunch\n\n" +
                               Blanks(12) + "OMELETTE" + Blanks(37) + "12 SERVINGS\n" +
                               "\n" + Blanks(37) + "Dinner\n\n" + "\f";
  EXPECT_EQ(Printed(), expected);
  EXPECT_EQ(Planner.RangeStartDay, 1);
  EXPECT_EQ(Planner.RangeEndDay, 1) << "the range is kept for the next printing";
}

TEST_F(MenuPrintTest, TwoDaysShareAPageAndOnlyTheFirstHasTheTitle) {
  struct Case {
    int days;
    int formFeeds;
    std::vector<int> daysBeforeEachFeed;  // how many date lines precede each form feed
  };
  // Two days fill a page and an odd last day is ejected alone, so 7 days give 4 feeds. The counts
  // run from the start of the output, not from the last feed: after 2, 4, 6 and 7 days.
  const Case cases[] = {{1, 1, {1}}, {2, 1, {2}}, {3, 2, {2, 3}}, {7, 4, {2, 4, 6, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    // Brings the range back to 1..7, which PrintDays counts down from; the range accepted in the
    // previous case would otherwise still stand.
    Restart();
    PrintDays(PrintMenusItem, c.days);
    EXPECT_FALSE(RunPlanner());
    const std::string& out = Printed();
    EXPECT_EQ(Occurrences(out, "\f"), c.formFeeds);
    EXPECT_EQ(out.back(), '\f');
    EXPECT_EQ(Occurrences(out, "Calvorna Kitchen Meal Planner Menu"), 1);
    // The first day follows the title after two line feeds, so it doesn't match this pattern.
    // Later days do, including those that open a new page, which leaves days - 1 matches.
    EXPECT_EQ(Occurrences(out, "\n\n\n\n" + Blanks(32) + " January "), c.days - 1) << "later days start with four line feeds";
    size_t from = 0;
    for (int before : c.daysBeforeEachFeed) {
      const size_t feed = out.find('\f', from);
      EXPECT_EQ(Occurrences(out.substr(0, feed), ", 1992\n"), before);
      from = feed + 1;
    }
  }
}

TEST_F(MenuPrintTest, EscInTheDayRangePrintsNothingAndKeepsTheRange) {
  for (int item : {PrintMenusItem, PrintRecipesItem}) {
    SCOPED_TRACE(item);
    Restart();
    Choose(item);
    // Moves both ends of the range before giving up, so the checks for 1 and 7 show that the edits
    // are dropped and not merely that nothing was typed.
    Press({Plus, Down, Minus, Esc});
    EXPECT_FALSE(RunPlanner());
    EXPECT_TRUE(Printed().empty());
    EXPECT_EQ(Planner.RangeStartDay, 1);
    EXPECT_EQ(Planner.RangeEndDay, 7);
    EXPECT_EQ(BarItem(), item) << Dump();
  }
}

TEST_F(MenuPrintTest, APrinterErrorBeforeMenusWaitsForAKey) {
  struct Case {
    const char* what;
    KeyCode key;
    bool printed;
  };
  const Case cases[] = {{"Esc abandons", Esc, false}, {"another key retries", PlainKey('x'), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    host.SetPrinterStatuses(0, {0x08, 0x90});  // an I/O error, then ready
    PrintDays(PrintMenusItem, 1);
    Press(c.key);
    std::string message;
    int color = -1;
    // The hook runs as a key is taken, while the screen still shows what that key answers. With no
    // keys left, the one just taken is the reply to the message, so this is the moment to read it.
    host.onKey = [this, &message, &color] {
      if (host.KeysLeft() > 0) return;  // the answer to the message
      message = Text(12, 12, 57);
      color = Fg(14, 12);
    };
    EXPECT_FALSE(RunPlanner());
    EXPECT_EQ(message, " Printer ERROR, strike key when ready or \"Esc\" to abort. ");
    EXPECT_EQ(color, Colors.AlertText);
    EXPECT_EQ(host.bells, 1);
    EXPECT_EQ(!Printed().empty(), c.printed);
    // A retry initialises the printer once and waits 2000 ms once; Esc does neither, and no byte
    // reaches the port.
    EXPECT_EQ(host.printerInits[0], c.printed ? 1 : 0);
    EXPECT_EQ(std::count(host.delays.begin(), host.delays.end(), 2000), c.printed ? 1 : 0);
  }
}

TEST_F(MenuPrintTest, AnAbortStopsTheMenusWhereTheyAre) {
  PrintDays(PrintMenusItem, 3);
  // The keys are queued from inside the printing, after byte 100, so they arrive in mid-page. The
  // heading takes 61 bytes and the indent 32, so the output is cut inside the word "January" of
  // the first date, and the page isn't ejected either.
  host.afterPrintedByte[0][100] = [this] {
    host.Press(Esc);
    host.Press(PlainKey('y'));
  };
  EXPECT_FALSE(RunPlanner());
  EXPECT_EQ(Printed().size(), 100u) << "nothing after the abort";
  EXPECT_EQ(Occurrences(Printed(), "\f"), 0);
}

TEST_F(MenuPrintTest, PlannedRecipesPrintOneToAPageWithTheirMealLabels) {
  // Slots and records count from 1 but the arrays from 0, so Slots[0] is slot 1 and records[4] is
  // record 5. Pointing the slot away from its own number shows that the record number, not the
  // slot, selects what is read.
  index.Slots[0].RecordNumber = 5;  // PANCAKES is stored in record 5
  records[4].Ingredients[0].Name = "BUTTER";
  records[4].Instructions[0] = "FRY GENTLY";
  Planned(1, 9) = {1, 1};
  Planned(2, 1) = {3, 1};
  // The changes above live in the fixture's memory until Restart writes the files again.
  Restart();
  PrintDays(PrintRecipesItem, 1);
  EXPECT_FALSE(RunPlanner());
  const std::string& out = Printed();
  EXPECT_EQ(Occurrences(out, "\f"), 3) << "breakfast, lunch and dinner; the deleted recipe prints nothing\n" << out;
  const size_t breakfast = out.find(Blanks(5) + "January 1, 1992 - Breakfast");
  const size_t lunch = out.find(Blanks(5) + "January 1, 1992 - Lunch");
  const size_t dinner = out.find(Blanks(5) + "January 1, 1992 - Dinner");
  ASSERT_NE(breakfast, std::string::npos) << out;
  ASSERT_NE(lunch, std::string::npos);
  ASSERT_NE(dinner, std::string::npos);
  EXPECT_LT(breakfast, lunch);
  EXPECT_LT(lunch, dinner);
  // PANCAKES is planned for breakfast and for dinner, hence two copies; OMELETTE appears once, for
  // lunch.
  EXPECT_EQ(Occurrences(out, "BUTTER"), 2) << "read from the index's record";
  EXPECT_EQ(Occurrences(out, "FRY GENTLY"), 2);
  EXPECT_EQ(Occurrences(out, "FLOUR 1\n"), 0);
  EXPECT_EQ(Occurrences(out, "MIX 3"), 1) << "day 2 lies outside the range";
  EXPECT_EQ(Occurrences(out, "RECIPE HAS BEEN DELETED"), 0);
  EXPECT_NE(out.find("SERVES: 8\f"), std::string::npos) << "4 servings times 2";
}

TEST_F(MenuPrintTest, PlannedRecipesAreReadFromTheirOwnDataDisk) {
  index.Slots[2].DataDisk = 2;
  index.Slots[2].RecordNumber = 2;
  RecipeRecord second;
  second.Ingredients[0] = IngredientLine{"3", '0', '1', 17, "GARLIC"};
  // Room for two records, with the second filled in: record 2 starts one record size into the
  // file. RECIPE1.DAT still holds "FLOUR 3", so finding that text would mean the wrong disk was
  // read.
  std::string disk2(2 * RecipeRecordSize, '\0');
  EncodeRecipeRecord(second, reinterpret_cast<uint8_t*>(disk2.data()) + RecipeRecordSize);
  Restart();
  dir.Write("RECIPE2.DAT", disk2);
  PrintDays(PrintRecipesItem, 1);
  EXPECT_FALSE(RunPlanner());
  EXPECT_EQ(Occurrences(Printed(), "GARLIC"), 1) << Printed();
  EXPECT_EQ(Occurrences(Printed(), "FLOUR 3"), 0);
}

TEST_F(MenuPrintTest, DaysWithoutEntriesPrintNoRecipes) {
  // These are the fixture's only entries, so all seven days are empty. Recipe printing then sends
  // nothing at all, not even a form feed, whereas menu printing still heads an empty meal.
  Planned(1, 1) = Planned(1, 2) = Planned(1, 5) = MealEntry{};
  Restart();
  PrintDays(PrintRecipesItem, 7);
  EXPECT_FALSE(RunPlanner());
  EXPECT_TRUE(Printed().empty());
  EXPECT_EQ(BarItem(), PrintRecipesItem);
}

}  // namespace
