// A recipe book and a month's plan on a temporary drive C: (RECIPE.INX,
// RECIPE1.DAT, MENU.DAT and the planner's help pages, built with the record
// codecs), and the keys a cook types into the meal planner, each well after
// the one before so that the flushes and pauses of dialogs never swallow them.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "planner/meal_plan.h"
#include "platform/keys.h"
#include "recipes/records.h"
#include "support/drives.h"
#include "support/key_names.h"
#include "support/rig.h"

class PlannerRig : public HeadlessTest {
 protected:
  PlannerRig();

  // Slot n with a title and serving size; its record holds one ingredient
  // "FLOUR n" and the instruction "MIX n".
  void AddRecipe(int slot, const std::string& title, const std::string& serves = "4");
  // Entry m (1..12) of day d of the plan written to MENU.DAT.
  MealEntry& Planned(int day, int entry) { return plan.Entries[day - 1][entry - 1]; }
  void WriteFiles();

  void Press(std::initializer_list<KeyCode> keys);
  void Press(KeyCode k) { Press({k}); }
  // From the options bar at EDIT MENU PLAN, moves to item (1..9) and opens it.
  void Choose(int item);
  // Opens the planner and presses the keys given; true when it returned.
  bool RunPlanner();
  // A fresh start for the next case of a table: keys, screen, host hooks,
  // module state, and the files written as they stand in the fixture.
  void Restart();

  MealPlanRecord PlanOnDisk() const;
  bool PlanFileHolds(const MealPlanRecord& expected) const;
  // The highlighted option, 0 when none is lit.
  int BarItem() const;
  const std::string& Printed() { return host.printed[0]; }

  TempDir dir;
  MountedDrives drives{{'C', &dir}};
  RecipeIndexRecord index;
  std::vector<RecipeRecord> records = std::vector<RecipeRecord>(RecipeSlots);
  MealPlanRecord plan;
};
