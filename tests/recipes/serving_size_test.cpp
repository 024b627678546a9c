// Scaling quantities, the PRINT RECIPE multiplier dialog and CHANGE SERVING SIZE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recipes/recipe_store.h"
#include "recipes/scaling.h"
#include "recipes/serving_size.h"
#include "common/program_state.h"
#include "support/book_fixture.h"

namespace {

TEST(ScaleQuantityTest, WholeAmountAndRemainderOverTheRecipesDenominator) {
  struct Case {
    int q, p, d, m, whole, remainder;
  };
  // The whole part is q * m plus the full units in p * m / d, and the remainder stays over d
  // without being reduced. For 999 9/16 times 200, 1800 / 16 is 112 with 8 left, so 199800 + 112 =
  // 199912. That is why 2/4 times 1 keeps remainder 2.
  const std::vector<Case> cases = {
      {0, 1, 3, 3, 1, 0},       {2, 0, 1, 7, 14, 0},         {0, 3, 16, 6, 1, 2},
      {999, 0, 1, 200, 199800, 0}, {999, 9, 1, 200, 201600, 0}, {0, 1, 2, 3, 1, 1},
      {0, 2, 4, 1, 0, 2},       {0, 3, 4, 2, 1, 2},          {0, 0, 1, 1, 0, 0},
      {999, 9, 16, 200, 199912, 8}, {2, 1, 0, 3, 6, 0},  // no valid denominator: the fraction adds nothing
  };
  for (const Case& c : cases) {
    const ScaledQuantity s = ScaleQuantity(c.q, c.p, c.d, c.m);
    EXPECT_EQ(s.Whole, c.whole) << c.q << " " << c.p << "/" << c.d << " x " << c.m;
    EXPECT_EQ(s.Remainder, c.remainder) << c.q << " " << c.p << "/" << c.d << " x " << c.m;
  }
}

TEST(ScaleQuantityTest, StoredLinesReadXAsSixteenthsAndDamagedTextAsZero) {
  struct Case {
    IngredientLine line;
    int m, whole, remainder;
  };
  // 'X' stands for 16, so 3/X times 6 is 18 sixteenths: 1 and 2 left over. A damaged quantity
  // drops out alone and its fraction still counts: "1A" with 1/2 times 2 gives 0 + 1.
  const std::vector<Case> cases = {
      {{"0", '3', 'X', 55, "SALT"}, 6, 1, 2},
      {{"12", '1', '2', 17, "FLOUR"}, 3, 37, 1},
      {{"1A", '1', '2', 17, "FLOUR"}, 2, 1, 0},  // a quantity that is no number counts as 0
      {{"", '0', '1', 55, "EGG"}, 5, 0, 0},
      {{"999", '9', '1', 55, "RICE"}, 200, 201600, 0},
      {{"1", '1', '0', 17, "WATER"}, 3, 3, 0},  // a fraction over '0' adds nothing
      {{"0", '9', '0', 17, "WATER"}, 200, 0, 0},
  };
  for (const Case& c : cases) {
    const ScaledQuantity s = ScaleIngredient(c.line, c.m);
    EXPECT_EQ(s.Whole, c.whole) << c.line.Quantity << " " << c.line.Numerator << "/" << c.line.Denominator;
    EXPECT_EQ(s.Remainder, c.remainder) << c.line.Quantity << " " << c.line.Numerator << "/" << c.line.Denominator;
  }
}

using MultiplierTest = RecipeBookTest;

TEST_F(MultiplierTest, KeysStepTheMultiplierAndWrapAtBothEnds) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    int m;
  };
  // Builds n presses of one key, followed by the keys whose effect is under test.
  auto times = [](KeyCode k, int n, std::vector<KeyCode> then = {}) {
    std::vector<KeyCode> keys(static_cast<size_t>(n), k);
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
  };
  // The multiplier starts at 1, so the repeats walk it to the edge first: eleven Minus go to 200
  // and then down to 190. A step of ten past an end lands on the opposite end and carries nothing
  // over, so 191 gives 1 and 10 gives 200.
  const std::vector<Case> cases = {
      {"starts at 1", {}, 1},
      {"+", {Plus}, 2},
      {"- at 1 gives 200", {Minus}, 200},
      {"+ at 200 gives 1", {Minus, Plus}, 1},
      {"PgUp at 181 gives 191", times(PgUp, 19), 191},
      {"PgUp at 191 gives 1", times(PgUp, 20), 1},
      {"PgUp at 190 gives 200", times(Minus, 11, {PgUp}), 200},
      {"PgDn at 10 gives 200", times(Plus, 9, {PgDn}), 200},
      {"PgDn at 11 gives 1", times(Plus, 10, {PgDn}), 1},
      {"other keys do nothing", {Plus, PlainKey('x'), Up, F10}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    RecipeStore.CurrentEntry = RecipeIndexEntry{"MAIN", "SOUP", 1, "4", 1};
    std::string line;
    // Each call overwrites the text, so what remains is the dialog as it stood when the closing
    // Esc was due. It must be caught there, before the dialog ends.
    host.onKey = [&] { line = Text(43, 12, 12); };
    for (const KeyCode& k : c.keys) Press(k);
    Press(Esc);
    EXPECT_TRUE(Run([] { ChooseMultiplierAndPrint(); }));
    const std::string product = std::to_string(4 * c.m);
    // The length covers the multiplier's digits, the four characters of " =  ", the product and
    // one blank. That blank proves a shorter number wipes a longer one: going from 200 to 1 must
    // leave "1 =  4 " with no old digit behind it.
    EXPECT_EQ(line.substr(0, 4 + std::to_string(c.m).size() + product.size() + 1),
              std::to_string(c.m) + " =  " + product + " ");
    EXPECT_TRUE(host.printed[Program.PrinterPort].empty()) << "Esc prints nothing";
  }
}

TEST_F(MultiplierTest, ProductOfAServingSizeThatIsNoNumberIsZero) {
  // "4X" shows that the text has to be a number as a whole; its leading 4 is not used.
  for (const char* serves : {"", "AB", "4X"}) {
    SCOPED_TRACE(serves);
    Restart();
    RecipeStore.CurrentEntry = RecipeIndexEntry{"MAIN", "SOUP", 1, serves, 1};
    // Two steps up bring the multiplier to 3, so the zero product comes from the serving size and
    // not from the multiplier.
    Press({PlainKey('+'), PlainKey('+'), Esc});
    EXPECT_TRUE(Run([] { ChooseMultiplierAndPrint(); }));
    EXPECT_EQ(Text(43, 12, 8), "3 =  0  ") << Dump();
    EXPECT_EQ(Text(12, 12, 27), "            Serving size : ");
  }
}

TEST_F(MultiplierTest, PrintRecipeFromTheMenuPrintsTheScaledRecipe) {
  FillBook();
  WriteFiles();
  for (int i = 0; i < 6; ++i) Press(Down);  // PRINT RECIPE
  // Enter opens the dialog, two steps make the multiplier 3, and the second Enter prints. The
  // flour, 2 1/2, becomes 6 plus 3/2, printed as 7 1/2, and 4 servings become 12.
  Press({Enter, PlainKey('+'), PlainKey('+'), Enter});
  // False because the keys run out while the book is still waiting for one, not because printing
  // failed.
  EXPECT_FALSE(RunBook());
  const std::string& page = host.printed[Program.PrinterPort];
  EXPECT_NE(page.find("RECIPE 99"), std::string::npos) << page;
  EXPECT_NE(page.find(" 7  1/2  CUP      FLOUR 99"), std::string::npos) << page;
  EXPECT_NE(page.find("SERVES: 12\f"), std::string::npos) << page;
  EXPECT_EQ(BarItem(), 8) << Dump();
  EXPECT_EQ(RecipeStore.CurrentRecord.Ingredients[0].Quantity, "2") << "quantities are never stored scaled";
}

TEST_F(MultiplierTest, ChangeServingSizeChangesOnlyTheStatedNumber) {
  struct Case {
    std::string typed;
    std::string serves;
    bool saved;
  };
  // A typed number replaces the 4 and marks the recipe unsaved; an empty entry keeps the 4 and
  // leaves the saved mark alone.
  for (const Case& c : std::vector<Case>{{"8", "8", false}, {"", "4", true}}) {
    SCOPED_TRACE(c.typed);
    // Each case needs a fresh book, or the 8 and the unsaved mark of the first would carry into
    // the second.
    Restart();
    FillBook();
    WriteFiles();
    for (int i = 0; i < 5; ++i) Press(Down);
    Press(Enter);
    Type(c.typed);
    Press(Enter);
    EXPECT_FALSE(RunBook());
    EXPECT_EQ(RecipeStore.CurrentEntry.ServingSize, c.serves);
    // The current entry and its copy in the index, slot 99, have to change together.
    EXPECT_EQ(RecipeStore.Index.Slots[98].ServingSize, c.serves);
    EXPECT_EQ(RecipeStore.Saved, c.saved);
    // The stored amount stays 2 1/2 even when the servings double from 4 to 8: this command does
    // not scale ingredients.
    const IngredientLine& flour = RecipeStore.CurrentRecord.Ingredients[0];
    EXPECT_EQ(flour.Quantity, "2");
    EXPECT_EQ(flour.Numerator, '1');
    EXPECT_EQ(flour.Denominator, '2');
    EXPECT_EQ(FindOnRow(25, "SERVES: " + c.serves), 40) << RowText(25);  // title 9, category 4
  }
}

}  // namespace
