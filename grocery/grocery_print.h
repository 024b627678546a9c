// The printed grocery list.
#pragma once
#include <string>

#include "grocery/grocery_list.h"
#include "planner/meal_plan.h"

// The lines above the range line on paper, the title among them.
std::string GroceryListHeading();
// The line that heads the items: month, first and last day and year of the
// range the list was made for.
std::string GroceryRangeLine(const MealPlanRecord& plan, int first, int last);
// One item as printed: shown quantity right-aligned in 10 (after two blanks),
// four blanks, the unit's 8-letter name, two blanks, the name. May raise a
// quantity below one, as showing it does.
std::string GroceryPrintLine(GroceryItem& item);

// Prints the list through the printer channel in its "Esc aborts" box. The
// list counts as printed only when nothing was aborted; the page is ejected
// either way.
void PrintGroceryList(GroceryList& list);
