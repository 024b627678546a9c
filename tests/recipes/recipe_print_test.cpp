/*
 * Prints recipes to a headless host and compares the captured bytes with whole expected pages, so
 * each blank, line end and form feed counts. The fixture selects the recipe book and hands
 * PrintRecipe an abort flag by reference; the value it leaves there is what the tests check. Three
 * tests call the title, ingredient and footer builders directly, to try widths and sums that a
 * full page would hide. Key presses and printer states have to be set on the host before Print
 * runs, because the whole page is sent inside that one call.
 */
#include "recipes/recipe_print.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "recipes/units.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/book_files.h"
#include "support/rig.h"

namespace {

// Unit codes as the store keeps them: the expected pages show 17 as CUP, 52 as TSP and 55 as N/A.
constexpr int16_t Cup = 17, Tsp = 52, NoUnitHere = 55;

RecipeIndexEntry Entry(const std::string& title, const std::string& serves) {
  RecipeIndexEntry e;
  e.Title = title;
  e.Category = "BREAKFAST";
  e.ServingSize = serves;
  return e;
}

class RecipePrintTest : public HeadlessTest {
 protected:
  RecipePrintTest() {
    Program.ColorOn = true;
    SetColorScheme();
    Program.ActiveModule = module::Recipes;
  }

  // The flag starts as abortIn and comes back as PrintRecipe left it, so a caller can tell an
  // untouched flag from one that was set or cleared.
  bool Print(const RecipeRecord& r, const RecipeIndexEntry& e, int m, const std::string& label = "",
             bool abortIn = false) {
    bool abort = abortIn;
    EXPECT_TRUE(Run([&] { PrintRecipe(abort, r, e, m, label); })) << Dump();
    return abort;
  }
  const std::string& Printed() { return host.printed[0]; }
};

RecipeRecord Pancakes() {
  RecipeRecord r;
  r.Ingredients[0] = Ingredient("2", '1', '2', Cup, "FLOUR");
  r.Ingredients[1] = Ingredient("0", '3', 'X', Tsp, "SALT");
  r.Ingredients[3] = Ingredient("12", '0', '1', NoUnitHere, "EGGS");  // line 3 holds nothing
  r.Instructions[0] = "MIX EVERYTHING.";
  r.Instructions[2] = "FRY IN BUTTER.";
  return r;
}

TEST_F(RecipePrintTest, ThePageByteForByte) {
  EXPECT_FALSE(Print(Pancakes(), Entry("PANCAKES", "4"), 1));
  const std::string expected = std::string("\n\n\n") + std::string(36, ' ') + "PANCAKES\n" + "\n" +
                               "      2  1/2  CUP      FLOUR\n" +
                               "         3/16 TSP      SALT\n" +
                               "     12       N/A      EGGS\n" + "\n" +
                               "  MIX EVERYTHING.\n" + "  FRY IN BUTTER.\n" + "\n" + std::string(38, ' ') +
                               std::string(28, ' ') + " SERVES: 4" + "\f";
  EXPECT_EQ(Printed(), expected);
  // The print box of the recipe book holds the channel's messages.
  EXPECT_EQ(FindOnRow(10, "\"Esc\" aborts printing..."), 29) << Dump();
}

// The blank lines around the ingredient block stay even when the block is empty, hence two line
// ends after the title. The servings are 1 x 3, and the 16 characters of the label are padded with
// 22 blanks to 38.
TEST_F(RecipePrintTest, RecipeWithoutIngredients) {
  RecipeRecord r;
  r.Instructions[1] = "BOIL WATER.";
  Program.ActiveModule = module::Planner;  // the planner draws its own box
  EXPECT_FALSE(Print(r, Entry("TEA", "1"), 3, "MONDAY BREAKFAST"));
  const std::string expected = std::string("\n\n\n") + std::string(38, ' ') + "TEA\n" + "\n" + "\n" +
                               "  BOIL WATER.\n" + "\n" + "MONDAY BREAKFAST" + std::string(22, ' ') +
                               std::string(28, ' ') + " SERVES: 3" + "\f";
  EXPECT_EQ(Printed(), expected);
  // FindOnRow counts columns from 1, so 0 means the text is not on the row.
  EXPECT_EQ(FindOnRow(10, "aborts printing"), 0);
}

// The indent is (80 - length) / 2 rounded down: one character gives 79 / 2 = 39, eight give 36.
// For 76 characters that would be 2, so the minimum of three takes over.
TEST_F(RecipePrintTest, TitleCentring) {
  struct Case {
    std::string title;
    int blanks;
  } cases[] = {{"A", 39}, {"PANCAKES", 36}, {"TWENTY CHARACTERS OK", 30}, {"", 40}};
  for (const Case& c : cases)
    EXPECT_EQ(RecipeTitleLine(c.title), std::string(c.blanks, ' ') + c.title + "\n") << c.title;
  // Never fewer than three blanks, whatever the length.
  EXPECT_EQ(RecipeTitleLine(std::string(76, 'T')), "   " + std::string(76, 'T') + "\n");
}

// The amount ends in column 7, the numerator in column 10, the slash is in 11 and the denominator
// starts in 12. Whole units move from the fraction to the amount: 9/16 x 3 = 27/16 prints as 1
// 11/16. What is left keeps its denominator, so 3/4 x 2 gives 1 2/4.
TEST_F(RecipePrintTest, AmountAndFractionColumns) {
  struct Case {
    IngredientLine line;
    int m;
    std::string before;  // everything in front of the unit name
    // Counted from 1. It is 15 unless the amount outgrows its five digits, as 999 x 200 does.
    int unitColumn;
  } cases[] = {
      {Ingredient("2", '1', '2', Cup, "FLOUR"), 1, "      2  1/2  ", 15},
      {Ingredient("0", '1', '3', Cup, "OATS"), 3, "      1       ", 15},  // 3/3 is a whole one
      {Ingredient("2", '0', '1', Cup, "OATS"), 7, "     14       ", 15},
      {Ingredient("0", '1', '2', Cup, "OATS"), 1, "         1/2  ", 15},  // blank amount
      {Ingredient("3", '2', '4', Cup, "OATS"), 1, "      3  2/4  ", 15},  // not reduced
      {Ingredient("0", '3', '4', Cup, "OATS"), 2, "      1  2/4  ", 15},
      {Ingredient("0", '3', 'X', Tsp, "SALT"), 1, "         3/16 ", 15},  // sixteenths
      {Ingredient("0", '3', 'X', Tsp, "SALT"), 6, "      1  2/16 ", 15},
      {Ingredient("0", '9', 'X', Tsp, "SALT"), 3, "      1 11/16 ", 15},
      {Ingredient("999", '0', '1', Cup, "RICE"), 200, "  199800       ", 16},  // six digits push on
      {Ingredient("0", '0', '1', Cup, "WATER"), 1, "              ", 15},      // nothing at all
      {Ingredient("1", '1', '0', Cup, "WATER"), 3, "      3       ", 15},      // over '0': no fraction
      {Ingredient("0", '5', '0', Cup, "WATER"), 1, "              ", 15},
  };
  for (const Case& c : cases) {
    const std::string text = IngredientPrintLine(c.line, c.m);
    const std::string unit = UnitName(c.line.Unit);
    EXPECT_EQ(text, c.before + unit + " " + c.line.Name + "\n") << c.line.Quantity << " x" << c.m;
    EXPECT_EQ(text.find(unit) + 1, static_cast<size_t>(c.unitColumn)) << c.line.Quantity << " x" << c.m;
  }
}

// The label is padded to 38 columns and the servings text is set flush right in the next 38: 28
// blanks and the ten characters of " SERVES: 4", or 25 blanks and thirteen for 2400. A longer
// label moves the right half along, so the line can exceed 76.
TEST_F(RecipePrintTest, FooterOf38And38Columns) {
  struct Case {
    std::string label, serves;
    int m;
    std::string footer;
  } cases[] = {
      {"", "4", 1, std::string(38, ' ') + std::string(28, ' ') + " SERVES: 4\f"},
      {"", "12", 200, std::string(38, ' ') + std::string(25, ' ') + " SERVES: 2400\f"},
      {"", "", 5, std::string(38, ' ') + std::string(28, ' ') + " SERVES: 0\f"},      // no number: 0
      {"", "4A", 2, std::string(38, ' ') + std::string(28, ' ') + " SERVES: 0\f"},
      {"TUESDAY  DINNER", "2", 2, "TUESDAY  DINNER" + std::string(23, ' ') + std::string(28, ' ') + " SERVES: 4\f"},
      {std::string(40, 'L'), "2", 1, std::string(40, 'L') + std::string(28, ' ') + " SERVES: 2\f"},  // not cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecipeFooter(c.label, c.serves, c.m), c.footer) << c.label << "|" << c.serves;
  }
}

// Both flag values are tried, since code that always set or always cleared the flag would pass
// with one of them. Row 10 stays blank as well, so the print box is not drawn for an empty slot.
TEST_F(RecipePrintTest, EmptyTitlePrintsNothingAndKeepsTheFlag) {
  EXPECT_TRUE(Print(Pancakes(), Entry("NONAME", "4"), 1, "", true));
  EXPECT_FALSE(Print(Pancakes(), Entry("NONAME", "4"), 1, "", false));
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(RowText(10), std::string(80, ' '));
}

TEST_F(RecipePrintTest, AbortDuringTheIngredientsSendsNothingMore) {
  const std::string head = std::string("\n\n\n") + std::string(36, ' ') + "PANCAKES\n" + "\n";
  const std::string flour = "      2  1/2  CUP      FLOUR\n";
  // Esc after the fifth byte of the first ingredient line, then "y".
  host.afterPrintedByte[0][head.size() + 5] = [&] {
    Key(key::Esc);
    Keys("y");
  };
  EXPECT_TRUE(Print(Pancakes(), Entry("PANCAKES", "4"), 1));
  EXPECT_EQ(Printed(), head + flour.substr(0, 5));
  EXPECT_EQ(Printed().find("MIX"), std::string::npos);
  // Without the form feed the aborted page is not ejected.
  EXPECT_EQ(Printed().find('\f'), std::string::npos);
}

TEST_F(RecipePrintTest, AbortDeclinedPrintsTheWholePage) {
  // The heading takes 49 bytes (3 + 36 + 9 + 1), so the keys arrive after the first byte of the
  // first ingredient line.
  host.afterPrintedByte[0][50] = [&] {
    Key(key::Esc);
    Keys("n");
  };
  EXPECT_FALSE(Print(Pancakes(), Entry("PANCAKES", "4"), 1));
  EXPECT_EQ(Printed().back(), '\f');
  EXPECT_NE(Printed().find("  FRY IN BUTTER.\n"), std::string::npos);
}

TEST_F(RecipePrintTest, FailingPrinterIsInitialisedFirst) {
  host.SetPrinterStatuses(0, {0x08 | 0x10, 0x90});  // I/O error once, then ready
  EXPECT_FALSE(Print(Pancakes(), Entry("PANCAKES", "4"), 1));
  EXPECT_EQ(host.printerInits[0], 1);
  // Stops the test here when there was no delay, because front() on an empty list is undefined.
  ASSERT_FALSE(host.delays.empty());
  EXPECT_EQ(host.delays.front(), 2000);
  // The page still begins with its three line ends, so the failed status costs no output.
  EXPECT_EQ(Printed().substr(0, 3), "\n\n\n");
}

}  // namespace
