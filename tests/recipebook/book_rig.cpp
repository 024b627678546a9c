/*
 * Keeps a recipe book in memory as index, records and glossary, and drives the recipe manager over
 * it. The constructor resets the modules and numbers the slots. A test then alters the members and
 * calls WriteFiles, because the program reads only what is on the drive. Keys are queued before
 * RunBook starts, and the outcome is checked by decoding the files again or by looking at screen
 * cells.
 */
#include "book_rig.h"

#include <algorithm>
#include <vector>

#include "planner/meal_plan.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "recipes/glossary_file.h"
#include "recipes/ingredients_editor.h"
#include "recipes/recipe_manager.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/book_files.h"

namespace {
constexpr int GapMs = 5000;

}  // namespace

RecipeBookRig::RecipeBookRig() {
  Program.ColorOn = true;
  SetColorScheme();
  Program.ProgramPath = Program.DataPath = "C:\\";
  ResetRecipeStore();
  ResetRecipeScreen();
  ResetGlossary();
  ResetPlannerState();
  ResetIngredientsCursor();
  // Slots count from 1 and the array from 0. Slot n points at record n, matching the slot order in
  // which records are written to RECIPE1.DAT.
  for (int n = 1; n <= RecipeSlots; ++n) index.Slots[n - 1].RecordNumber = static_cast<int16_t>(n);
  for (int n = 1; n <= GlossaryEntries; ++n) {
    GlossaryEntry& e = glossary.Entries[n - 1];
    e.Term = "TERM " + std::to_string(n);
    e.Line1 = "FIRST LINE " + std::to_string(n);
    e.Line2 = "SECOND LINE " + std::to_string(n);
    e.Line3 = "THIRD LINE " + std::to_string(n);
  }
}

RecipeRecord& RecipeBookRig::AddRecipe(int slot, const std::string& title, const std::string& category,
                                       const std::string& serves) {
  RecipeIndexEntry& e = index.Slots[slot - 1];
  e.Title = title;
  e.Category = category;
  e.ServingSize = serves;
  RecipeRecord& r = records[slot - 1];
  r.Ingredients[0] = IngredientLine{"2", '1', '2', 17, "FLOUR " + std::to_string(slot)};
  r.Instructions[0] = "MIX WELL";
  return r;
}

void RecipeBookRig::FillBook() {
  for (int n = 1; n <= RecipeSlots; ++n) AddRecipe(n, "RECIPE " + std::to_string(n));
}

void RecipeBookRig::WriteFiles() {
  dir.Write("RECIPE.INX", IndexFileBytes(index));
  dir.Write("RECIPE1.DAT", DataFileBytes(records));
  dir.Write("GLOSSARY.DAT", GlossaryFileBytes(glossary));
}

void RecipeBookRig::Press(std::initializer_list<KeyCode> keys) {
  for (const KeyCode& k : keys) host.PressAfter(GapMs, k);
}

void RecipeBookRig::Type(const std::string& text) {
  for (char c : text) Press(PlainKey(static_cast<uint8_t>(c)));
}

bool RecipeBookRig::RunBook() {
  return Run([] { RecipeManager(); });
}

RecipeIndexRecord RecipeBookRig::IndexOnDisk() const {
  const std::string bytes = dir.Read("RECIPE.INX");
  EXPECT_GE(bytes.size(), static_cast<size_t>(RecipeIndexRecordSize));
  std::vector<uint8_t> buf(RecipeIndexRecordSize, 0);
  // EXPECT_GE reports a short file but does not stop, so only the bytes present are copied and the
  // zeros behind them keep the decoder inside a full buffer.
  std::copy_n(bytes.begin(), std::min(bytes.size(), buf.size()), buf.begin());
  return DecodeRecipeIndexRecord(buf.data());
}

RecipeRecord RecipeBookRig::RecordOnDisk(int recordNumber) const {
  const std::string bytes = dir.Read("RECIPE1.DAT");
  // Record numbers start at 1, so record 3 begins at 2 * RecipeRecordSize.
  const size_t at = static_cast<size_t>(recordNumber - 1) * RecipeRecordSize;
  EXPECT_GE(bytes.size(), at + RecipeRecordSize);
  std::vector<uint8_t> buf(RecipeRecordSize, 0);
  if (bytes.size() >= at + RecipeRecordSize) std::copy_n(bytes.begin() + at, RecipeRecordSize, buf.begin());
  return DecodeRecipeRecord(buf.data());
}

void RecipeBookRig::Restart() {
  // The host is replaced, so keys and hooks must be set after Restart. The index, records and
  // glossary members keep their values.
  host = HeadlessHost{};
  con::Reset();
  kbd::Reset();
  ResetRecipeStore();
  ResetRecipeScreen();
  ResetGlossary();
  ResetPlannerState();
  ResetIngredientsCursor();
}

// Item i is read at row 4 + i, item 2 at row 6 for example. Both the highlight colour and the
// 20-character label must match, so a selected colour left by another box does not count.
int RecipeBookRig::BarItem() const {
  for (int i = 1; i <= RecipeOptionCount; ++i)
    if (Bg(56, 4 + i) == (Colors.SelectBg & 7) && Text(56, 4 + i, 20) == RecipeOptions[i - 1]) return i;
  return 0;
}
