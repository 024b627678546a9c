// CREATE NEW LIST: a fresh grocery list from the saved meal plan's recipes
// for a range of up to 14 days.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "grocery/grocery_list.h"
#include "planner/meal_plan.h"

// Asks for the day range (starting from the planner's RangeStartDay and
// RangeEndDay) and, unless the cook presses Esc (a Beep, the old list kept),
// replaces the list by every ingredient of every recipe planned for those
// days, each times its entry's multiplier, merged and sorted by name. The
// chosen range stays in RangeStartDay and RangeEndDay. A data disk the list
// reads is prompted for until it is there.
void CreateGroceryList(GroceryList& list);

// Where a list's recipes are read from, disk by disk: `diskThere` gives the
// DOS error (0 when it can be read) of a data disk's file before that disk's
// pass, none set meaning every disk is there; `read` gives the record at a
// storage place.
struct GroceryRecords {
  std::function<int(int dataDisk)> diskThere;
  std::function<RecipeRecord(int dataDisk, int recordNumber)> read;
};
// The data files at Program.DataPath, read as the recipe store reads them.
GroceryRecords BookDataFiles();

struct GroceryBuild {
  int error = 0;     // DOS error of the data file that could not be read; 0 when the list was built
  int dataDisk = 0;  // that data file's disk
};

// The list of days first..last of `plan` (at most 14, within the month) from
// the recipes of `index`: cleared, sized for the range, filled from each data
// disk of GroceryDataDisks(index) in turn and tidied. Asks nothing and
// touches no module state; a data disk that is not there is the result's
// error, and the list is then left as it was.
GroceryBuild BuildGroceryList(GroceryList& list, const MealPlanRecord& plan, const RecipeIndexRecord& index,
                              uint8_t first, uint8_t last, const GroceryRecords& records);
// The data disks a list reads, by the index's highest used slot.
std::vector<int> GroceryDataDisks(const RecipeIndexRecord& index);
