// The grocery list module as the cook meets it from the main menu: its
// screen, the option bar, the message boxes, the warning that guards an
// unprinted list and the printed page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grocery/grocery_module.h"
#include "grocery_rig.h"
#include "screen/colors.h"
#include "common/program_state.h"

namespace {

const IngredientLine Flour{"2", '0', '1', 17, "FLOUR"};  // 2 CUP
const IngredientLine Milk{"1", '1', '2', 17, "MILK"};    // 1 1/2 CUP
const IngredientLine Eggs{"3", '0', '1', 55, "EGGS"};

// Runs the whole module on queued keys. RunModule returns true when the module was left, and false
// when the keys ran out while it was still waiting; the screen can then be examined as it stood at
// that wait.
class GroceryModuleTest : public GroceryRig {
 protected:
  // Pancakes planned for breakfast on the first day.
  void PlanPancakes() {
    // Three different ingredients, hence the three items that later checks expect on the list.
    AddRecipe(1, "PANCAKES", {Flour, Milk, Eggs});
    PlanEntry(1, 1, 1);
  }
  // FindOnRow returns the column of the text, or 0 when the row does not contain it.
  bool WarningShown() const { return FindOnRow(15, "WARNING!!") != 0; }
};

TEST_F(GroceryModuleTest, ScreenAndOptionsPanelOnEntry) {
  ASSERT_FALSE(RunModule());  // no keys: the screen as the cook first sees it
  EXPECT_EQ(Program.ActiveModule, module::Grocery);
  EXPECT_EQ(Text(6, 1, 11), "F1 = HELP  ");
  EXPECT_EQ(Fg(6, 1), Colors.MainText);
  EXPECT_EQ(Fg(11, 1), Colors.HintText);
  EXPECT_EQ(Text(50, 1, 26), "F10 = GROCERY LIST OPTIONS");
  EXPECT_EQ(Text(21, 2, 39), "CALVORNA KITCHEN GROCERY LIST GENERATOR");
  EXPECT_EQ(Fg(21, 2), 0);
  EXPECT_EQ(Bg(21, 2), 7);
  EXPECT_EQ(Bg(1, 20), 7);
  EXPECT_EQ(Bg(80, 20), 7);
  EXPECT_EQ(Bg(79, 24), 7) << "the credit row is grey to its end";
  // Only the low three bits are compared, because a text-mode background has eight colours when
  // the top bit is used for blinking.
  EXPECT_EQ(Bg(10, 10), Colors.ScreenBg & 7);

  EXPECT_EQ(Bg(26, 15), 3);
  EXPECT_EQ(Bg(30, 17), 0);
  EXPECT_EQ(Text(31, 17, 20), "The Calvorna Kitchen");
  // The plate's title changes colour within a word: the T is in 12, the e at column 33 in the main
  // colour and the v at column 38 in the hint colour.
  EXPECT_EQ(Fg(31, 17), 12);
  EXPECT_EQ(Fg(33, 17), Colors.MainText);
  EXPECT_EQ(Fg(38, 17), Colors.HintText);
  EXPECT_EQ(Text(54, 11, 19), "  \"Esc\" for MAIN   ");
  EXPECT_EQ(Bg(54, 11), 7);
  EXPECT_EQ(Bg(52, 4), 0);
  // The options stand one to a row, starting on row 6.
  for (int i = 1; i <= GroceryOptionCount; ++i) {
    const std::string& item = GroceryOptions[i - 1];
    EXPECT_EQ(Text(55, 5 + i, static_cast<int>(item.size())), item);
  }
  EXPECT_EQ(BarItem(), 1);
}

TEST_F(GroceryModuleTest, EscLeavesAtOnceWithoutAList) {
  Press({Esc});
  ASSERT_TRUE(RunModule()) << Dump();
  EXPECT_FALSE(WarningShown()) << Dump();
  // Leaving wipes the title row and gives back the full screen as window, so whatever draws next
  // is not confined to the module's area.
  EXPECT_EQ(Text(3, 2, 75), std::string(75, ' '));
  EXPECT_EQ(Bg(40, 2), 0);
  EXPECT_EQ(Console.winLeft, 1);
  EXPECT_EQ(Console.winBottom, 25);
}

TEST_F(GroceryModuleTest, MonochromeTitlePlate) {
  Program.ColorOn = false;
  // The colours are derived from ColorOn, so the scheme has to be set again after the flag
  // changes.
  SetColorScheme();
  Press({Esc});
  ASSERT_TRUE(RunModule());
  EXPECT_EQ(Bg(26, 15), 7);
  EXPECT_EQ(Text(31, 17, 20), "The Calvorna Kitchen");
  EXPECT_EQ(Fg(31, 17), 15);
  EXPECT_EQ(Fg(40, 17), 15);
}

// The offer runs from the current day for fourteen days or to the end of the month, whichever
// comes first. April 20 + 13 would be 33 and is cut to 30; in the leap-year February 16 + 13 = 29
// just fits.
TEST_F(GroceryModuleTest, RangeOfferedFromThePlansCurrentDay) {
  struct Case {
    int monthCode, currentDay, start, end;
  } cases[] = {
      {4, 20, 20, 30},   // April: the month's end cuts the fourteen days
      {1, 1, 1, 14},     // a full fortnight
      {1, 31, 31, 31},   // the last day alone
      {13, 16, 16, 29},  // leap-year February
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monthCode * 100 + c.currentDay);
    Restart();
    plan.MonthCode = static_cast<int16_t>(c.monthCode);
    plan.CurrentDay = static_cast<int16_t>(c.currentDay);
    Press({Esc});
    ASSERT_TRUE(RunModule());
    EXPECT_EQ(Planner.RangeStartDay, c.start);
    EXPECT_EQ(Planner.RangeEndDay, c.end);
  }
}

// There are five options: Up from the first lands on the fifth, and a fifth Down comes back to the
// first.
TEST_F(GroceryModuleTest, OptionBarWrapsBothWays) {
  struct Case {
    std::initializer_list<KeyCode> keys;
    int bar;
  } cases[] = {
      {{Up}, 5},
      {{Up, Down}, 1},
      {{Down, Down, Down, Down}, 5},
      {{Down, Down, Down, Down, Down}, 1},
      {{ExtKey(key::F10), PlainKey('x'), Down}, 2},  // keys the loop does not know change nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    Restart();
    Press(c.keys);
    ASSERT_FALSE(RunModule());
    EXPECT_EQ(BarItem(), c.bar) << Dump();
  }
}

TEST_F(GroceryModuleTest, NoItemsBoxesWithoutAList) {
  struct Case {
    int option;
    const char* text;
  } cases[] = {
      {2, "Create a GROCERY LIST before modifying."},
      {4, " Create a GROCERY LIST before printing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Restart();
    // The bar starts on option 1, so option n takes n - 1 Downs.
    for (int i = 1; i < c.option; ++i) Press({Down});
    Press({Enter});
    ASSERT_FALSE(RunModule());
    EXPECT_NE(FindOnRow(15, "NO ITEMS FOUND"), 0) << Dump();
    // The column found for the title serves to read the colour of its first letter.
    EXPECT_EQ(Fg(FindOnRow(15, "NO ITEMS FOUND"), 15), 4) << "alert title in red";
    EXPECT_EQ(Text(21, 17, 39), c.text);
    EXPECT_EQ(Fg(22, 17), Colors.AlertText);
    EXPECT_EQ(Text(21, 19, 33), "      Press any key when ready...");
    EXPECT_EQ(Fg(27, 19), 15);
    EXPECT_EQ(Printed(), "") << "nothing goes to the printer";
    EXPECT_GE(host.Beeps(), 1);
  }
}

TEST_F(GroceryModuleTest, CreatingMovesTheBarOnlyWhenItemsCame) {
  struct Case {
    int plannedDay;  // the first day of the offered range is 1
    int bar;
    bool exists;
  } cases[] = {
      {1, 2, true},    // pancakes in range: the bar moves to MODIFY ITEMS
      {20, 1, false},  // nothing planned in days 1 to 14
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plannedDay);
    Restart();
    // An empty plan for every case keeps the pancakes of the first case from turning up on day 1
    // in the second.
    plan = MealPlanRecord{};
    plan.MonthCode = 4;
    plan.Year = 1992;
    plan.CurrentDay = 1;
    AddRecipe(1, "PANCAKES", {Flour, Milk, Eggs});
    PlanEntry(c.plannedDay, 1, 1);
    // The first Enter picks the option under the bar, the second answers the day-range dialog.
    Press({Enter, Enter});  // CREATE NEW LIST, accept the offered range
    ASSERT_FALSE(RunModule());
    EXPECT_EQ(BarItem(), c.bar) << Dump();
    EXPECT_EQ(Grocery.GroceryListExists, c.exists);
    EXPECT_EQ(ItemCount(Grocery), c.exists ? 3 : 0);
  }
}

// A list needs the warning while it is unprinted. Printing lifts it, and any later change brings
// it back: in the sixth case two Ups return from PRINT LIST to MODIFY ITEMS, Plus raises an item,
// the first Esc closes the editing window and the second meets the warning. Creating a new list is
// guarded like leaving, since both discard the old one.
TEST_F(GroceryModuleTest, WarningGuardsAnUnprintedList) {
  // After creating, the bar stands on MODIFY ITEMS (2); two Downs reach PRINT LIST.
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;  // after creating the list
    bool warned;                // the last key met the warning box
    bool left;                  // the module returned
    bool inDayRange = false;    // the keys ran out in the day-range dialog
  } cases[] = {
      {"Esc asks, N stays", {Esc, PlainKey('n')}, true, false},
      {"Esc asks, Y leaves", {Esc, PlainKey('y')}, true, true},
      {"Esc asks, Enter leaves", {Esc, Enter}, true, true},
      {"EXIT TO MAIN asks too", {Down, Down, Down, Enter}, true, false},
      {"printed: Esc leaves at once", {Down, Down, Enter, Esc}, false, true},
      {"printed, then one more: asks", {Down, Down, Enter, Up, Up, Enter, Plus, Esc, Esc}, true, false},
      {"CREATE again asks; N keeps", {Up, Enter, PlainKey('n')}, true, false},
      {"printed: CREATE goes straight to the day range", {Down, Down, Enter, Up, Up, Up, Enter}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    PlanPancakes();
    Press({Enter, Enter});
    for (const KeyCode& k : c.keys) Press({k});
    // The box is covered again once answered: look at it while it waits.
    std::string question, footer;
    int titleColour = -1;
    host.onWaitKey = [&] {
      // Only the first sight of the box is copied. A question that is no longer empty then also
      // records that the warning appeared at all.
      if (!WarningShown() || !question.empty()) return;
      question = Text(15, 17, 50);
      footer = Text(15, 19, 37);
      titleColour = Fg(FindOnRow(15, "WARNING!!"), 15);
    };
    EXPECT_EQ(RunModule(), c.left) << Dump();
    EXPECT_EQ(!question.empty(), c.warned) << Dump();
    if (c.warned) {
      EXPECT_EQ(question, "  This will erase the current list, CONTINUE? Y/N ");
      EXPECT_EQ(footer, "              Press key when ready...");
      EXPECT_EQ(titleColour, 4);
    }
    // The dialog's text tells whether the keys ran out there, which separates going straight to
    // the range from stopping at the warning.
    EXPECT_EQ(Dump().find("Start item list at:") != std::string::npos, c.inDayRange) << Dump();
    // Leaving releases the list; staying keeps it whole.
    EXPECT_EQ(Grocery.GroceryListExists, !c.left);
    EXPECT_EQ(ItemCount(Grocery), c.left ? 0 : 3);
  }
}

// From day 3 the offer reaches 3 + 13 = 16, so CRUMBLE on the last day is included and LATE on day
// 17 is not. The items print in order of name, with quantities as whole numbers: the quarter pound
// of apples appears as 1 and is stored as 1.25 from then on.
TEST_F(GroceryModuleTest, PrintedPage) {
  plan.MonthCode = 13;  // February 1992, a leap year
  plan.CurrentDay = 3;
  AddRecipe(1, "BREAD", {IngredientLine{"12", '0', '1', 17, "FLOUR"}, Eggs});
  AddRecipe(2, "CRUMBLE", {IngredientLine{"0", '1', '4', static_cast<int16_t>(UnitNumber("POUND")), "APPLES"}});
  AddRecipe(3, "LATE", {IngredientLine{"5", '0', '1', 17, "SUGAR"}});
  PlanEntry(3, 1, 1);
  PlanEntry(16, 9, 2);
  PlanEntry(17, 9, 3);  // outside the offered 3 to 16
  int boxTitle = 0;
  // Looks at the screen in the middle of printing, after the first byte, while the printing box is
  // still up.
  host.afterPrintedByte[0][1] = [&] { boxTitle = FindOnRow(10, "\"Esc\" aborts printing..."); };
  Press({Enter, Enter, Down, Down, Enter});
  ASSERT_FALSE(RunModule());
  EXPECT_EQ(Printed(),
            "\n\n      Calvorna Kitchen Grocery List\n\n"
            "      February 3 through 16 of 1992\n\n"
            "         1    POUND     APPLES\n"
            "         3    N/A       EGGS\n"
            "        12    CUP       FLOUR\n"
            "\f");
  EXPECT_TRUE(Grocery.GroceryListPrinted);
  EXPECT_DOUBLE_EQ(Grocery.Items[0].Quantity, 1.25) << "printing raised the quarter pound";
  EXPECT_EQ(boxTitle, 29) << "the channel's messages go into the printing box";
}

// An abandoned page is still ended with a form feed, but the list does not count as printed, so
// leaving afterwards must bring up the warning.
TEST_F(GroceryModuleTest, AbortedPrintoutEjectsThePageAndStillWarns) {
  PlanPancakes();
  const std::string head = "\n\n      Calvorna Kitchen Grocery List\n\n";
  // Three bytes after the heading is inside the leading blanks of the first item line. Pressing
  // the keys from this hook makes Esc arrive in mid-line, and y confirms the abort.
  host.afterPrintedByte[0][head.size() + 3] = [&] {
    Key(key::Esc);
    Keys("y");
    Press({Esc});  // then leave the module
  };
  Press({Enter, Enter, Down, Down, Enter});
  ASSERT_FALSE(RunModule());
  EXPECT_EQ(Printed(), head + "   \f");
  EXPECT_FALSE(Grocery.GroceryListPrinted);
  EXPECT_TRUE(WarningShown()) << Dump();
}

// Without a created list the room is 200 items: with 199 the entry form opens, with 200 the
// message box appears instead.
TEST_F(GroceryModuleTest, AddNewItemOnlyWhileThereIsRoom) {
  struct Case {
    int items;
    bool full;
  } cases[] = {{199, false}, {200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    Restart();
    // The list starts empty on entry; fill it when the loop first waits.
    host.onWaitKey = [&] {
      // The hook runs at every wait, and this condition limits the filling to the first one.
      if (ItemCount(Grocery) != 0 || Grocery.GroceryListExists) return;
      for (int i = 0; i < c.items; ++i) Grocery.Items.push_back(Item(1, 17, "ITEM " + std::to_string(i)));
      // The items are pushed in directly rather than through AddIngredients, so the flag that goes
      // with them must be set by hand.
      Grocery.GroceryListExists = true;
    };
    Press({Down, Down, Enter});
    ASSERT_FALSE(RunModule());
    EXPECT_EQ(FindOnRow(15, "GROCERY LIST FULL") != 0, c.full) << Dump();
    EXPECT_EQ(FindOnRow(5, "NEW GROCERY ITEM") != 0, !c.full) << Dump();
    if (c.full) {
      EXPECT_EQ(Fg(FindOnRow(15, "GROCERY LIST FULL"), 15), 0);
      EXPECT_EQ(Text(21, 17, 39), " Sorry, there is no room for new items.");
      EXPECT_EQ(Fg(22, 17), 15);
    }
  }
}

// F1 and both arrow keys open the help. Each key is tried twice: once stopping inside the help,
// where no option bar is found, and once with Esc, which must close only the help and not the
// module. The bar then stands on option 2 as before and the title is back.
TEST_F(GroceryModuleTest, HelpKeysOpenTheGroceryPagesAndComeBack) {
  for (KeyCode k : {F1, Left, Right}) {
    SCOPED_TRACE(k.scan);
    Restart();
    Press({Down, k});
    ASSERT_FALSE(RunModule());
    EXPECT_EQ(BarItem(), 0) << "the help covers the panel\n" << Dump();
    Restart();
    Press({Down, k, Esc});
    ASSERT_FALSE(RunModule());
    EXPECT_EQ(BarItem(), 2) << Dump();
    EXPECT_EQ(Text(21, 2, 39), "CALVORNA KITCHEN GROCERY LIST GENERATOR");
  }
}

}  // namespace
