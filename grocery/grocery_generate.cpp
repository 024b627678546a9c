#include "grocery/grocery_generate.h"

#include "grocery/grocery_module.h"
#include "planner/date_dialogs.h"
#include "planner/meal_plan.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/disk_prompts.h"
#include "screen/framed_box.h"
#include "screen/write_at.h"

namespace {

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

bool UsedOnDisk(const MealEntry& entry, int disk) {
  if (entry.Slot < 1 || entry.Slot > RecipeSlots) return false;
  const RecipeIndexEntry& slot = RecipeStore.Index.Slots[entry.Slot - 1];
  return DataDiskNumber(slot.DataDisk) == disk && slot.Title != "NONAME";
}

// Every entry of the range whose recipe lives on this data disk, in day and
// meal order; a recipe planned twice counts twice, each with its multiplier.
void ReadPass(GroceryList& list, int disk) {
  WaitForDataDisk(disk);
  for (int d = Planner.RangeStartDay; d <= Planner.RangeEndDay && d <= PlanDays; ++d) {
    for (const MealEntry& entry : Planner.Plan.Entries[d - 1]) {
      if (!UsedOnDisk(entry, disk)) continue;
      const RecipeIndexEntry& slot = RecipeStore.Index.Slots[entry.Slot - 1];
      const RecipeRecord record = ReadRecipeRecord(disk, slot.RecordNumber);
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
  if (first == 0) {
    Beep();
    return;
  }
  Planner.RangeStartDay = first;
  Planner.RangeEndDay = last;
  ClearList(list);
  list.Capacity = GroceryDayCapacity * (last - first + 1) + GroceryStartCapacity;
  ShowCreatingMessage();

  const int highest = RecipeStore.HighestUsedSlot;
  ReadPass(list, 1);
  if (highest > DataFileRecords) ReadPass(list, 2);
  if (highest > 2 * DataFileRecords) ReadPass(list, 3);
  TidyList(list);
  WholeScreen();
}
