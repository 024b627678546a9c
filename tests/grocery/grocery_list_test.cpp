/*
 * Exercises the grocery list on its own, without screen or files: quantities from ingredient
 * lines, merging, limits, deletion, sorting and the text of a list line. Lines enter through Add,
 * which hands a full recipe block to AddIngredients; that call updates the items and the flags for
 * an existing and a printed list. Items stay in order of arrival until TidyList removes the
 * deleted ones and sorts the rest, so index-based checks depend on whether it has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grocery/grocery_list.h"
#include "recipes/units.h"
#include "support/book_files.h"

namespace {

constexpr int16_t Bag = 4, Cup = 17, Pound = 39, Tbl = 50;

// A recipe's twenty lines with the given ones first and the rest empty.
struct Block {
  IngredientLine lines[IngredientLines];
  // Takes at most IngredientLines entries; the lines not given keep their default state and add
  // nothing.
  Block(std::initializer_list<IngredientLine> given) {
    int k = 0;
    for (const IngredientLine& line : given) lines[k++] = line;
  }
};

// Adds the given lines as one recipe. AddIngredients is passed no count, which is why the short
// list is first widened to a full block.
void Add(GroceryList& list, std::initializer_list<IngredientLine> given, int32_t multiplier = 1) {
  Block block(given);
  AddIngredients(list, block.lines, multiplier);
}

std::vector<std::string> Names(const GroceryList& list) {
  std::vector<std::string> names;
  for (const GroceryItem& item : list.Items) names.push_back(item.Name);
  return names;
}

class GroceryListTest : public ::testing::Test {
 protected:
  GroceryListTest() { ResetGroceryList(list); }
  GroceryList list;
};

// Numerator and denominator are single characters, with X standing for 16: 9/X is 0.5625, so 999
// 9/X gives 999.5625.
TEST(LineQuantityTest, WholePartPlusFraction) {
  struct Case {
    const char* whole;
    char num, den;
    double want;
  } cases[] = {
      {"0", '0', '1', 0},       {"2", '0', '1', 2},       {"0", '1', '2', 0.5},
      {"0", '3', 'X', 0.1875},  {"12", '3', '4', 12.75},  {"999", '9', 'X', 999.5625},
      {"1", '1', '0', 1},       // a denominator of 0 adds no fraction
      {"0", '7', '8', 0.875},   {"3", '0', 'X', 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.whole) + " " + c.num + "/" + c.den);
    EXPECT_DOUBLE_EQ(LineQuantity(Ingredient(c.whole, c.num, c.den, Cup, "X")), c.want);
  }
}

// Items merge only when name and unit both agree. Sorting goes by name and must be stable, because
// the two FLOUR items differ only in unit and keep the order in which they were added.
TEST_F(GroceryListTest, EqualNameAndUnitMergeOtherUnitsStaySeparateInOrder) {
  Add(list, {Ingredient("2", '0', '1', Cup, "FLOUR")});
  Add(list, {Ingredient("2", '0', '1', Cup, "FLOUR")});
  ASSERT_EQ(ItemCount(list), 1);
  EXPECT_DOUBLE_EQ(list.Items[0].Quantity, 4);

  Add(list, {Ingredient("1", '0', '1', Tbl, "FLOUR"), Ingredient("1", '0', '1', Cup, "FLOUR, RYE")});
  ASSERT_EQ(ItemCount(list), 3);
  EXPECT_EQ(list.Items[1].Unit, Tbl);
  EXPECT_EQ(list.Items[2].Name, "FLOUR, RYE");
  TidyList(list);
  ASSERT_EQ(Names(list), (std::vector<std::string>{"FLOUR", "FLOUR", "FLOUR, RYE"}));
  EXPECT_EQ(list.Items[0].Unit, Cup);  // added first, stays first
  EXPECT_EQ(list.Items[1].Unit, Tbl);
}

// Even the trailing blank of "ONIONS " makes it a different item, so names are not trimmed before
// they are compared.
TEST_F(GroceryListTest, NamesMatchExactlyCharacterForCharacter) {
  Add(list, {Ingredient("1", '0', '1', Bag, "ONIONS"), Ingredient("1", '0', '1', Bag, "ONIONS "),
             Ingredient("1", '0', '1', Bag, "ONION")});
  EXPECT_EQ(ItemCount(list), 3);
}

// The fraction is scaled together with the whole part: (2 + 1/4) x 3 = 6.75.
TEST_F(GroceryListTest, MultiplierScalesEachLine) {
  Add(list, {Ingredient("0", '1', '2', Cup, "MILK"), Ingredient("2", '1', '4', Pound, "BEEF")}, 3);
  ASSERT_EQ(ItemCount(list), 2);
  EXPECT_DOUBLE_EQ(list.Items[0].Quantity, 1.5);
  EXPECT_DOUBLE_EQ(list.Items[1].Quantity, 6.75);
  EXPECT_EQ(ShownQuantity(list.Items[0]), 1);  // whole part, not rounded
}

// SUGAR with 5/0 counts as 0 and is dropped like SALT with 0/1. The printed flag is set first to
// show that a call that adds nothing leaves it alone.
TEST_F(GroceryListTest, LinesWithoutQuantityOrNameNeverReachTheList) {
  list.GroceryListPrinted = true;
  Add(list, {Ingredient("0", '0', '1', Cup, "SALT"), Ingredient("2", '0', '1', Cup, ""),
             Ingredient("0", '5', '0', Cup, "SUGAR")});
  EXPECT_EQ(ItemCount(list), 0);
  EXPECT_FALSE(list.GroceryListExists);
  EXPECT_TRUE(list.GroceryListPrinted);  // nothing was added, so nothing changed

  Add(list, {Ingredient("1", '0', '1', Cup, "SALT")});
  EXPECT_TRUE(list.GroceryListExists);
  EXPECT_FALSE(list.GroceryListPrinted);
}

// No item is added here, but the quantity on paper no longer matches the list.
TEST_F(GroceryListTest, MergingIntoAnItemAlsoMarksTheListUnprinted) {
  Add(list, {Ingredient("1", '0', '1', Cup, "SALT")});
  list.GroceryListPrinted = true;
  Add(list, {Ingredient("1", '0', '1', Cup, "SALT")});
  EXPECT_FALSE(list.GroceryListPrinted);
}

// C finds no room, yet the lines after it are still worked through, so the second A raises the
// first to 1 + 5 = 6.
TEST_F(GroceryListTest, FullListDropsNewItemsButStillMerges) {
  list.Capacity = 2;
  Add(list, {Ingredient("1", '0', '1', Cup, "A"), Ingredient("1", '0', '1', Cup, "B"),
             Ingredient("1", '0', '1', Cup, "C"), Ingredient("5", '0', '1', Cup, "A")});
  ASSERT_EQ(Names(list), (std::vector<std::string>{"A", "B"}));
  EXPECT_DOUBLE_EQ(list.Items[0].Quantity, 6);
}

// Units 0 and 300 are turned into 55 before items are matched; otherwise the three lines would not
// merge into a single item of 3.
TEST_F(GroceryListTest, AnOutOfRangeUnitCountsAsNoUnit) {
  Add(list, {Ingredient("1", '0', '1', 0, "EGGS"), Ingredient("1", '0', '1', 55, "EGGS"),
             Ingredient("1", '0', '1', 300, "EGGS")});
  ASSERT_EQ(ItemCount(list), 1);
  EXPECT_EQ(list.Items[0].Unit, 55);
  EXPECT_DOUBLE_EQ(list.Items[0].Quantity, 3);
}

// The blank sorts before letters, which puts APPLE PIE ahead of APPLES. Characters must be
// compared as unsigned values, since \x82 is negative where char is signed and would come first.
// Its literal is split because the C of CLAIRS is a hex digit and would be read as part of the
// escape.
TEST_F(GroceryListTest, TidySortsByCharacterCodesPrefixFirst) {
  Add(list, {Ingredient("1", '0', '1', Cup, "BEANS, GREEN"), Ingredient("1", '0', '1', Cup, "APPLESAUCE"),
             Ingredient("1", '0', '1', Cup, "BEANS"), Ingredient("1", '0', '1', Cup, "APPLES"),
             Ingredient("1", '0', '1', Cup, "7UP"), Ingredient("1", '0', '1', Cup, "APPLE PIE"),
             Ingredient("1", '0', '1', Cup, "\x82" "CLAIRS"), Ingredient("1", '0', '1', Cup, "ZITI")});
  TidyList(list);
  // Code-page characters above 127 come after every letter.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"7UP", "APPLE PIE", "APPLES", "APPLESAUCE", "BEANS",
                                                   "BEANS, GREEN", "ZITI", "\x82" "CLAIRS"}));
}

TEST_F(GroceryListTest, TidyRemovesDeletedItemsAndTypedDeletedNames) {
  Add(list,
      {Ingredient("1", '0', '1', Cup, "C"), Ingredient("1", '0', '1', Cup, "A"), Ingredient("1", '0', '1', Cup, "D"),
       Ingredient("1", '0', '1', Cup, "B"), Ingredient("1", '0', '1', Bag, DeletedItemName)});
  // Marking leaves an item in its place, so the indexes of the others stay valid until TidyList
  // takes it out.
  MarkItemDeleted(list.Items[1]);
  MarkItemDeleted(list.Items[2]);
  EXPECT_TRUE(IsDeletedItem(list.Items[1]));
  EXPECT_EQ(list.Items[1].Unit, 55);
  EXPECT_EQ(list.Items[1].Quantity, 0);
  TidyList(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(list.GroceryListExists);

  // When tidying removes the last item, the list also stops existing.
  for (GroceryItem& item : list.Items) MarkItemDeleted(item);
  TidyList(list);
  EXPECT_EQ(ItemCount(list), 0);
  EXPECT_FALSE(list.GroceryListExists);
}

// A quantity of 1 for the new A, not 2, shows that it did not merge with an item from before the
// clearing.
TEST_F(GroceryListTest, ClearListEmptiesAndEndsTheList) {
  Add(list, {Ingredient("1", '0', '1', Cup, "A"), Ingredient("1", '0', '1', Cup, "B")});
  list.Capacity = 440;
  ClearList(list);
  EXPECT_EQ(ItemCount(list), 0);
  EXPECT_FALSE(list.GroceryListExists);
  Add(list, {Ingredient("1", '0', '1', Cup, "A")});
  EXPECT_DOUBLE_EQ(list.Items[0].Quantity, 1);  // nothing of the old item survived
}

// Showing can change the item: a quantity above 0 but below 1 gets 1 added, so 0.25 is stored as
// 1.25 and shown as 1. From 1 upwards only the fraction is hidden, which is why a second call
// changes nothing. Zero stays zero.
TEST(ShownQuantityTest, BelowOneIsRaisedInTheItemElseWholePart) {
  struct Case {
    double stored, wantStored;
    int32_t shown;
  } cases[] = {
      {0.25, 1.25, 1}, {0.5, 1.5, 1}, {0.1875, 1.1875, 1}, {0, 0, 0},
      {1, 1, 1},       {1.5, 1.5, 1}, {2.5, 2.5, 2},       {99999.9375, 99999.9375, 99999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GroceryItem item{c.stored, Cup, "X"};
    EXPECT_EQ(ShownQuantity(item), c.shown);
    EXPECT_DOUBLE_EQ(item.Quantity, c.wantStored);
    EXPECT_EQ(ShownQuantity(item), c.shown);  // showing again changes nothing more
  }
}

// The quantity is right-aligned in 5 cells, the unit takes 8 and the name 26, with two blanks
// between them: 5 + 2 + 8 + 2 + 26 = 43. A six-digit quantity makes the line one cell longer
// instead of losing a digit.
TEST(ItemScreenLineTest, QuantityUnitNameInFixedColumns) {
  struct Case {
    GroceryItem item;
    std::string want;
  } cases[] = {
      {{5, Cup, "FLOUR"}, "    5  CUP       FLOUR                     "},
      {{0.5, 55, "SALT"}, "    1  N/A       SALT                      "},
      {{12345.75, 22, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, "12345  ENVELOPE  ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {{123456, Bag, "RICE"}, "123456  BAG       RICE                      "},  // not cut
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(ItemScreenLine(c.item), c.want);
  }
  EXPECT_EQ(ItemScreenLine(cases[0].item).size(), 43u);
}

}  // namespace
