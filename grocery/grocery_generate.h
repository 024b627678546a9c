// CREATE NEW LIST: a fresh grocery list from the saved meal plan's recipes
// for a range of up to 14 days.
#pragma once
#include "grocery/grocery_list.h"

// Asks for the day range (starting from the planner's RangeStartDay and
// RangeEndDay) and, unless the cook presses Esc (a Beep, the old list kept),
// replaces the list by every ingredient of every recipe planned for those
// days, each times its entry's multiplier, merged and sorted by name. The
// chosen range stays in RangeStartDay and RangeEndDay.
void CreateGroceryList(GroceryList& list);
