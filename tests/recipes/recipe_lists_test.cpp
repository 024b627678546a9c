/*
 * These tests sort slot numbers and drive the two pick lists, one of recipe titles and one of
 * categories, on a book that WriteBook puts in place first. SortSlots reorders a list of slots by
 * their title or category; ListTitles and PickCategory show entries and return the choice, or a
 * special value when the user cancels or nothing is there. Select mode has a bar to move, and View
 * mode just shows the list. Keys are queued a second apart, and screen cells are read after the
 * run.
 */
#include "recipes/recipe_lists.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "screen/colors.h"
#include "support/book_fixture.h"

namespace {

class RecipeListsTest : public RecipeBookTest {
 protected:
  RecipeListsTest() { keyGapMs = 1000; }
  // List row i: screen row 5 + i, entries from column 9.
  std::string ListLine(int i, int width) const { return Text(9, 5 + i, width); }
};

// Equal keys keep their incoming order, so the order of the input matters: slots 1 and 2 are both
// PIE and come out as they went in. By category the input 3 5 1 6 2 4 becomes BAKING 6 2, DESSERT
// 3 1, SOUPS 5 4.
TEST_F(RecipeListsTest, SortSlotsIsStableByCharacterCode) {
  AddRecipe(1, "PIE", "DESSERT");
  AddRecipe(2, "PIE", "BAKING");
  AddRecipe(3, "PIES", "DESSERT");
  AddRecipe(4, "NONAME", "SOUPS");
  AddRecipe(5, "NONAME", "SOUPS");
  AddRecipe(6, "Pie", "BAKING");  // lower case sorts after every capital
  AddRecipe(7, "1-2-3 PIE", "DESSERT");
  WriteBook();
  struct Case {
    SlotList in;
    SortKey key;
    SlotList out;
  } cases[] = {
      {{6, 3, 1, 7, 2}, SortKey::Title, {7, 1, 2, 3, 6}},  // a prefix is smaller; equal PIEs keep order
      {{2, 1, 3, 6, 7}, SortKey::Title, {7, 2, 1, 3, 6}},
      {{5, 4}, SortKey::Title, {5, 4}},  // equal keys stay as they came
      {{4, 5}, SortKey::Title, {4, 5}},
      {{3, 5, 1, 6, 2, 4}, SortKey::Category, {6, 2, 3, 1, 5, 4}},
      {{}, SortKey::Title, {}},
  };
  for (Case& c : cases) {
    // SortSlots works in place, so the input is copied first.
    SlotList got = c.in;
    SortSlots(got, c.key);
    EXPECT_EQ(got, c.out);
  }
}

TEST_F(RecipeListsTest, TheNinetyNinthLineOfANinetyNineLineList) {
  char title[32];
  for (int n = 1; n <= 99; ++n) {
    // Titles run against the slot numbers: slot 1 is RECIPE 99 and slot 99 is RECIPE 01. A list
    // that returned the line number in place of the slot would therefore fail.
    std::snprintf(title, sizeof title, "RECIPE %02d", 100 - n);  // slot 1 sorts last
    AddRecipe(n, title, "MAINS");
  }
  WriteBook();
  struct Case {
    std::vector<KeyCode> keys;
    int slot;
  } cases[] = {
      {{End, Enter}, 1},    // line 99 is slot 1
      {{Enter}, 99},          // line 1
      {{PgDn, PgDn, PgDn, PgDn, PgDn, PgDn, Down, Enter}, 1},  // PgDn onto the last page goes to its last line
      {{End, Down, Enter}, 1},  // Down on the last line refuses
      {{Esc}, NothingChosen},
  };
  for (const Case& c : cases) {
    for (const KeyCode& k : c.keys) host.PressAfter(1000, k);
    int slot = -1;
    EXPECT_TRUE(Run([&] { slot = ListTitles(ListMode::Select); })) << Dump();
    EXPECT_EQ(slot, c.slot);
  }
  // After End the last page shows line 99 alone: 99 = 6 pages of 15, then 9.
  host.PressAfter(1000, End);
  Run([] { ListTitles(ListMode::Select); });
  EXPECT_EQ(ListLine(9, 32), "RECIPE 99            DATA DISK 1") << Dump();
  EXPECT_EQ(Bg(9, 14), Colors.SelectBg & 7);
  EXPECT_EQ(ListLine(10, 10), std::string(10, ' '));
}

// MAINS is used by two recipes but listed once. A slot with a category but no title still counts,
// while NONAME as a category is left out, so two Downs from BRUNCH reach MAINS. Cancelling returns
// NONAME.
TEST_F(RecipeListsTest, CategoriesAppearOnceSortedWithTheFirstSlotStandingForThem) {
  AddRecipe(4, "STEW", "MAINS");
  AddRecipe(2, "SORBET", "DESSERT");
  AddRecipe(7, "CURRY", "MAINS");
  AddRecipe(9, "NONAME", "BRUNCH");  // a blank recipe given a category
  AddRecipe(11, "TOAST", "NONAME");  // no category: not listed
  WriteBook();
  host.PressAfter(1000, Down);
  host.PressAfter(1000, Down);
  host.PressAfter(1000, Enter);
  std::string chosen;
  ASSERT_TRUE(Run([&] { chosen = PickCategory(ListMode::Select); })) << Dump();
  EXPECT_EQ(ListLine(1, 21), "BRUNCH               ");
  EXPECT_EQ(ListLine(2, 21), "DESSERT              ");
  EXPECT_EQ(ListLine(3, 21), "MAINS                ");
  EXPECT_EQ(ListLine(4, 21), std::string(21, ' '));
  EXPECT_EQ(FindOnRow(4, "CATEGORIES AVAILABLE:"), 8);
  EXPECT_EQ(FindOnRow(8, "SELECTION KEYSET"), 54);
  EXPECT_EQ(chosen, "MAINS");

  host.PressAfter(1000, Esc);
  ASSERT_TRUE(Run([&] { chosen = PickCategory(ListMode::Select); }));
  EXPECT_EQ(chosen, "NONAME");
}

TEST_F(RecipeListsTest, EmptyBookShowsNothing) {
  AddRecipe(5, "NONAME", "NONAME");
  WriteBook();
  std::string category;
  int slot = -1;
  // No keys are queued, so both calls must return without waiting. Their results for an empty book
  // differ from those for a cancelled choice.
  ASSERT_TRUE(Run([&] {
    category = PickCategory(ListMode::View);
    slot = ListTitles(ListMode::View);
  }));
  EXPECT_EQ(category, "NOT FOUND");
  EXPECT_EQ(slot, NothingFound);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(host.Beeps(), 0);
}

// Down neither moves anything nor ends the list, and Esc closes it. BREAD comes first although it
// is in slot 2, so a viewed list is sorted as well.
TEST_F(RecipeListsTest, ViewModeHasNoBarAndTheViewerKeyset) {
  AddRecipe(1, "SOUP", "STARTERS");
  AddRecipe(2, "BREAD", "BAKING");
  WriteBook();
  host.PressAfter(1000, Down);  // ignored by a viewer
  host.PressAfter(1000, Esc);
  int slot = -1;
  ASSERT_TRUE(Run([&] { slot = ListTitles(ListMode::View); }));
  EXPECT_EQ(slot, NothingChosen);
  EXPECT_EQ(FindOnRow(9, "VIEWER KEYSET"), 56) << Dump();
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(Fg(9, 5 + i), Colors.DataText) << i;
    EXPECT_EQ(Bg(9, 5 + i), 0) << i;
  }
  EXPECT_EQ(ListLine(1, 10), "BREAD     ");
}

}  // namespace
