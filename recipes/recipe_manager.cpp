/*
 * Runs a visit to the recipe book: it prepares the shared state, then hands the options menu a set
 * of callbacks. Function keys and EDIT RECIPE just set RecipeScreen.State, and ActOnState does the
 * work of that state once no key is waiting, storing the state that follows. The other options run
 * at once and then ask for the panel again through ShowOptions. RecipeStore.Saved guards the
 * recipe in memory: a new recipe, a load and leaving first pass through AskIfUnsaved, and go on
 * unless a wanted save failed.
 */
#include "recipes/recipe_manager.h"

#include <algorithm>
#include <string>

#include "common/program_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "recipes/glossary_file.h"
#include "recipes/glossary_viewer.h"
#include "recipes/ingredients_editor.h"
#include "recipes/instructions_editor.h"
#include "recipes/recipe_changes.h"
#include "recipes/recipe_lists.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_search.h"
#include "recipes/recipe_store.h"
#include "recipes/serving_size.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/help_viewer.h"
#include "screen/key_input.h"
#include "screen/module_repaint.h"
#include "screen/option_bar.h"
#include "screen/options_menu.h"
#include "screen/screen_states.h"
#include "screen/write_at.h"

namespace {

constexpr int SaveItem = 1, NewItem = 2, LoadItem = 3, EditItem = 4, ExitItem = 12;

RecipeRecord& Record() { return RecipeStore.CurrentRecord; }

void RedrawBar() {
  // The inside of the panel that DrawRecipeOptionsPanel paints from 55,4 to 77,17: rows 5 to 16
  // give one row to each of the twelve items.
  con::Window(56, 5, 76, 16);
  OptionBar(RecipeOptions, RecipeScreen.Bar, RecipeOptionCount);
}

// False when the cook asked for a save that failed: the command that asked
// must not go on and throw the changes away.
bool AskIfUnsaved(int bar) { return RecipeStore.Saved || AskSaveChanges(bar); }

// A title given but the rest refused leaves the bar on NEW RECIPE.
void AfterNewRecipe(bool created) {
  if (!created) {
    RecipeScreen.Bar = LoadItem;
  } else if (RecipeStore.CurrentEntry.ServingSize != "0") {
    // The new recipe exists in memory alone, so it counts as unsaved before anything is typed into
    // it.
    RecipeStore.Saved = false;
    ResetIngredientsCursor();
    RecipeScreen.Bar = EditItem;
  }
}

void LoadARecipe() {
  // After N to the save question Saved is still false; FindRecipe then loads the index again, so
  // the lists do not work from the abandoned changes.
  const int found = FindRecipe(RecipeStore.Saved, Colors.MainText);
  // The range test keeps both result codes, 0 and 100, away from LoadRecipe. NothingChosen matches
  // neither branch, so the current recipe and the bar stay as they were.
  if (found >= 1 && found <= RecipeSlots) {
    LoadRecipe(found);
    RecipeScreen.EditTarget = edittarget::Ingredients;
    ResetIngredientsCursor();
    RecipeScreen.Bar = EditItem;
  } else if (found == NothingFound) {
    RepaintModuleScreen('M');
    ShowNoEntriesFound();
  }
}

void ListCategories() {
  RepaintModuleScreen(' ');
  if (PickCategory(ListMode::View) == "NOT FOUND") ShowNoEntriesFound();
}

void ListByTitle() {
  RepaintModuleScreen(' ');
  if (ListTitles(ListMode::View) == NothingFound) ShowNoEntriesFound();
}

// Items 1 to 11 apart from 4; each leaves the screen to be redrawn.
void RunCommandItem(int item) {
  switch (item) {
    case SaveItem:
      SaveRecipe();
      RecipeScreen.Bar = LoadItem;
      break;
    case NewItem:
      if (AskIfUnsaved(item)) AfterNewRecipe(NewRecipe());
      break;
    case LoadItem:
      if (AskIfUnsaved(item)) LoadARecipe();
      break;
    case 5: RenameRecipe(); break;
    case 6: SwitchCategory(); break;
    case 7: ChangeServingSize(); break;
    case 8: ChooseMultiplierAndPrint(); break;
    case 9: ListCategories(); break;
    case 10: ListByTitle(); break;
    case 11: DeleteRecipe(); break;
    default: break;
  }
}

// A key of the menu other than Up, Down and Enter; false when it ends the module.
bool MenuKey(const KeyCode& k) {
  RecipeScreenState& s = RecipeScreen;
  if (k == ExtKey(key::F1) || k == ExtKey(key::Right)) {
    s.State = ScreenState::Help;
  } else if (k == ExtKey(key::F2)) {
    s.State = ScreenState::Switch;
  } else if (k == ExtKey(key::F3) || k == ExtKey(key::Left)) {
    s.State = ScreenState::Glossary;
  } else if (k == PlainKey(key::Esc)) {
    s.Bar = ExitItem;
    // Inverted because the two results mean opposite things: AskIfUnsaved gives true when leaving
    // may go on, while this function gives false to end the module.
    return !AskIfUnsaved(ExitItem);
  }
  return true;
}

ScreenState RunEditor() {
  RecipeScreen.Bar = SaveItem;
  // Set when the editor opens, not when text changes, so a visit to the editor without typing also
  // brings up the save question later.
  RecipeStore.Saved = false;
  if (RecipeScreen.EditTarget == edittarget::Ingredients) return StateAfterIngredients(IngredientsEditor(Record()));
  WholeScreen();
  // Column 21 is where the F2 label starts on the key line, after 8 + 5 + 7 characters. The text
  // is padded to the 26 columns of the label it replaces.
  con::GotoXY(21, 1);
  con::TextColor(Colors.HintText);
  con::TextBackground(color::Black);
  con::Write("EDIT INGREDIENTS LIST     ");
  const ScreenState next = EditInstructions(14, 23, color::Black, Colors.AlertText, Record().Instructions);
  DrawInstructions(Record(), RecipeScreen.EditTarget == edittarget::Instructions);
  return next;
}

// Esc in the help pages or the glossary leads on to the editor. An Escaped from the editor itself
// is not translated, and ActOnState turns it into the options menu.
ScreenState EscapedToEdit(ScreenState next) { return next == ScreenState::Escaped ? ScreenState::Edit : next; }

// The work of the current state, done only while no key waits.
void ActOnState() {
  RecipeScreenState& s = RecipeScreen;
  switch (s.State) {
    case ScreenState::Help:
      s.State = HelpViewer(s.EditTarget);
      DrawRecipeScreen(Record());
      s.State = EscapedToEdit(s.State);
      break;
    case ScreenState::Switch:
      // Planner matches neither branch and is left alone. Going back to the ingredients repaints
      // the instructions to take their highlight off.
      if (s.EditTarget == edittarget::Instructions) {
        s.EditTarget = edittarget::Ingredients;
        DrawInstructions(Record(), false);
      } else if (s.EditTarget == edittarget::Ingredients) {
        s.EditTarget = edittarget::Instructions;
      }
      s.State = ScreenState::Edit;
      break;
    case ScreenState::Glossary: s.State = EscapedToEdit(GlossaryViewer()); break;
    case ScreenState::Escaped: s.State = ScreenState::ShowOptions; break;
    case ScreenState::Edit: s.State = RunEditor(); break;
    case ScreenState::ShowOptions:
      s.State = ScreenState::Menu;
      DrawRecipeOptionsPanel();
      break;
    default:
      // MENU, or a code no part hands back: wait for the cook's next key.
      s.State = ScreenState::Menu;
      kbd::WaitForKey();
      break;
  }
}

bool RedrawsAfterKey(ScreenState st) {
  // These states leave the menu, so the screen is drawn again to cover the options panel before
  // their work starts. Menu and ShowOptions need the panel and are left out.
  return st == ScreenState::Help || st == ScreenState::Switch || st == ScreenState::Glossary || st == ScreenState::Edit;
}

void KeyLoop() {
  // The visit starts on an empty slot, which holds nothing to lose, so the first NEW RECIPE or
  // LOAD asks no question.
  RecipeStore.Saved = true;
  RecipeScreen.EditTarget = edittarget::Ingredients;
  RecipeScreen.State = ScreenState::Menu;
  SetCursorVisible(false);
  FlushKeys();
  OptionsMenuLoop({.bar = RecipeScreen.Bar,
                   .count = RecipeOptionCount,
                   .drawBar = RedrawBar,
                   .choose = RunRecipeOption,
                   .otherKey = MenuKey,
                   .idle = ActOnState,
                   .afterKey = [] {
                     if (RedrawsAfterKey(RecipeScreen.State)) DrawRecipeScreen(Record());
                   }});
}

void StartVisit() {
  SetRecipeColors();
  InstructionsInsert = true;
  // FindRecipe and PrintRecipe test this value: the reload of the index and the "Esc" box belong
  // to the recipe module alone.
  Program.ActiveModule = module::Recipes;
  // From here on RepaintModuleScreen draws the recipe book, which the lists and searches rely on
  // to clear away their boxes.
  RegisterModuleRepaint(module::Recipes, RepaintRecipeBook);
  LoadRecipeIndex();
  ResetGlossary();
  LoadGlossary();
  RecipeScreen.EditTarget = edittarget::Ingredients;
  RecipeScreen.Bar = NewItem;
  RecipeScreen.State = ScreenState::Menu;
  ResetIngredientsCursor();
  OpenFirstEmptySlot();
}

}  // namespace

bool RunRecipeOption(int item) {
  // No drawing here: the new state makes the afterKey step redraw the screen, and ActOnState then
  // opens the editor.
  if (item == EditItem) {
    RecipeScreen.State = ScreenState::Edit;
    return true;
  }
  if (item == ExitItem) return !AskIfUnsaved(ExitItem);
  RunCommandItem(item);
  DrawRecipeScreen(Record());
  RecipeScreen.State = ScreenState::ShowOptions;
  return true;
}

bool AskSaveChanges(int bar) {
  FlushKeys();
  SetCursorVisible(false);
  DialogBox(14, 5, 67, 11, "                    WARNING!!!", Colors.AlertTitle);
  const std::string& title = RecipeStore.CurrentEntry.Title;
  con::TextColor(Colors.AlertText);
  // Centres the title within 20 columns: 4 characters give column 8. A title of 20 or more would
  // give 0 or less, hence the floor of 1.
  con::GotoXY(std::max(1, (20 - static_cast<int>(title.size())) / 2), 2);
  con::Write("    " + title + " not saved, save? Y/N");
  con::WriteChar(7);
  const char answer = AskYesNo();
  // Anything but Y or y goes on without saving. SaveRecipe runs for Y alone, and its result then
  // decides whether the caller may continue.
  const bool goOn = (answer != 'Y' && answer != 'y') || SaveRecipe();
  if (bar != ExitItem || !goOn) {
    DrawRecipeScreen(Record());
    DrawRecipeOptionsPanel();
  }
  return goOn;
}

void RecipeManager() {
  StartVisit();
  KeyLoop();
  ResetGlossary();
  ClearWholeScreen();
  SetCursorVisible(true);
}
