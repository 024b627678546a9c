/*
 * Builds a book in memory, writes it to the temporary drive and loads its index into the recipe
 * store. Recipes are added before WriteBook, since later changes to the members reach neither the
 * files nor the loaded index. Keys are queued on the host a second apart, one by one or from a
 * text.
 */
#include "book_fixture.h"

#include "platform/keyboard.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/book_files.h"

RecipeBookTest::RecipeBookTest() : records(RecipeSlots) {
  Program.ColorOn = true;
  SetColorScheme();
  Program.ProgramPath = Program.DataPath = "C:\\";
  ResetRecipeStore();
  for (int n = 1; n <= RecipeSlots; ++n) index.Slots[n - 1].RecordNumber = static_cast<int16_t>(n);
}

RecipeRecord& RecipeBookTest::AddRecipe(int slot, const std::string& title, const std::string& category,
                                        std::initializer_list<std::string> names, const std::string& serves) {
  RecipeIndexEntry& e = index.Slots[slot - 1];
  e.Title = title;
  e.Category = category;
  e.ServingSize = serves;
  RecipeRecord& r = records[slot - 1];
  int k = 0;
  // Names fill the lines from the first onwards with no bounds check, so a caller must not pass
  // more names than a record has ingredient lines.
  for (const std::string& name : names) {
    r.Ingredients[k].Quantity = "1";
    r.Ingredients[k].Name = name;
    ++k;
  }
  return r;
}

void RecipeBookTest::WriteBook() {
  dir.Write("RECIPE.INX", IndexFileBytes(index));
  dir.Write("RECIPE1.DAT", DataFileBytes(std::span(records).first(RecipeSlots)));
  LoadRecipeIndex();
}

void RecipeBookTest::Type(std::initializer_list<KeyCode> keys) {
  for (const KeyCode& k : keys) host.PressAfter(1000, k);
}

void RecipeBookTest::TypeText(const std::string& text) {
  for (char c : text) host.PressAfter(1000, PlainKey(static_cast<uint8_t>(c)));
}
