// A kitchen on a temporary drive C: (index, recipe data and meal plan built
// with the record codecs) for the grocery list module, keys typed well apart
// so that the module's flushes never swallow them, and screen readers for
// its option bar and editing window.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "grocery/grocery_list.h"
#include "planner/meal_plan.h"
#include "platform/keys.h"
#include "recipes/records.h"
#include "screen/pick_list.h"
#include "support/drives.h"
#include "support/key_names.h"
#include "support/rig.h"

class GroceryRig : public HeadlessTest {
 protected:
  GroceryRig();

  // Slot n named `title` with the given ingredient lines (the rest empty).
  void AddRecipe(int slot, const std::string& title, std::initializer_list<IngredientLine> lines);
  // Plans slot for entry 1..12 of a day of the plan's month.
  void PlanEntry(int day, int entry, int slot, int multiplier = 1);
  void WriteFiles();

  // Keys, each some seconds after the one before.
  void Press(std::initializer_list<KeyCode> keys);
  void Type(const std::string& text);
  // Writes the files, enters the module and presses what was scripted; true
  // when the module returned.
  bool RunModule();
  // A fresh start for the next case of a table: keys, screen, hooks and the
  // module's state; the files are written again by RunModule.
  void Restart();

  // The editing window as the module opens it, told of `count` items.
  static PickListSpec EditWindow(int count);
  // The highlighted option of the panel, 0 when none is.
  int BarItem() const;
  std::string Printed() { return host.printed[0]; }

  TempDir dir;
  MountedDrives drives{{'C', &dir}};
  RecipeIndexRecord index;
  std::vector<RecipeRecord> records = std::vector<RecipeRecord>(RecipeSlots);
  MealPlanRecord plan;
};

// An item for lists built in memory.
GroceryItem Item(double quantity, int unit, const std::string& name);
// The unit number whose 8-letter name starts with `name`.
int UnitNumber(const std::string& name);
