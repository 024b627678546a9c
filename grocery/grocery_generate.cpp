/*
 * Turns planned meals into one merged shopping list. CreateGroceryList settles the day range with
 * the cook and waits for the data disks; BuildGroceryList then makes one ReadPass per disk, adding
 * each recipe's lines to a working copy. The copy takes the place of the real list only once every
 * pass is done, so a build that reports a missing disk loses nothing and can be run again.
 */
#include "grocery/grocery_generate.h"

#include "book/book_files.h"
#include "book/record_file_exists.h"
#include "grocery/grocery_module.h"
#include "planner/date_dialogs.h"
#include "planner/meal_plan.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/speaker.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/disk_prompts.h"
#include "screen/framed_box.h"
#include "screen/write_at.h"

namespace {

// Distance from first to last day in the longest range: 3 to 16 is 14 days, 16 - 3 = 13.
constexpr uint8_t GroceryRangeSpan = GroceryMaxDays - 1;

// The day-range box's interior, where the wait message goes.
void ShowCreatingMessage() {
  con::Window(11, 11, 69, 15);
  con::TextBackground(color::Black);
  con::ClrScr();
  con::TextColor(color::White);
  con::GotoXY(1, 3);
  con::Write("      Creating grocery list  -  Please stand  by...  ");
  spk::Delay(1000);
}

bool UsedOnDisk(const RecipeIndexRecord& index, const MealEntry& entry, int disk) {
  // Must come before the lookup, which subtracts 1: slot 0 would index in front of the array.
  if (entry.Slot < 1 || entry.Slot > RecipeSlots) return false;
  const RecipeIndexEntry& slot = index.Slots[entry.Slot - 1];
  return DataDiskNumber(slot.DataDisk) == disk && slot.Title != "NONAME";
}

// Every entry of the range whose recipe lives on this data disk, in day and
// meal order; a recipe planned twice counts twice, each with its multiplier.
void ReadPass(GroceryList& list, const MealPlanRecord& plan, const RecipeIndexRecord& index, int first, int last,
              int disk, const std::function<RecipeRecord(int, int)>& read) {
  for (int d = first; d <= last && d <= PlanDays; ++d) {
    for (const MealEntry& entry : plan.Entries[d - 1]) {
      if (!UsedOnDisk(index, entry, disk)) continue;
      const RecipeIndexEntry& slot = index.Slots[entry.Slot - 1];
      const RecipeRecord record = read(disk, slot.RecordNumber);
      AddIngredients(list, record.Ingredients, entry.Multiplier);
    }
  }
}

}  // namespace

void CreateGroceryList(GroceryList& list) {
  uint8_t first = Planner.RangeStartDay;
  uint8_t last = Planner.RangeEndDay;
  PaintGroceryScreen();
  DayRangeDialog(first, last, GroceryRangeSpan);
  // A first day of 0 is the dialog's sign that no range was chosen; the planner's own range is
  // still untouched here.
  if (first == 0) {
    Beep();
    return;
  }
  Planner.RangeStartDay = first;
  Planner.RangeEndDay = last;
  ShowCreatingMessage();
  // The disks first, so the list is read once they are all there (the book's
  // 99 slots all lie on data disk 1).
  do {
    // An error from the build leads back to the prompts, and the list is unchanged, so nothing is
    // counted twice.
    for (int disk : GroceryDataDisks(RecipeStore.Index)) WaitForDataDisk(disk);
  } while (BuildGroceryList(list, Planner.Plan, RecipeStore.Index, first, last, BookDataFiles()).error != doserr::None);
  WholeScreen();
}

GroceryRecords BookDataFiles() {
  auto there = [](int disk) {
    return RecordFileExists(DataFilePath(disk), RecipeRecordSize) ? doserr::None : doserr::FileNotFound;
  };
  return GroceryRecords{there, ReadRecipeRecord};
}

GroceryBuild BuildGroceryList(GroceryList& list, const MealPlanRecord& plan, const RecipeIndexRecord& index,
                              uint8_t first, uint8_t last, const GroceryRecords& records) {
  GroceryList built = list;
  ClearList(built);
  // Days 3 to 9 are 7 days and give 240 * 7 + 200 = 1880 places. At 240 lines a day the recipes
  // leave at least 200 free for items added by hand.
  built.Capacity = GroceryDayCapacity * (last - first + 1) + GroceryStartCapacity;
  for (int disk : GroceryDataDisks(index)) {
    if (records.diskThere)
      if (int error = records.diskThere(disk); error != doserr::None) return GroceryBuild{error, disk};
    ReadPass(built, plan, index, first, last, disk, records.read);
  }
  TidyList(built);
  list = std::move(built);
  return {};
}

namespace {

std::vector<int> DataDisksUpTo(int highest) {
  std::vector<int> disks{1};
  // At exactly DataFileRecords one disk is still enough, and at twice that two are; disk 1 is
  // listed even for an index with nothing in it.
  if (highest > DataFileRecords) disks.push_back(2);
  if (highest > 2 * DataFileRecords) disks.push_back(3);
  return disks;
}

}  // namespace

std::vector<int> GroceryDataDisks(const RecipeIndexRecord& index) { return DataDisksUpTo(FindHighestUsedSlot(index)); }
