/*
 * Builds a book and a meal plan in memory and writes them as an installation below the directory C
 * of the temporary root. No drive is mounted here, so a test that needs one maps it itself.
 */
#include "support/installed_book.h"

#include "support/drives.h"

InstalledBookTest::InstalledBookTest() {
  ResetRecipeStore();
  ResetPlannerState();
  ResetDosState();
  // Copied after the reset above, so it holds the fresh index and nothing from an earlier test.
  index = RecipeStore.Index;
  plan.MonthCode = 3;
  plan.Year = 1993;
  plan.CurrentDay = 1;
}

InstalledBookTest::~InstalledBookTest() { ResetDosState(); }

void InstalledBookTest::Put(int slot, const std::string& category, const std::string& title,
                            const std::string& serves, std::initializer_list<IngredientLine> lines,
                            std::initializer_list<std::string> steps) {
  PutRecipe(index, records, slot, category, title, serves, lines, steps);
}

void InstalledBookTest::WriteInstallation(bool withPlan) {
  root.Write("C/CALVORNA.CFG", HardDiskConfigBytes());
  WriteBook();
  if (withPlan) root.Write("C/CALVORNA/MENU.DAT", PlanFileBytes(plan));
}

// Both files are replaced whole from memory, so changes the program made to them are lost.
void InstalledBookTest::WriteBook() {
  root.Write("C/CALVORNA/RECIPE.INX", IndexFileBytes(index));
  root.Write("C/CALVORNA/RECIPE1.DAT", DataFileBytes(records));
}
