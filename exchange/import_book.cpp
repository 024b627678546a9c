/*
 * Places converted recipes in a copy of the recipe index held in memory and adds their files to a
 * pending save. PlaceRecipe touches only the plan: it claims a slot, settles a free title and
 * moves what does not fit into notes. AddPlacedRecipe then passes the record and notes to the
 * save. One plan serves the whole run, so each placement has to see the slots and titles that
 * earlier ones used.
 */
#include "exchange/import_book.h"

#include "common/program_state.h"
#include "exchange/recipe_notes.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"

namespace {

bool TitleTaken(const std::string& title, const RecipeIndexRecord& index,
                const std::vector<std::string>& taken) {
  for (const RecipeIndexEntry& entry : index.Slots)
    if (entry.Title == title) return true;
  for (const std::string& t : taken)
    if (t == title) return true;
  return false;
}

}  // namespace

std::string UniqueTitle(const std::string& title, const RecipeIndexRecord& index,
                        const std::vector<std::string>& taken) {
  // NONAME is refused even when no slot has it, so the first one is tried as "NONAME 2".
  if (title != "NONAME" && !TitleTaken(title, index, taken)) return title;
  for (int n = 2; n < 1000; ++n) {
    std::string suffix = " " + std::to_string(n);
    // The title with its suffix stays within 20 characters: " 2" leaves 18 for the base, " 10"
    // leaves 17. Blanks at the cut are dropped so that only the suffix's own blank remains.
    std::string base = title.substr(0, 20 - suffix.size());
    while (!base.empty() && base.back() == ' ') base.pop_back();
    std::string candidate = base + suffix;
    if (!TitleTaken(candidate, index, taken)) return candidate;
  }
  return title;  // cannot happen with 99 slots
}

namespace {

// An empty slot whose record number no data file can hold is passed over:
// its record write would be refused after the index took the recipe.
int FirstEmptySlot(const RecipeIndexRecord& index) {
  for (int n = 1; n <= RecipeSlots; ++n) {
    const RecipeIndexEntry& entry = index.Slots[n - 1];
    if (IsEmptySlot(entry) && entry.RecordNumber >= 1 && entry.RecordNumber <= DataFileRecords) return n;
  }
  // Slots count from 1, which leaves 0 free to mean a full book.
  return 0;
}

// The last instruction line that fits tells the cook where the rest is.
std::string ContinuedLine(int slot) { return "... CONTINUED IN " + NotesFileName(slot); }

// The notes file opens with the line that names the recipe it belongs to.
std::vector<std::string> WithHeading(const std::string& title, const ConvertedRecipe& recipe) {
  // Takes the title as stored, such as "SOUP 2", which may differ from the one in the source.
  std::vector<std::string> notes{NotesHeading(title, recipe.Source)};
  notes.insert(notes.end(), recipe.NotesText.begin(), recipe.NotesText.end());
  return notes;
}

}  // namespace

PlacedRecipe PlaceRecipe(BookPlan& plan, const ConvertedRecipe& recipe) {
  PlacedRecipe placed;
  placed.Remarks = recipe.Remarks;
  int slot = FirstEmptySlot(plan.Index);
  if (slot == 0) return placed;
  placed.Slot = slot;
  // Starts from the slot's own entry to keep its data disk and record number; only title, category
  // and serving size are replaced below.
  placed.Entry = plan.Index.Slots[slot - 1];
  std::string title = UniqueTitle(recipe.Title, plan.Index, plan.TakenTitles);
  if (title != recipe.Title)
    placed.Remarks.push_back("title " + title + " (" + recipe.Title + " is taken)");
  placed.Entry.Title = title;
  placed.Entry.Category = recipe.Category;
  placed.Entry.ServingSize = recipe.ServingSize;
  plan.Index.Slots[slot - 1] = placed.Entry;
  plan.TakenTitles.push_back(title);

  // An exact record is taken whole and skips the fitting below.
  if (recipe.Exact) {
    placed.Record = *recipe.Exact;
    if (!recipe.NotesText.empty()) placed.Notes = WithHeading(title, recipe);
    return placed;
  }
  int ingredients = static_cast<int>(recipe.Ingredients.size());
  for (int k = 0; k < ingredients && k < IngredientLines; ++k) placed.Record.Ingredients[k] = recipe.Ingredients[k];
  int lines = static_cast<int>(recipe.Instructions.size());
  bool moreSteps = lines > InstructionLines;
  // When the steps overflow, the last line of the record is given up for the pointer to the notes
  // file. One line too many therefore moves two lines out, and the remark counts both.
  int kept = moreSteps ? InstructionLines - 1 : lines;
  for (int k = 0; k < kept; ++k) placed.Record.Instructions[k] = recipe.Instructions[k];
  if (moreSteps) placed.Record.Instructions[InstructionLines - 1] = ContinuedLine(slot);

  bool moreIngredients = ingredients > IngredientLines;
  if (moreIngredients || moreSteps || recipe.Cut) {
    placed.Notes = WithHeading(title, recipe);
    std::string what;
    if (moreIngredients) what = std::to_string(ingredients - IngredientLines) + " ingredient lines";
    if (moreSteps)
      what += (what.empty() ? "" : " and ") + std::to_string(lines - kept) + " instruction lines";
    placed.Remarks.push_back((what.empty() ? std::string("the whole recipe") : what + ", the whole recipe,") +
                             " in " + NotesFileName(slot));
  }
  return placed;
}

namespace {

std::string DosFailure(const std::string& file, int error) {
  return "cannot write " + file + " (DOS error " + std::to_string(error) + ")";
}

}  // namespace

std::string AddPlacedRecipe(BookSave& save, const PlacedRecipe& placed) {
  // A failure here returns before the notes are added; the caller must then not commit the save.
  if (int error = AddRecordToSave(save, placed.Entry, placed.Record); error != doserr::None)
    return DosFailure(DataFileName(placed.Entry.DataDisk), error);
  if (!placed.Notes.empty()) {
    std::string text;
    for (const std::string& line : placed.Notes) text += line + "\r\n";
    bookjournal::SetWhole(save, Program.ProgramPath + NotesFileName(placed.Slot), std::move(text));
  }
  return {};
}
