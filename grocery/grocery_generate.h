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
// chosen range stays in RangeStartDay and RangeEndDay.
void CreateGroceryList(GroceryList& list);

// The list itself for days first..last of the loaded plan (at most 14, within
// the month), with no dialog: cleared, sized for the range, filled from each
// data disk in GroceryDataDisks and tidied. Sets RangeStartDay and RangeEndDay.
// A data file that is missing is prompted for, so callers without a
// terminal check first that every disk of GroceryDataDisks is present.
void BuildGroceryList(GroceryList& list, uint8_t first, uint8_t last);
// The data disks a list reads, by the index's highest used slot.
std::vector<int> GroceryDataDisks();
std::vector<int> GroceryDataDisks(const RecipeIndexRecord& index);

// The builder itself, for any reader of the book: the list of days
// first..last of `plan` from the recipes of `index`, each record read through
// `read` (data disk, record number), a disk's recipes together, disk after
// disk; `beforeDisk`, when set, runs before each disk's pass. Touches no
// module state.
using GroceryRecordReader = std::function<RecipeRecord(int dataDisk, int recordNumber)>;
void FillGroceryList(GroceryList& list, const MealPlanRecord& plan, const RecipeIndexRecord& index, uint8_t first,
                     uint8_t last, const GroceryRecordReader& read, const std::function<void(int)>& beforeDisk = {});
