/*
 * Creates, renames, recategorizes and deletes recipes through small entry dialogs. A recipe's
 * title, category and serving size exist twice in memory, in RecipeStore.CurrentEntry and in the
 * index slot numbered CurrentSlot, and a completed change must reach both. The text "NONAME" marks
 * a missing title or category, and a slot with both is free. Rename, category change and deletion
 * alter memory only and clear RecipeStore.Saved to show that the change is still to be written.
 */
#include "recipes/recipe_changes.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/line_input.h"
#include "screen/write_at.h"

namespace {

constexpr const char* NoName = "NONAME";

// The label is written at column 2, so fieldColumn must be 2 plus its length: the 17 characters of
// the title label put the field at 19. A changed label needs a new column.
struct EntryDialog {
  const char* heading;
  const char* label;
  int fieldColumn;
  int width;
};

constexpr EntryDialog TitleDialog{"      Enter RECIPE TITLE below:      ", "  RECIPE TITLE = ", 19, 20};
constexpr EntryDialog CategoryDialog{"        Enter CATEGORY below:     ", "  Category = ", 15, 20};
constexpr EntryDialog ServingsDialog{"      Enter SERVING SIZE below:      ", "           SERVING SIZE = ", 28, 2};

// Box, heading, accept hint and label; the interior stays the window.
void OpenEntryDialog(const EntryDialog& d, std::string_view boxTitle) {
  DialogBox(17, 3, 62, 13, boxTitle);
  Beep();
  con::TextBackground(color::Black);
  con::ClrScr();
  WriteAt(1, 2, Colors.MainText, d.heading);
  WriteAt(1, 6, Colors.MainText, "          \"Enter\" ");
  con::TextColor(Colors.HintText);
  con::Write("to accept. ");
  WriteAt(2, 4, Colors.HintText, d.label);
}

void RunField(const EntryDialog& d, std::string& text) {
  // Keys typed ahead are dropped before the field opens, and leftovers after it closes, so they
  // cannot answer the next prompt.
  FlushKeys();
  con::TextColor(color::White);
  LineInput(text, d.fieldColumn, 4, d.width);
  FlushKeys();
}

void RunEntryDialog(const EntryDialog& d, std::string& text, std::string_view boxTitle) {
  OpenEntryDialog(d, boxTitle);
  RunField(d, text);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void ShowRangeMessage() {
  SetCursorVisible(false);
  Beep();
  // This overwrites the label and the field; EnterServingSize draws the label again on its next
  // pass.
  WriteAt(2, 4, Colors.AlertText, " SERVING SIZE must range from 0 to 99. ");
  con::ClrEol();
  spk::Delay(3000);
  SetCursorVisible(true);
  // Drops what was typed during the three-second pause.
  FlushKeys();
}

bool AskAnotherTitle(const std::string& title) {
  RepaintRecipeBook('M');
  FlushKeys();
  DialogBox(7, 3, 74, 10, "                     DUPLICATE RECIPE NAME", Colors.AlertText);
  // Shorter titles are indented more: 10 letters start at column 5, and 16 or more at the minimum
  // of 2.
  const int col = std::max(2, (20 - static_cast<int>(title.size())) / 2);
  WriteAt(col, 2, Colors.AlertText, "Sorry, " + title + " matches an existing recipe name.");
  WriteAt(1, 3, Colors.AlertText, "                     Try another? Y/N ");
  con::WriteChar(7);
  const char answer = AskYesNo();
  return answer == 'Y' || answer == 'y';
}

void ShowBookFull() {
  Beep();
  DialogBox(15, 3, 66, 12, "                DATA DISKS FULL");
  WriteAt(1, 2, color::White, "   The recipe book holds 99 recipes and all");
  WriteAt(1, 3, color::White, "   of them are in use.  Delete a recipe you");
  WriteAt(1, 4, color::White, "   no longer need before creating a new one.");
  WriteAt(1, 6, color::White, "          Strike any key to continue...");
  SetCursorVisible(false);
  kbd::WaitForKey();
}

// Slots are numbered from 1, so CurrentSlot must be at least 1 here.
RecipeIndexEntry& CurrentSlotEntry() { return RecipeStore.Index.Slots[RecipeStore.CurrentSlot - 1]; }

// Typing NONAME counts as giving no answer, because that text is the marker for an empty entry.
bool Usable(const std::string& text) { return !text.empty() && text != NoName; }

// Category and serving size of a new recipe, once its title was accepted;
// true when both were given. A refusal puts "NONAME" back into the entry.
bool AskNewRecipeDetails() {
  RecipeIndexEntry& e = RecipeStore.CurrentEntry;
  std::string category;
  EnterCategory(category, "                NEW RECIPE");
  if (!Usable(category)) {
    // NewRecipe has already stored the accepted title in this entry, so both fields are reset to
    // make it read as empty again.
    e.Title = e.Category = NoName;
    return false;
  }
  e.Category = category;
  std::string servings = "0";
  EnterServingSize(servings, "                NEW RECIPE");
  // An empty answer returns the "0" passed in, so leaving the field blank and typing 0 both count
  // as a refusal.
  if (servings == "0") {
    e.Title = e.Category = NoName;
    return false;
  }
  e.ServingSize = servings;
  return true;
}

}  // namespace

void EnterRecipeTitle(std::string& title, std::string_view boxTitle) { RunEntryDialog(TitleDialog, title, boxTitle); }

void EnterCategory(std::string& category, std::string_view boxTitle) {
  RunEntryDialog(CategoryDialog, category, boxTitle);
}

void EnterServingSize(std::string& servings, std::string_view boxTitle) {
  // The field opens empty rather than with the old value, which is put back if nothing is typed.
  const std::string remembered = servings;
  std::string typed;
  OpenEntryDialog(ServingsDialog, boxTitle);
  for (;;) {
    WriteAt(2, 4, Colors.HintText, ServingsDialog.label);
    con::ClrEol();
    RunField(ServingsDialog, typed);
    if (typed.empty()) {
      servings = remembered;
      return;
    }
    if (!IsDigit(typed[0])) {
      ShowRangeMessage();
      typed.clear();
      continue;
    }
    // One digit or two are accepted, such as "5" or "12". With "5x" the loop goes round again, the
    // text still in typed.
    if (typed.size() == 1 || IsDigit(typed[1])) {
      servings = typed;
      return;
    }
  }
}

bool TitleExists(const std::string& title) {
  // Compares exactly, including case, and covers the current recipe's own slot, so renaming a
  // recipe to its present title counts as a duplicate.
  for (const RecipeIndexEntry& e : RecipeStore.Index.Slots)
    if (e.Title == title) return true;
  return false;
}

std::string EnterUniqueTitle(std::string_view boxTitle) {
  FlushKeys();
  std::string title;
  EnterRecipeTitle(title, boxTitle);
  // Usable must be tested first: free slots carry NONAME as their title and would otherwise be
  // reported as duplicates.
  while (Usable(title) && TitleExists(title)) {
    if (!AskAnotherTitle(title)) {
      title = NoName;
      break;
    }
    RepaintRecipeBook('M');
    title.clear();
    EnterRecipeTitle(title, boxTitle);
  }
  // Callers get one single value for no title, whether the field was left empty or the retry was
  // declined.
  if (title.empty()) title = NoName;
  FlushKeys();
  return title;
}

bool NewRecipe() {
  RecipeScreen.EditTarget = edittarget::Ingredients;
  // Kept because opening an empty slot changes the current recipe; a full book returns to this
  // one.
  const int previous = RecipeStore.CurrentSlot;
  LoadRecipeIndex();
  FlushKeys();
  OpenFirstEmptySlot();

  // Created as soon as a title is accepted; the menu takes a created recipe
  // whose serving size is still "0" (category or size refused) as nothing made.
  bool created = false;
  RecipeIndexEntry& e = RecipeStore.CurrentEntry;
  // If the entry is still in use after the search for an empty slot, there was none to be had.
  if (e.Category != NoName || e.Title != NoName) {
    ShowBookFull();
    LoadRecipe(previous);
  } else if ((e.Title = EnterUniqueTitle("                NEW RECIPE")) != NoName) {
    created = true;
    if (AskNewRecipeDetails()) {
      // The index slot is filled only once all details are given, so a refusal leaves it as it
      // was.
      RecipeIndexEntry& slot = CurrentSlotEntry();
      slot.Title = e.Title;
      slot.Category = e.Category;
      slot.ServingSize = e.ServingSize;
      LoadRecipe(RecipeStore.CurrentSlot);
    }
  }
  WholeScreen();
  FlushKeys();
  RecipeStore.Saved = true;
  return created;
}

void RenameRecipe() {
  const std::string title = EnterUniqueTitle("            NEW RECIPE TITLE");
  if (!Usable(title)) return;
  // The slot copy is what TitleExists searches; without it the new title could be given to a
  // second recipe.
  CurrentSlotEntry().Title = RecipeStore.CurrentEntry.Title = title;
  RecipeStore.Saved = false;
}

void SwitchCategory() {
  std::string category;
  EnterCategory(category, "               NEW CATEGORY");
  if (!Usable(category)) return;
  RecipeStore.Saved = false;
  CurrentSlotEntry().Category = RecipeStore.CurrentEntry.Category = category;
}

void DeleteRecipe() {
  const std::string& title = RecipeStore.CurrentEntry.Title;
  FlushKeys();
  DialogBox(17, 4, 64, 10, "              DELETE RECIPE ");
  // Centres roughly by title length: 10 letters start at column 6, and 20 or more at column 1.
  const int col = std::max(1, (20 - static_cast<int>(title.size())) / 2 + 1);
  WriteAt(col, 2, color::White, "     Delete " + title + "? Y/N");
  Beep();
  const char answer = AskYesNo();
  // Anything but Y leaves the recipe unchanged.
  if (answer != 'Y' && answer != 'y') return;

  for (IngredientLine& line : RecipeStore.CurrentRecord.Ingredients) line = IngredientLine{};
  for (std::string& line : RecipeStore.CurrentRecord.Instructions) line.clear();
  // With NONAME in both copies the slot counts as free, and NewRecipe can use it again.
  for (RecipeIndexEntry* e : {&RecipeStore.CurrentEntry, &CurrentSlotEntry()}) {
    e->Category = e->Title = NoName;
    e->ServingSize = "0";
  }
  RecipeStore.Saved = false;
}
