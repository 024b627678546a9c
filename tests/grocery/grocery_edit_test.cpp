// The two windows that change the list by hand: the paged editing window
// (moving, "+", "-", Del, tidying on Esc) and the new-item form.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "grocery/grocery_edit.h"
#include "grocery_rig.h"
#include "recipes/units.h"
#include "screen/colors.h"
#include "common/program_state.h"

namespace {

// Queues keys and mouse actions, runs the editing window on them, then reads the screen and the
// list. Run gives false when the input runs out with the window still open, which leaves its face
// on the screen to look at, and true when the window was closed, as Esc does.
class GroceryEditTest : public GroceryRig {
 protected:
  // Items "ITEM 01" to "ITEM nn", one CUP each.
  void FillList(int count) {
    ResetGroceryList(Grocery);
    for (int i = 1; i <= count; ++i) {
      char name[16];
      // Two digits keep the names in number order when sorted and make each exactly 7 characters,
      // the width the screen helpers below read.
      std::snprintf(name, sizeof name, "ITEM %02d", i);
      Grocery.Items.push_back(Item(1, 17, name));
    }
    Grocery.GroceryListExists = count > 0;
  }
  bool Edit(std::initializer_list<KeyCode> keys) {
    for (const KeyCode& k : keys) host.Press(k);
    return Run([] { EditGroceryItems(Grocery, EditWindow(ItemCount(Grocery))); });
  }
  // The name on the highlighted row of the window, "" when no row is lit.
  std::string HighlightedName() const {
    // Looks at the 15 item rows, 6 to 20; names start at column 24. A background has three bits,
    // so the select colour is cut to those before comparing. Names are joined, so two lit rows
    // give "ITEM 01ITEM 02" and fail the test instead of passing unseen.
    std::string found;
    for (int row = 6; row <= 20; ++row)
      if (Bg(7, row) == (Colors.SelectBg & 7)) found += Text(24, row, 7);
    return found;
  }
  // Names shown on the window's rows, top to bottom, blank rows left out.
  std::string ShownNames() const {
    std::string names;
    for (int row = 6; row <= 20; ++row) {
      const std::string t = Text(24, row, 7);
      if (t != std::string(7, ' ')) names += t + ",";
    }
    return names;
  }
};

TEST_F(GroceryEditTest, WindowFrameAndKeyset) {
  FillList(3);
  ASSERT_FALSE(Edit({}));
  // The frame is 49 columns wide, 4 to 52, which is why both its sides are checked at those
  // columns further down.
  EXPECT_EQ(Text(4, 4, 49), "                  GROCERY  ITEMS " + std::string(16, ' '));
  EXPECT_EQ(Text(4, 22, 49), "            Press \"Esc\" when finished..." + std::string(9, ' '));
  EXPECT_EQ(Bg(4, 12), 7);
  EXPECT_EQ(Bg(52, 12), 7);
  EXPECT_EQ(Fg(25, 4), 0);
  EXPECT_EQ(Text(55, 7, 18), "    EDITING KEYSET");
  EXPECT_EQ(Bg(55, 7), 7);
  EXPECT_EQ(Bg(56, 8), 0);
  // Characters 18 and 19 hex are the up and down arrows of the PC character set.
  EXPECT_EQ(Text(57, 9, 15), " \x18 & \x19 = select");
  EXPECT_EQ(Fg(58, 9), Colors.MainText);
  EXPECT_EQ(Fg(60, 9), Colors.HintText);
  EXPECT_EQ(Fg(66, 9), Colors.HintText);
  EXPECT_EQ(Text(57, 14, 18), " +     = increase ");
  EXPECT_EQ(Text(57, 15, 18), " -     = decrease ");
  EXPECT_EQ(Text(57, 17, 17), " Esc   = finished");
  // Item lines at column 3 of the window, the first one lit.
  EXPECT_EQ(Text(7, 6, 43), "    1  CUP       ITEM 01                   ");
  EXPECT_EQ(Fg(7, 6), Colors.SelectText);
  EXPECT_EQ(Fg(7, 7), Colors.MainText);
  EXPECT_EQ(Bg(7, 7), 0);
  EXPECT_EQ(host.Beeps(), 1);
}

TEST_F(GroceryEditTest, MovingAndPaging) {
  // A page holds 15 items, so 31 items make pages 1-15, 16-30 and 31. From row 3, PgDn keeps the
  // row and lands on 15 + 3 = 18. A beep means there was no page to turn or no item to move to;
  // End, PgDn and Home may beep and still move the light within the page, as End does with 15
  // items.
  struct Case {
    const char* what;
    int count;
    std::vector<KeyCode> keys;
    const char* lit;
    int beeps;  // besides the one on opening
  } cases[] = {
      {"one page: End", 15, {End}, "ITEM 15", 1},
      {"one page: PgDn", 15, {PgDn}, "ITEM 15", 1},
      {"one page: Up at the top", 15, {Up}, "ITEM 01", 1},
      {"one page: Down stops at the last item", 10, {End, Down}, "ITEM 10", 2},
      {"Down off row 15 turns the page", 16, std::vector<KeyCode>(15, Down), "ITEM 16", 0},
      {"nothing below item 16", 16, std::vector<KeyCode>(16, Down), "ITEM 16", 1},
      {"Up off the second page's top", 16, {PgDn, Up}, "ITEM 15", 0},
      {"PgDn to a middle page keeps the row", 31, {Down, Down, PgDn}, "ITEM 18", 0},
      {"PgDn to the last page lights its last item", 31, {PgDn, PgDn}, "ITEM 31", 0},
      {"full last page", 30, {PgDn}, "ITEM 30", 0},
      {"PgUp keeps the row", 31, {End, PgUp}, "ITEM 16", 0},
      {"PgUp on the first page", 31, {Down, PgUp}, "ITEM 02", 1},
      {"Home from the last page", 31, {End, Home}, "ITEM 01", 0},
      {"Home on the first page", 31, {Down, Down, Home}, "ITEM 01", 1},
      {"End on the last page", 31, {End, End}, "ITEM 31", 1},
      {"other keys do nothing", 31, {PlainKey('x'), Enter, ExtKey(key::F1), Down}, "ITEM 02", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts afresh, so that beeps and keys of the case before do not count in this one.
    Restart();
    FillList(c.count);
    for (const KeyCode& k : c.keys) host.Press(k);
    ASSERT_FALSE(Run([] { EditGroceryItems(Grocery, EditWindow(ItemCount(Grocery))); }));
    EXPECT_EQ(HighlightedName(), c.lit) << Dump();
    EXPECT_EQ(host.Beeps(), 1 + c.beeps);
  }
}

// Item rows 6 to 20: a click lights the item on it, the wheel moves the
// highlight, and "+" then acts on the item the mouse chose.
TEST_F(GroceryEditTest, AClickLightsAnItemAndTheWheelMovesOn) {
  FillList(20);
  // Row 6 shows the first item, so row 9 is the fourth. "+" raises that one to 2, and two wheel
  // steps then move the light from 4 to 6.
  host.Click(30, 9);  // ITEM 04
  host.Press(PlainKey('+'));
  host.WheelDown(30, 9);
  host.WheelDown(30, 9);
  host.DoubleClick(30, 3);  // on the frame's title: nothing
  ASSERT_FALSE(Run([] { EditGroceryItems(Grocery, EditWindow(ItemCount(Grocery))); }));
  EXPECT_EQ(HighlightedName(), "ITEM 06") << Dump();
  EXPECT_EQ(Text(7, 9, 24), "    2  CUP       ITEM 04");
  EXPECT_EQ(Text(7, 8, 24), "    1  CUP       ITEM 03");
  EXPECT_EQ(host.Beeps(), 1) << "only the one on opening";
}

TEST_F(GroceryEditTest, TurningToAShorterPageClearsTheWindow) {
  // The second page has only items 16 and 17. If the window were not cleared on turning to it, 13
  // names of the first page would still be seen below them.
  FillList(17);
  ASSERT_FALSE(Edit({End}));
  EXPECT_EQ(ShownNames(), "ITEM 16,ITEM 17,");
  Restart();
  FillList(17);
  ASSERT_FALSE(Edit({End, Home}));
  EXPECT_EQ(ShownNames().substr(0, 16), "ITEM 01,ITEM 02,");
  EXPECT_EQ(HighlightedName(), "ITEM 01");
}

TEST_F(GroceryEditTest, QuantityKeysAndDelete) {
  // The column shows no fraction: 2.5 appears as 2. In the row without keys, opening the window is
  // enough to turn 0.25 into 1.25.
  struct Case {
    const char* what;
    double quantity;
    std::vector<KeyCode> keys;
    double after;
    const char* shown;  // the quantity column of the line
    int beeps;
  } cases[] = {
      {"+ adds one", 3, {Plus}, 4, "    4", 0},
      {"+ on a half and one", 1.5, {Plus}, 2.5, "    2", 0},
      {"+ stops at 99999", 99999, {Plus}, 99999, "99999", 1},
      {"- takes one", 3, {Minus}, 2, "    2", 0},
      {"- stops at 0", 1, {Minus, Minus}, 0, "    0", 1},
      {"a quarter is shown as 1 and raised", 0.25, {}, 1.25, "    1", 0},
      {"Del", 3, {Del}, 0, "    0", 0},
      {"Del twice", 3, {Del, Del}, 0, "    0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    FillList(2);
    // The first item is the one lit on opening, so the keys act on it without any moving.
    Grocery.Items[0].Quantity = c.quantity;
    Grocery.GroceryListPrinted = true;
    for (const KeyCode& k : c.keys) host.Press(k);
    ASSERT_FALSE(Run([] { EditGroceryItems(Grocery, EditWindow(ItemCount(Grocery))); }));
    EXPECT_DOUBLE_EQ(Grocery.Items[0].Quantity, c.after);
    EXPECT_EQ(Text(7, 6, 5), c.shown);
    EXPECT_EQ(host.Beeps(), 1 + c.beeps);
    // A key that is refused counts as well: "+" at 99999 beeps and changes nothing, yet the list
    // is no longer marked as printed. Opening the window alone leaves the mark.
    EXPECT_EQ(Grocery.GroceryListPrinted, c.keys.size() == 0) << "any of the three keys counts as a change";
    EXPECT_DOUBLE_EQ(Grocery.Items[1].Quantity, 1) << "only the lit item changes";
  }
}

TEST_F(GroceryEditTest, DeletedItemsStayUntilEscThenTheListIsTidied) {
  FillList(3);
  // Out of order on purpose, so that the result shows the sorting as well as the removal.
  std::swap(Grocery.Items[0], Grocery.Items[2]);  // 03, 02, 01
  ASSERT_FALSE(Edit({Down, Del}));
  EXPECT_EQ(Text(7, 7, 43), "    0  N/A       GROCERY ITEM DELETED      ");
  // Del only blanks the line in place. The item still counts, so the rows below do not move while
  // the window is open.
  EXPECT_EQ(ItemCount(Grocery), 3);

  Restart();
  FillList(3);
  std::swap(Grocery.Items[0], Grocery.Items[2]);
  // Esc drops the blanked item and sorts the rest: 03, 02, 01 without 02 becomes 01, 03.
  ASSERT_TRUE(Edit({Down, Del, Esc}));
  ASSERT_EQ(ItemCount(Grocery), 2);
  EXPECT_EQ(Grocery.Items[0].Name, "ITEM 01");
  EXPECT_EQ(Grocery.Items[1].Name, "ITEM 03");
  // On leaving, the text window must be the full 80 columns again, or the next screen would be
  // written inside the old frame.
  EXPECT_EQ(Console.winLeft, 1);
  EXPECT_EQ(Console.winRight, 80);

  Restart();
  FillList(2);
  ASSERT_TRUE(Edit({Del, Down, Del, Esc}));
  // With the last item gone the list itself counts as not there, which the module test below
  // relies on.
  EXPECT_EQ(ItemCount(Grocery), 0);
  EXPECT_FALSE(Grocery.GroceryListExists);
}

TEST_F(GroceryEditTest, EveryItemDeletedLeavesNoListInTheModule) {
  AddRecipe(1, "TOAST", {IngredientLine{"1", '0', '1', 45, "BREAD"}});
  PlanEntry(1, 1, 1);
  // Create, MODIFY ITEMS, delete the one item, Esc, then MODIFY ITEMS again.
  Press({Enter, Enter, Enter, Del, Esc, Enter});
  ASSERT_FALSE(RunModule());
  EXPECT_FALSE(Grocery.GroceryListExists);
  // FindOnRow gives 0 when the text is not on the row.
  EXPECT_NE(FindOnRow(15, "NO ITEMS FOUND"), 0) << Dump();
  EXPECT_EQ(Text(21, 17, 39), "Create a GROCERY LIST before modifying.");
}

// --- The new-item form ---

class NewItemTest : public GroceryRig {
 protected:
  // Like Edit above: true when the form closed, false when the keys ran out while it was still
  // open.
  bool Form(std::initializer_list<KeyCode> keys) {
    for (const KeyCode& k : keys) host.Press(k);
    return Run([] { NewGroceryItemDialog(Grocery); });
  }
};

TEST_F(NewItemTest, FormFaceBeforeAnyKey) {
  ASSERT_FALSE(Form({}));
  EXPECT_EQ(Text(17, 13, 31), "                NEW ITEM KEYSET");
  EXPECT_EQ(Bg(17, 13), 7);
  EXPECT_EQ(Bg(18, 14), 0);
  EXPECT_EQ(Text(19, 14, 35), " \x1a     or  \x1b      =   change fields");
  EXPECT_EQ(Fg(19, 14), Colors.MainText);
  EXPECT_EQ(Fg(24, 14), Colors.HintText);
  EXPECT_EQ(Fg(29, 14), Colors.MainText);
  EXPECT_EQ(Fg(41, 14), Colors.HintText);
  EXPECT_EQ(Text(19, 17, 31), " PgUp  or  PgDn   =   page thro");
  EXPECT_EQ(Text(19, 21, 27), " Esc              =   abort");
  EXPECT_EQ(Text(17, 5, 32), "                NEW GROCERY ITEM");
  EXPECT_EQ(Text(18, 6, 29), "  QTY  UNITS     GROCERY ITEM");
  EXPECT_EQ(Fg(20, 6), Colors.PromptText);
  EXPECT_EQ(Text(25, 8, 8), "N/A     ");
  EXPECT_EQ(Text(35, 8, 6), "NONAME");
  EXPECT_EQ(Fg(35, 8), 14);
  EXPECT_EQ(host.Beeps(), 1);
}

TEST_F(NewItemTest, FieldColoursFollowTheDisplay) {
  // The field being edited is white on blue on a colour display and black on light grey on a
  // monochrome one; restFg is the colour of the fields not being edited.
  struct Case {
    bool colour;
    int editFg, editBg, restFg;
  } cases[] = {{true, 15, 1, 14}, {false, 0, 7, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    Restart();
    // The display kind has to be set before SetColorScheme, and both before the form is drawn.
    Program.ColorOn = c.colour;
    SetColorScheme();
    // The quantity typed and left for UNITS: UNITS is being edited.
    ASSERT_FALSE(Form({PlainKey('7'), Right}));
    EXPECT_EQ(Fg(25, 8), c.editFg);
    EXPECT_EQ(Bg(25, 8), c.editBg);
    EXPECT_EQ(Text(20, 8, 5), "7    ");
    EXPECT_EQ(Fg(20, 8), c.restFg);
    EXPECT_EQ(Bg(20, 8), 0);
  }
}

TEST_F(NewItemTest, AcceptedItemsMergeOrJoinTheList) {
  const int bag = UnitNumber("BAG"), pound = UnitNumber("POUND");
  // From unit 55, "+" reaches 1 and then counts up; "-" counts down.
  const std::vector<KeyCode> toBag(static_cast<size_t>(bag), Plus);
  const std::vector<KeyCode> toPound(static_cast<size_t>(UnitCount - pound), Minus);
  // Gives the keys of a whole form: quantity, Right to UNITS, unit keys, Right to ITEM, name,
  // Enter. An empty part leaves its field as it was on opening.
  auto keysFor = [](const std::string& qty, const std::vector<KeyCode>& unit, const std::string& name) {
    std::vector<KeyCode> k;
    for (char c : qty) k.push_back(PlainKey(static_cast<uint8_t>(c)));
    k.push_back(Right);
    k.insert(k.end(), unit.begin(), unit.end());
    k.push_back(Right);
    for (char c : name) k.push_back(PlainKey(static_cast<uint8_t>(c)));
    k.push_back(Enter);
    return k;
  };
  // Same name and unit are added together, 3 + 2 = 5 BAG, and "onions" typed in small letters
  // still matches. Refused forms beep once, Esc does not, and both leave the list as it was. Left
  // from QTY passes over UNITS, so the unit stays N/A.
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    const char* items;  // quantity unit name; ...
    int beeps;          // besides the one on opening
  } cases[] = {
      {"merges with 3 BAG ONIONS", keysFor("2", toBag, "onions"), "1 CUP APPLES;5 BAG ONIONS;", 0},
      {"another unit is another item", keysFor("2", toPound, "ONIONS"),
       "1 CUP APPLES;3 BAG ONIONS;2 POUND ONIONS;", 0},
      {"sorted in by name", keysFor("12", {}, "BEANS"), "1 CUP APPLES;12 N/A BEANS;3 BAG ONIONS;", 0},
      {"no name", keysFor("2", toBag, ""), "3 BAG ONIONS;1 CUP APPLES;", 1},
      {"quantity 0", keysFor("0", toBag, "PEARS"), "3 BAG ONIONS;1 CUP APPLES;", 1},
      {"no quantity typed", keysFor("", toBag, "PEARS"), "3 BAG ONIONS;1 CUP APPLES;", 1},
      {"Esc aborts", {PlainKey('4'), Right, Right, PlainKey('P'), Esc}, "3 BAG ONIONS;1 CUP APPLES;", 0},
      {"Left from QTY goes to ITEM", {PlainKey('4'), Left, PlainKey('K'), PlainKey('I'), Enter},
       "1 CUP APPLES;4 N/A KI;3 BAG ONIONS;", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // Unsorted on purpose: only an accepted item tidies the list.
    Grocery.Items = {Item(3, bag, "ONIONS"), Item(1, 17, "APPLES")};
    Grocery.GroceryListExists = true;
    Grocery.GroceryListPrinted = true;
    for (const KeyCode& k : c.keys) host.Press(k);
    // The form closes in every case, also when Enter is refused for a missing name or quantity.
    ASSERT_TRUE(Run([] { NewGroceryItemDialog(Grocery); })) << Dump();
    std::string items;
    for (const GroceryItem& item : Grocery.Items) {
      std::string unit = UnitName(item.Unit);
      // Unit names are padded with blanks, which are cut off here. For a name of blanks only,
      // nothing is found, npos + 1 is 0 and the whole text goes.
      unit.erase(unit.find_last_not_of(' ') + 1);
      items += std::to_string(static_cast<int>(item.Quantity)) + " " + unit + " " + item.Name + ";";
    }
    EXPECT_EQ(items, c.items);
    // The starting text has ONIONS first, and an accepted item sorts the list, so the order alone
    // tells the two outcomes apart. Only an accepted item takes away the printed mark.
    const bool added = items != "3 BAG ONIONS;1 CUP APPLES;";
    EXPECT_EQ(Grocery.GroceryListPrinted, !added);
    EXPECT_EQ(host.Beeps(), 1 + c.beeps);
  }
}

}  // namespace
