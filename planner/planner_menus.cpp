/*
 * Drives the meal planner from entry to exit: an options menu that saves, redates, edits, clears,
 * lists or prints the plan, and an editing mode for the entries of the current day. RunMealPlanner
 * loads and paints, then OptionsLoop gives OptionsMenuLoop the callbacks for a chosen item, for
 * other keys and for idle time. These share PlannerScreen.State: a command or key sets the next
 * state, and ActOnState carries it out. Planner.PlanSaved steers the bar after some commands and
 * decides whether leaving asks for a save.
 */
#include "planner/planner_menus.h"

#include "common/program_state.h"
#include "planner/date_dialogs.h"
#include "planner/meal_plan.h"
#include "planner/menu_print.h"
#include "planner/plan_saving.h"
#include "planner/planner_screen.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "recipes/recipe_lists.h"
#include "recipes/recipe_search.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/help_viewer.h"
#include "screen/key_input.h"
#include "screen/module_repaint.h"
#include "screen/option_bar.h"
#include "screen/options_menu.h"
#include "screen/write_at.h"

namespace {

constexpr int SaveItem = 1, NewDateItem = 2, EditItem = 3, ClearItem = 4, ListRecipesItem = 5,
              ListCategoriesItem = 6, PrintMenusItem = 7, PrintRecipesItem = 8, ExitItem = 9;

// Gives a reference into the plan itself, so assigning to it changes the plan, and the caller has
// to mark it unsaved. Needs a current day of 1 to 31 and a selected entry of 1 to 12.
MealEntry& Selected() {
  MealPlanRecord& plan = Planner.Plan;
  return plan.Entries[plan.CurrentDay - 1][Planner.SelectedEntry - 1];
}

// --- Editing mode ---

void ChooseRecipe() {
  PaintPlannerScreen(PlannerMode::Choosing);
  const int r = FindRecipe(Planner.PlanSaved, Colors.MainText);
  if (r <= NothingFound) {
    PaintPlannerScreen(PlannerMode::Choosing);
    ShowNoEntriesFound();
  } else if (r <= RecipeSlots) {
    // A new choice starts at multiplier 1, even over an entry that had another. A result above
    // RecipeSlots passes both tests by and leaves the plan alone.
    Planner.PlanSaved = false;
    Selected() = MealEntry{static_cast<int16_t>(r), 1};
  }
}

// Steps the selected entry's multiplier, wrapping within 1..200 as the keys
// do: a step past the top gives 1, one past the bottom gives 200.
void StepMultiplier(int step) {
  MealEntry& e = Selected();
  // An empty entry has nothing to scale and must not mark the plan unsaved.
  if (e.Slot == 0) return;
  Planner.PlanSaved = false;
  // A jump past either end does not carry the remainder over: 195 + 10 gives 1, and 5 - 10 gives
  // 200.
  const int next = e.Multiplier + step;
  e.Multiplier = next > MaxMultiplier ? 1 : (next < 1 ? MaxMultiplier : next);
}

bool IsAltD(const KeyCode& k) { return k == ExtKey(key::AltLetter['D' - 'A']); }

// One editing key; false when editing ends.
bool EditKey(const KeyCode& k) {
  uint8_t& selected = Planner.SelectedEntry;
  if (k == ExtKey(key::Up)) {
    selected = static_cast<uint8_t>(PreviousWrapped(selected, EntriesPerDay));
  } else if (k == ExtKey(key::Down)) {
    selected = static_cast<uint8_t>(NextWrapped(selected, EntriesPerDay));
  } else if (k == PlainKey(key::Enter)) {
    ChooseRecipe();
  } else if (k == PlainKey('+')) {
    StepMultiplier(1);
  } else if (k == PlainKey('-')) {
    StepMultiplier(-1);
  } else if (k == ExtKey(key::PgUp)) {
    StepMultiplier(10);
  } else if (k == ExtKey(key::PgDn)) {
    StepMultiplier(-10);
  } else if (k == ExtKey(key::Del)) {
    Planner.PlanSaved = false;
    Selected() = MealEntry{};
  } else if (IsAltD(k)) {
    // Needs no flag set here: ClearDay marks the plan unsaved itself and moves the selection to
    // entry 1.
    ClearDay(Planner.Plan);
  } else if (k == ExtKey(key::F1)) {
    const ScreenState next = HelpViewer(PlannerScreen.EditTarget);
    // Escaped resumes editing through the repaint below; another result is stored as the screen's
    // state and ends editing.
    if (next != ScreenState::Escaped) {
      PlannerScreen.State = next;
      return false;
    }
  } else if (k == ExtKey(key::F10) || k == PlainKey(key::Esc)) {
    PlannerScreen.State = ScreenState::ShowOptions;
    return false;
  } else {
    return true;  // ignored: no repaint
  }
  PaintPlannerScreen(PlannerMode::Editing);
  return true;
}

// --- Options menu ---

void ListRecipes() {
  PaintPlannerScreen(PlannerMode::Menu);
  if (ListTitles(ListMode::View) == NothingFound) ShowNoEntriesFound();
}

void ListCategories() {
  PaintPlannerScreen(PlannerMode::Menu);
  if (PickCategory(ListMode::View) == "NOT FOUND") ShowNoEntriesFound();
}

// Tests the flag, not what the command just did: with earlier changes still unsaved, the bar moves
// even after a cancelled dialog.
void MoveBarIfUnsaved(int item) {
  if (!Planner.PlanSaved) PlannerScreen.Bar = item;
}

// False when the cook asked for a save that failed: leaving would lose it.
bool MayLeave() { return Planner.PlanSaved || AskSaveMealPlan(); }

void RunCommand(int item) {
  switch (item) {
    case SaveItem:
      // A failed save leaves the bar where it was, so the command can be tried again.
      if (SaveMealPlan()) PlannerScreen.Bar = EditItem;
      break;
    case NewDateItem: {
      MealPlanRecord& plan = Planner.Plan;
      // Passes the plan's own fields, so Enter redates the plan in place and Esc leaves its date
      // as it was.
      NewDateDialog(plan.Year, plan.MonthCode, plan.CurrentDay, PlannerScreen.State);
      MoveBarIfUnsaved(EditItem);
      break;
    }
    case EditItem:
      EditMenuPlan();
      MoveBarIfUnsaved(SaveItem);
      break;
    case ClearItem:
      ClearMealPlan();
      MoveBarIfUnsaved(EditItem);
      break;
    case ListRecipesItem: ListRecipes(); break;
    case ListCategoriesItem: ListCategories(); break;
    case PrintMenusItem: PrintMealPlan(PlanPrintKind::Menus); break;
    case PrintRecipesItem: PrintMealPlan(PlanPrintKind::Recipes); break;
    default: break;
  }
}

// A key of the options menu other than Up, Down and Enter; false when it ends
// the module.
bool MenuKey(const KeyCode& k) {
  PlannerScreenState& s = PlannerScreen;
  if (k == ExtKey(key::F1) || k == ExtKey(key::Left) || k == ExtKey(key::Right)) {
    s.State = ScreenState::Help;
  } else if (k == PlainKey(key::Esc)) {
    // A wanted save that failed keeps the cook in the menu and has the options drawn again.
    if (!MayLeave()) {
      s.State = ScreenState::ShowOptions;
      return true;
    }
    s.Bar = EditItem;
    return false;
  }
  return true;
}

// The work of the current state, done only while no key waits.
void ActOnState() {
  PlannerScreenState& s = PlannerScreen;
  switch (s.State) {
    // What the viewer returns is the next state: Escaped goes on to ShowOptions, which draws the
    // options and settles in Menu.
    case ScreenState::Help: s.State = HelpViewer(s.EditTarget); break;
    case ScreenState::Escaped: s.State = ScreenState::ShowOptions; break;
    case ScreenState::ShowOptions:
      ShowPlannerOptions();
      s.State = ScreenState::Menu;
      break;
    default:
      s.State = ScreenState::Menu;
      // Blocks until a key comes; without it the idle callback would run over and over.
      kbd::WaitForKey();
      break;
  }
}

void OptionsLoop() {
  PlannerScreenState& s = PlannerScreen;
  s.Bar = EditItem;
  // The plan counts as saved on entry, so leaving without a change asks nothing.
  Planner.PlanSaved = true;
  s.EditTarget = edittarget::Planner;
  s.State = ScreenState::Menu;
  PaintPlannerOptions();
  DrawPlannerBar();
  SetCursorVisible(false);
  FlushKeys();
  OptionsMenuLoop({.bar = s.Bar,
                   .count = PlannerOptionCount,
                   .drawBar = DrawPlannerBar,
                   .choose = RunPlannerOption,
                   .otherKey = MenuKey,
                   .idle = ActOnState});
}

}  // namespace

void EditMenuPlan() {
  PaintPlannerScreen(PlannerMode::Editing);
  FlushKeys();
  // The body is empty because EditKey does the work and its result says when to stop.
  while (EditKey(ReadKeyCode())) {
  }
}

// False ends the module, true returns to the menu. The exit item gives true when MayLeave refuses,
// so the unsaved plan stays open.
bool RunPlannerOption(int item) {
  if (item == ExitItem) {
    if (MayLeave()) return false;
    PlannerScreen.State = ScreenState::ShowOptions;
    return true;
  }
  RunCommand(item);
  // Set after the command, since dialogs and editing change the state on the way; the idle step
  // then redraws the options.
  PlannerScreen.State = ScreenState::ShowOptions;
  return true;
}

void RunMealPlanner() {
  Program.ActiveModule = module::Planner;
  RegisterModuleRepaint(module::Planner, RepaintPlanner);
  PlannerScreen.State = ScreenState::Menu;
  Planner.SelectedEntry = 1;
  // Must come before the plan's day is read below, because the index load brings the plan with it
  // once ReadMealPlanWithIndex has set the hook.
  LoadRecipeIndex();
  PaintPlannerScreen(PlannerMode::Menu);
  const int day = Planner.Plan.CurrentDay, last = DaysInMonth(Planner.Plan.MonthCode);
  Planner.RangeStartDay = static_cast<uint8_t>(day);
  // Offers up to a week from the current day: 10 gives 10 to 16, and 28 in a 31-day month gives 28
  // to 31.
  Planner.RangeEndDay = static_cast<uint8_t>(day + 6 < last ? day + 6 : last);
  OptionsLoop();
  WholeScreen();
}
