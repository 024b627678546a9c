// The limits of the list as the module meets them: the editing window with
// nothing (or less than it was told) to show, and the room for items typed
// by hand once a list was created for a range of days. Also every line of the
// two keyset boxes, key names and meanings in their own colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "grocery/grocery_edit.h"
#include "grocery_rig.h"
#include "screen/colors.h"

namespace {

class GroceryLimitsTest : public GroceryRig {
 protected:
  static void AddItems(int count) {
    for (int i = 1; i <= count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "ITEM %03d", i);
      Grocery.Items.push_back(Item(1, 17, name));
    }
    Grocery.GroceryListExists = ItemCount(Grocery) > 0;
  }

  struct KeysetLine {
    int row;           // screen row
    const char* text;  // from column 2 of the box's black inside
    int meaningAt;     // a screen column inside the meaning
  };
  void ExpectKeyset(int col, const std::vector<KeysetLine>& lines) {
    for (const KeysetLine& line : lines) {
      SCOPED_TRACE(line.text);
      const std::string text = line.text;
      EXPECT_EQ(Text(col, line.row, static_cast<int>(text.size())), text) << Dump();
      EXPECT_EQ(Fg(col + 1, line.row), Colors.MainText);
      EXPECT_EQ(Fg(line.meaningAt, line.row), Colors.HintText);
      EXPECT_EQ(Bg(col, line.row), 0);
    }
  }
};

TEST_F(GroceryLimitsTest, EditingWindowWithoutAListOnlyBeeps) {
  ResetGroceryList(Grocery);
  ASSERT_TRUE(Run([] { EditGroceryItems(Grocery, EditWindow(0)); })) << "no key is waited for";
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_EQ(FindOnRow(4, "GROCERY  ITEMS"), 0) << Dump();
  EXPECT_EQ(FindOnRow(2, "GROCERY LIST GENERATOR"), 0) << "nothing is painted";
}

TEST_F(GroceryLimitsTest, EditingWindowNeverPagesPastTheItems) {
  AddItems(3);
  // Told of 20 items where there are 3: End and "+" stay on the last real one.
  for (const KeyCode& k : {End, Plus, Esc}) host.Press(k);
  ASSERT_TRUE(Run([] { EditGroceryItems(Grocery, EditWindow(20)); })) << Dump();
  ASSERT_EQ(ItemCount(Grocery), 3);
  EXPECT_DOUBLE_EQ(Grocery.Items[2].Quantity, 2);
  EXPECT_DOUBLE_EQ(Grocery.Items[0].Quantity, 1);
  EXPECT_EQ(host.Beeps(), 2) << "the opening Beep and End on the only page";
}

TEST_F(GroceryLimitsTest, ItemsByHandFillTheRoomOfAOneDayList) {
  // April 30 is the plan's current day, so the offered range is that day alone
  // and the created list has room for 440 items.
  struct Case {
    int items;  // on the list when ADD NEW ITEM is chosen
    bool full;
  } cases[] = {{200, false}, {439, false}, {440, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    Restart();
    plan.CurrentDay = 30;
    AddRecipe(1, "SOUP", {IngredientLine{"1", '0', '1', 17, "BROTH"}});
    PlanEntry(30, 1, 1);
    bool filled = false;
    host.onWaitKey = [&] {
      if (filled || ItemCount(Grocery) != 1) return;  // right after the creation
      filled = true;
      AddItems(c.items - 1);
    };
    Press({Enter, Enter, Down, Enter});  // create, accept the day, ADD NEW ITEM
    ASSERT_FALSE(RunModule());
    ASSERT_TRUE(filled);
    EXPECT_EQ(Grocery.Capacity, 440);
    EXPECT_EQ(FindOnRow(15, "GROCERY LIST FULL") != 0, c.full) << Dump();
    EXPECT_EQ(FindOnRow(5, "NEW GROCERY ITEM") != 0, !c.full) << Dump();
  }
}

TEST_F(GroceryLimitsTest, EveryLineOfBothKeysets) {
  AddItems(2);
  ASSERT_FALSE(Run([] { EditGroceryItems(Grocery, EditWindow(2)); }));
  ExpectKeyset(57,
               {{9, " \x18 & \x19 = select", 66},
                {10, " PgDn  = next page", 66},
                {11, " PgUp  = prev page", 66},
                {12, " Home  = first page", 66},
                {13, " End   = last page", 66},
                {14, " +     = increase ", 66},
                {15, " -     = decrease", 66},
                {16, " Del   = delete", 66},
                {17, " Esc   = finished", 66}});

  Restart();
  ASSERT_FALSE(Run([] { NewGroceryItemDialog(Grocery); }));
  ExpectKeyset(19,
               {{14, " \x1a     or  \x1b      =   change fields", 26},
                {15, " 0     to  9      =   enter QUANTITY", 26},
                {16, " +     or  -      =   scroll through UNITS", 26},
                {17, " PgUp  or  PgDn   =   page through UNITS  ", 26},
                {18, " Backspace        =   backspace", 41},
                {19, " Alphanumeric     =   enter GROCERY ITEM", 41},
                {20, " Enter            =   accept current entry", 41},
                {21, " Esc              =   abort", 41}});
}

}  // namespace
