// A hard-disk installation in a TempDir as the installer leaves it
// (CALVORNA.CFG in C:\, the book in C:\CALVORNA), its book built in memory
// with the record codecs and written out whole: the rig of the command and
// web tests.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "planner/meal_plan.h"
#include "recipes/recipe_store.h"
#include "recipes/records.h"
#include "support/book_files.h"
#include "support/rig.h"

class InstalledBookTest : public HeadlessTest {
 protected:
  // An empty book laid out by the placement rule and an empty plan of March 1993.
  InstalledBookTest();
  ~InstalledBookTest() override;

  // Slot n at record n of RECIPE1.DAT, as a fresh book places it.
  void Put(int slot, const std::string& category, const std::string& title, const std::string& serves,
           std::initializer_list<IngredientLine> lines, std::initializer_list<std::string> steps = {});
  // Writes CALVORNA.CFG, RECIPE.INX, RECIPE1.DAT (240 records) and, when
  // withPlan, MENU.DAT.
  void WriteInstallation(bool withPlan);
  // Writes the index and the data file again, as a save would.
  void WriteBook();

  TempDir root;
  RecipeIndexRecord index;
  std::vector<RecipeRecord> records = std::vector<RecipeRecord>(DataFileRecords);
  MealPlanRecord plan;
};
