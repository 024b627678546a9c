// The limits of the list as the module meets them: the editing window with
// nothing (or less than it was told) to show, and the room for items typed
// by hand once a list was created for a range of days.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "grocery/grocery_edit.h"
#include "grocery_rig.h"
#include "screen/colors.h"

using namespace keys;

namespace {

class GroceryLimitsTest : public GroceryRig {
 protected:
  static PickListSpec Window(int count) {
    PickListSpec s;
    s.normText = Colors.MainText;
    s.hiText = Colors.SelectText;
    s.hiBg = Colors.SelectBg;
    s.left = 5;
    s.top = 5;
    s.right = 51;
    s.bottom = 21;
    s.count = static_cast<int16_t>(count);
    return s;
  }
  static void AddItems(int count) {
    for (int i = 1; i <= count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "ITEM %03d", i);
      Grocery.Items.push_back(Item(1, 17, name));
    }
    Grocery.GroceryListExists = ItemCount(Grocery) > 0;
  }
};

TEST_F(GroceryLimitsTest, EditingWindowWithoutAListOnlyBeeps) {
  ResetGroceryList(Grocery);
  ASSERT_TRUE(Run([] { EditGroceryItems(Grocery, Window(0)); })) << "no key is waited for";
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_EQ(FindOnRow(4, "GROCERY  ITEMS"), 0) << Dump();
  EXPECT_EQ(FindOnRow(2, "GROCERY LIST GENERATOR"), 0) << "nothing is painted";
}

TEST_F(GroceryLimitsTest, EditingWindowNeverPagesPastTheItems) {
  AddItems(3);
  // Told of 20 items where there are 3: End and "+" stay on the last real one.
  for (const KeyCode& k : {End, Plus, Esc}) host.Press(k);
  ASSERT_TRUE(Run([] { EditGroceryItems(Grocery, Window(20)); })) << Dump();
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

}  // namespace
