/*
 * Builds grocery lists from a planned month, both through the command that asks for a range of
 * days and through the builder called directly. A test fills the index, the recipe records and the
 * plan in memory, and WriteFiles then stores them on a temporary drive C, so recipes and plan
 * entries must be added before that call. Create sets the range, queues the answer to the dialog
 * and runs the command. The results are read from the shared Grocery and Planner objects, where
 * item order counts as well as content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grocery/grocery_generate.h"
#include "grocery_rig.h"
#include "grocery/grocery_list.h"
#include "planner/meal_plan.h"
#include "platform/dos.h"
#include "platform/keys.h"
#include "recipes/recipe_store.h"
#include "recipes/records.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/drives.h"
#include "support/rig.h"
#include "support/book_files.h"

namespace {

constexpr int16_t Cup = 17, Tbl = 50, Tsp = 52;

// One expected item; a list of these must match the grocery list in the same order.
struct Want {
  std::string name;
  int unit;
  double quantity;
};

// A book on drive C: whose recipes sit at records other than their slot
// numbers, and a January 1992 plan, written with the record codecs.
class CreateListTest : public HeadlessTest {
 protected:
  // The records are sized for a whole data file at once, so a recipe can be put at any record
  // number from 1 to DataFileRecords without growing the vector.
  CreateListTest() : records(DataFileRecords) {
    Program.ColorOn = true;
    SetColorScheme();
    Program.ProgramPath = Program.DataPath = "C:\\";
    plan.MonthCode = 1;
    plan.Year = 1992;
    plan.CurrentDay = 1;
  }

  // Slot and record number both count from 1 and are independent: the plan names a slot, and the
  // slot's index entry leads to the record. BREAD in slot 2 with record 9, for instance, fills
  // index.Slots[1] and records[8].
  void AddRecipe(int slot, const std::string& title, int recordNumber, std::initializer_list<IngredientLine> lines) {
    RecipeIndexEntry& e = index.Slots[slot - 1];
    e.Title = title;
    e.Category = "MAIN";
    e.ServingSize = "4";
    e.RecordNumber = static_cast<int16_t>(recordNumber);
    int k = 0;
    for (const IngredientLine& line : lines) records[recordNumber - 1].Ingredients[k++] = line;
  }
  // Day, entry and slot count from 1, and the multiplier scales every quantity of the recipe.
  void Plan(int day, int entry, int slot, int multiplier = 1) {
    plan.Entries[day - 1][entry - 1] = MealEntry{static_cast<int16_t>(slot), multiplier};
  }
  void WriteFiles(bool withDataFile = true) {
    dir.Write("RECIPE.INX", IndexFileBytes(index));
    dir.Write("MENU.DAT", PlanFileBytes(plan));
    if (withDataFile) WriteDataFile();
    // The index is loaded last because it has to be on the drive first.
    LoadRecipeIndex();
  }
  // Kept apart from WriteFiles so that a test can supply the data file later, while the program is
  // already asking for it.
  void WriteDataFile() {
    dir.Write("RECIPE1.DAT", DataFileBytes(std::span(records).first(DataFileRecords)));
  }
  // Chooses the range first..last and accepts it with Enter (after the
  // dialog's flush of waiting keys).
  bool Create(int first, int last, KeyCode answer = PlainKey(key::Enter)) {
    // The dialog offers the range it finds in Planner, so both days must be set before the command
    // runs.
    Planner.RangeStartDay = static_cast<uint8_t>(first);
    Planner.RangeEndDay = static_cast<uint8_t>(last);
    host.PressAfter(1000, answer);
    return Run([] { CreateGroceryList(Grocery); });
  }
  void ExpectItems(const std::vector<Want>& want) {
    // A failed ASSERT leaves only this helper, which is enough to keep the loop from indexing past
    // the end of the list.
    ASSERT_EQ(ItemCount(Grocery), static_cast<int>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i + 1));
      EXPECT_EQ(Grocery.Items[i].Name, want[i].name);
      EXPECT_EQ(Grocery.Items[i].Unit, want[i].unit);
      EXPECT_DOUBLE_EQ(Grocery.Items[i].Quantity, want[i].quantity);
    }
  }

  // Must be declared before drives, which holds its address; members are destroyed in reverse
  // order, so the directory outlives the mount.
  TempDir dir;
  MountedDrives drives{{'C', &dir}};
  RecipeIndexRecord index;
  std::vector<RecipeRecord> records;
  MealPlanRecord plan;
};

// Flour in cups comes to 2 from the pancakes, 2 from the bread and 2 x 2 from the doubled
// breakfast, 8 in all, while the tablespoon of flour stays an item of its own. Milk is 0.5 + 2 x
// 0.5 = 1.5. The denominator X means 16, so the salt is 3/16 = 0.1875.
TEST_F(CreateListTest, PlannedRecipesOfTheRangeAreScaledMergedAndSorted) {
  AddRecipe(1, "PANCAKES", 5, {Ingredient("2", '0', '1', Cup, "FLOUR"), Ingredient("0", '1', '2', Cup, "MILK")});
  AddRecipe(2, "BREAD", 9,
            {Ingredient("2", '0', '1', Cup, "FLOUR"), Ingredient("1", '0', '1', Tbl, "FLOUR"),
             Ingredient("0", '3', 'X', Tsp, "SALT")});
  Plan(1, 1, 1);
  Plan(1, 9, 2);
  Plan(2, 1, 1, 2);  // the same breakfast again, twice over
  Plan(3, 5, 2);     // outside the range
  WriteFiles();
  // Set beforehand so that the check below can show that creating a list clears it.
  Grocery.GroceryListPrinted = true;

  ASSERT_TRUE(Create(1, 2));
  ExpectItems({{"FLOUR", Cup, 2 + 2 + 4}, {"FLOUR", Tbl, 1}, {"MILK", Cup, 0.5 + 1}, {"SALT", Tsp, 0.1875}});
  EXPECT_TRUE(Grocery.GroceryListExists);
  EXPECT_FALSE(Grocery.GroceryListPrinted);
  EXPECT_EQ(Grocery.Capacity, 680);
  EXPECT_EQ(Planner.RangeStartDay, 1);
  EXPECT_EQ(Planner.RangeEndDay, 2);
}

// With its fraction ignored, PEPPER has a quantity of 0 and is left out, while WATER keeps its
// whole part: 1 x 3 = 3. OIL shows that ordinary fractions still scale: 0.5 x 3 = 1.5.
TEST_F(CreateListTest, AStoredDenominatorZeroAddsNoFraction) {
  AddRecipe(1, "BROTH", 2,
            {Ingredient("0", '1', '0', Cup, "PEPPER"), Ingredient("1", '1', '0', Cup, "WATER"),
             Ingredient("0", '1', '2', Cup, "OIL")});
  Plan(1, 1, 1, 3);
  WriteFiles();

  ASSERT_TRUE(Create(1, 1));
  ExpectItems({{"OIL", Cup, 1.5}, {"WATER", Cup, 3}});
}

// The title NONAME marks slot 7 as deleted. Its plan entry and its record with the cream are still
// there, so the title alone must keep the cream off the list.
TEST_F(CreateListTest, DeletedAndEmptyEntriesContributeNothing) {
  AddRecipe(1, "SOUP", 1, {Ingredient("1", '0', '1', Cup, "BROTH")});
  AddRecipe(7, "NONAME", 7, {Ingredient("3", '0', '1', Cup, "CREAM")});  // deleted after planning
  Plan(4, 2, 7, 5);
  Plan(4, 3, 1, 1);
  WriteFiles();

  ASSERT_TRUE(Create(4, 4));
  ExpectItems({{"BROTH", Cup, 1}});
}

// The only entry is on day 10, outside the range. Capacity is still set for one day although no
// list comes into being.
TEST_F(CreateListTest, RangeWithoutEntriesGivesNoList) {
  AddRecipe(1, "SOUP", 1, {Ingredient("1", '0', '1', Cup, "BROTH")});
  Plan(10, 1, 1);
  WriteFiles();

  ASSERT_TRUE(Create(3, 3));
  EXPECT_EQ(ItemCount(Grocery), 0);
  EXPECT_FALSE(Grocery.GroceryListExists);
  EXPECT_EQ(Grocery.Capacity, 440);
}

// Capacity is 200 plus 240 for each day of the range: 440 for one day, 680 for two and 200 + 14 x
// 240 = 3560 for fourteen. A range of 1 to 31 is cut to 1 to 14, and the cut range is what Planner
// holds afterwards.
TEST_F(CreateListTest, CapacityFollowsTheChosenRangeOfAtMostFourteenDays) {
  WriteFiles();
  struct Case {
    int first, last, wantFirst, wantLast, capacity;
  } cases[] = {
      {1, 1, 1, 1, 440},
      {5, 18, 5, 18, 3560},
      {1, 31, 1, 14, 3560},  // the dialog holds the range to fourteen days
      {30, 31, 30, 31, 680},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    ASSERT_TRUE(Create(c.first, c.last));
    EXPECT_EQ(Planner.RangeStartDay, c.wantFirst);
    EXPECT_EQ(Planner.RangeEndDay, c.wantLast);
    EXPECT_EQ(Grocery.Capacity, c.capacity);
  }
}

// BROTH is on the old list with 2 and in the recipe with 1. A result of 1 rather than 3 shows that
// the old items are dropped before the new ones are added, not merged with them.
TEST_F(CreateListTest, NewListReplacesTheOldOneWithItsHandTypedItems) {
  AddRecipe(1, "SOUP", 1, {Ingredient("1", '0', '1', Cup, "BROTH")});
  Plan(1, 1, 1);
  WriteFiles();
  IngredientLine typed[IngredientLines];
  typed[0] = Ingredient("2", '0', '1', Cup, "BROTH");
  typed[1] = Ingredient("3", '0', '1', Tsp, "HAND TYPED");
  AddIngredients(Grocery, typed, 1);

  ASSERT_TRUE(Create(1, 1));
  ExpectItems({{"BROTH", Cup, 1}});
}

// The range 6 to 8 would give a capacity of 920, so the unchanged 200 shows that nothing was
// recalculated after Esc.
TEST_F(CreateListTest, EscBeepsAndKeepsListAndRange) {
  AddRecipe(1, "SOUP", 1, {Ingredient("1", '0', '1', Cup, "BROTH")});
  Plan(1, 1, 1);
  WriteFiles();
  IngredientLine typed[IngredientLines];
  typed[0] = Ingredient("3", '0', '1', Tsp, "PEPPER");
  AddIngredients(Grocery, typed, 1);
  Grocery.GroceryListPrinted = true;

  ASSERT_TRUE(Create(6, 8, PlainKey(key::Esc)));
  EXPECT_EQ(host.Beeps(), 2);  // the dialog's own, then the refusal
  ExpectItems({{"PEPPER", Tsp, 3}});
  EXPECT_TRUE(Grocery.GroceryListExists);
  EXPECT_TRUE(Grocery.GroceryListPrinted);
  EXPECT_EQ(Grocery.Capacity, 200);
  EXPECT_EQ(Planner.RangeStartDay, 6);
  EXPECT_EQ(Planner.RangeEndDay, 8);
  EXPECT_EQ(std::count(host.delays.begin(), host.delays.end(), 1000), 0) << "no stand-by pause";
  EXPECT_EQ(FindOnRow(13, "Creating grocery list"), 0);
}

TEST_F(CreateListTest, StandByMessageReplacesTheRangeBoxInteriorForASecond) {
  WriteFiles();
  bool rangeLines = false;
  std::string behind, messageRow, clearedRow;
  int fg = -1, bg = -1;
  host.onWaitKey = [&] {
    // Evaluated anew at each wait, so the value that counts is the one from the last wait before
    // the list is made.
    rangeLines = FindOnRow(12, "Start item list at: ") != 0 && FindOnRow(14, "Stop item list at:  ") != 0;
  };
  // The message can be caught while the program pauses for 1000 ms, so the screen is copied inside
  // the hook and pauses of other lengths are passed over.
  host.onSleep = [&](int ms) {
    if (ms != 1000) return;
    behind = RowText(2);
    messageRow = Text(11, 13, 59);
    clearedRow = Text(11, 11, 59);
    fg = Fg(17, 13);
    bg = Bg(17, 13);
  };
  ASSERT_TRUE(Create(2, 3));
  EXPECT_TRUE(rangeLines);
  EXPECT_NE(behind.find("CALVORNA KITCHEN GROCERY LIST GENERATOR"), std::string::npos) << "module screen behind";
  EXPECT_EQ(messageRow, "      Creating grocery list  -  Please stand  by...        ") << Dump();
  EXPECT_EQ(clearedRow, std::string(59, ' '));
  EXPECT_EQ(fg, 15);
  EXPECT_EQ(bg, 0);
}

TEST_F(CreateListTest, MissingDataFileIsAskedForUntilItIsThere) {
  AddRecipe(2, "STEW", 3, {Ingredient("2", '0', '1', Tbl, "PAPRIKA")});
  Plan(1, 12, 2, 3);
  WriteFiles(false);
  bool prompted = false;
  // Plays the cook changing disks: once the prompt is on screen the file is written, and the flag
  // makes that happen a single time. The space queued below then lets the program try again.
  host.onWaitKey = [&] {
    if (!prompted && FindOnRow(10, "Insert DATA DISK1 into drive C") != 0) {
      prompted = true;
      WriteDataFile();
    }
  };
  Planner.RangeStartDay = Planner.RangeEndDay = 1;
  host.PressAfter(1000, PlainKey(key::Enter));  // the range
  // Has to come later than the Enter, which belongs to the range dialog.
  host.PressAfter(5000, PlainKey(' '));         // the disk is in
  ASSERT_TRUE(Run([] { CreateGroceryList(Grocery); }));
  EXPECT_TRUE(prompted);
  ExpectItems({{"PAPRIKA", Tbl, 6}});
}

// The builder the command and the web pages share: it reads what it is
// given and asks nothing; the screen above prompts.
TEST_F(CreateListTest, TheBuilderGivenNoDataFileReturnsItsDiskPromptsNothingAndKeepsTheList) {
  AddRecipe(2, "STEW", 3, {Ingredient("2", '0', '1', Tbl, "PAPRIKA")});
  Plan(1, 12, 2, 3);
  WriteFiles(false);
  Grocery.Items.push_back(Item(1, Tbl, "SALT"));  // the list made before
  // Deliberately unlike the range 1 to 1 handed to the builder, so that a change to the planner's
  // range would show.
  Planner.RangeStartDay = 5;
  Planner.RangeEndDay = 9;
  GroceryBuild built;
  ASSERT_TRUE(Run([&] { built = BuildGroceryList(Grocery, Planner.Plan, RecipeStore.Index, 1, 1, BookDataFiles()); }));
  EXPECT_EQ(built.error, doserr::FileNotFound);
  EXPECT_EQ(built.dataDisk, 1);
  EXPECT_EQ(ItemCount(Grocery), 1);
  EXPECT_EQ(Grocery.Items[0].Name, "SALT");
  EXPECT_EQ(host.Beeps(), 0);
  EXPECT_EQ(Dump().find("DISK"), std::string::npos) << Dump();
  EXPECT_EQ(Planner.RangeStartDay, 5);  // the planner's range is the screen's, not the builder's
  EXPECT_EQ(Planner.RangeEndDay, 9);

  // With the file in place the same call succeeds and replaces SALT by the planned stew: 2 x 3 = 6
  // tablespoons.
  WriteDataFile();
  built = BuildGroceryList(Grocery, Planner.Plan, RecipeStore.Index, 1, 1, BookDataFiles());
  EXPECT_EQ(built.error, doserr::None);
  ExpectItems({{"PAPRIKA", Tbl, 6}});
  EXPECT_EQ(Planner.RangeStartDay, 5);
}

// A reader of its own (the web pages' snapshot) stands for the data files:
// every record comes through it, disk by disk.
TEST_F(CreateListTest, TheBuilderReadsThroughTheRecordsItIsGiven) {
  AddRecipe(2, "STEW", 3, {Ingredient("2", '0', '1', Tbl, "PAPRIKA")});
  Plan(1, 1, 2);
  Plan(2, 1, 2, 2);
  std::vector<std::pair<int, int>> asked;
  RecipeRecord given;
  // Rice instead of the stew's paprika, so the result shows which source was read. No files are
  // written in this test.
  given.Ingredients[0] = Ingredient("1", '0', '1', Cup, "RICE");
  GroceryRecords records{{}, [&](int disk, int recordNumber) {
                           asked.emplace_back(disk, recordNumber);
                           return given;
                         }};
  GroceryList list;
  ResetGroceryList(list);
  EXPECT_EQ(BuildGroceryList(list, plan, index, 1, 2, records).error, doserr::None);
  // Slot 2 leads to record 3 on disk 1, and it is requested once for each planned entry, even
  // though both name the same recipe. The rice adds up to 1 x 1 + 1 x 2 = 3.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 3}, {1, 3}}));
  ASSERT_EQ(ItemCount(list), 1);
  EXPECT_EQ(list.Items[0].Name, "RICE");
  EXPECT_DOUBLE_EQ(list.Items[0].Quantity, 3);
}

}  // namespace
