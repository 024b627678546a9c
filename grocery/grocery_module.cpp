/*
 * Runs the grocery module from its option menu. RunGroceryList prepares the recipe index, the
 * screen and the default day range, then stays in OptionsLoop, which hands each chosen option to
 * RunOption until Leave agrees to go. The options work on the one list in Grocery, and
 * GroceryModule.Bar holds both the option lit on screen and the number that is run. An option that
 * returns to the menu repaints it first, and an unprinted list is given up only after a question.
 */
#include "grocery/grocery_module.h"

#include <algorithm>

#include "common/program_state.h"
#include "grocery/grocery_edit.h"
#include "grocery/grocery_generate.h"
#include "grocery/grocery_list.h"
#include "grocery/grocery_print.h"
#include "planner/meal_plan.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/help_viewer.h"
#include "screen/key_hints.h"
#include "screen/key_input.h"
#include "screen/message_box.h"
#include "screen/module_repaint.h"
#include "screen/options_menu.h"
#include "screen/title_plate.h"
#include "screen/write_at.h"

GroceryModuleState GroceryModule;

void ResetGroceryModule() { GroceryModule = GroceryModuleState{}; }

const OptionTable GroceryOptions = {" CREATE NEW LIST", "  MODIFY ITEMS  ", "  ADD NEW ITEM  ", "   PRINT LIST   ",
                                    "  EXIT TO MAIN "};

namespace {

// These numbers are the positions of the texts in GroceryOptions, counted from 1; Bar is passed to
// RunOption unchanged, so both orders must agree.
constexpr int CreateOption = 1, ModifyOption = 2, AddOption = 3, PrintOption = 4, ExitOption = 5;
constexpr const char* CreditText = "  Calvorna Kitchen grocery list  -  F1 for the keys, Esc back to the main menu";

void GreyRow(int row, const char* text) {
  WholeScreen();
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  ClearArea(1, row, 80, row);
  con::Write(text);
}

void PaintGroceryOptionsPanel() {
  PaintOptionsPanel(54, 5, 72, 11, "  \"Esc\" for MAIN");
  OptionBar(GroceryOptions, GroceryModule.Bar, GroceryOptionCount);
}

void Repaint() {
  PaintGroceryScreen();
  PaintGroceryOptions();
}

// The frame every message box of the module shares; the text goes to
// column 2 of rows 2 and 4 of its interior.
// The module's message boxes all stand on rows 14 to 22.
MessageBoxSpec GroceryBox(uint8_t titleColor, int left, int right, std::string_view title, uint8_t textColor,
                          std::string message, std::string_view prompt) {
  return {.left = left, .top = 14, .right = right, .bottom = 22, .title = title, .titleColor = titleColor,
          .message = std::move(message), .messageColor = textColor, .prompt = prompt};
}

// Asks first when an unprinted list would be lost; true when the list may go.
bool MayDropList() {
  // No question is asked when there is no list or it has been printed to the end since its last
  // change.
  if (!Grocery.GroceryListExists || Grocery.GroceryListPrinted) return true;
  return AskEraseList();
}

void CreateNewList() {
  if (MayDropList()) CreateGroceryList(Grocery);
  PaintGroceryScreen();
  // Moves the bar on to MODIFY before the options are painted, as painting shows the bar where it
  // stands. This also happens when the cook kept the old list.
  if (Grocery.GroceryListExists) GroceryModule.Bar = ModifyOption;
  PaintGroceryOptions();
}

}  // namespace

PickListSpec GroceryEditWindow(int count) {
  PickListSpec list;
  list.normText = Colors.MainText;
  list.normBg = color::Black;
  list.hiText = Colors.SelectText;
  list.hiBg = Colors.SelectBg;
  list.left = 5;
  list.top = 5;
  list.right = 51;
  list.bottom = 21;
  // Fits, since GroceryMaxItems is 3560, well under the 32767 of int16_t.
  list.count = static_cast<int16_t>(count);
  return list;
}

namespace {

void ModifyItems() {
  if (Grocery.GroceryListExists) {
    EditGroceryItems(Grocery, GroceryEditWindow(ItemCount(Grocery)));
  } else {
    NoItemsBox(NoItemsFor::Modifying);
  }
  Repaint();
}

void AddNewItem() {
  // Checked before the form opens, because AddIngredients would drop the new line silently on a
  // full list.
  if (ItemCount(Grocery) < Grocery.Capacity)
    NewGroceryItemDialog(Grocery);
  else
    ListFullBox();
  Repaint();
}

void PrintList() {
  if (Grocery.GroceryListExists) {
    PaintGroceryScreen();
    PrintGroceryList(Grocery);
  } else {
    NoItemsBox(NoItemsFor::Printing);
  }
  Repaint();
}

// Leaving keeps the module when the cook refuses to lose an unprinted list.
bool Leave() {
  if (!MayDropList()) {
    // The question was drawn over the menu, so staying needs a repaint; OptionsLoop does none
    // after a refusal.
    Repaint();
    return false;
  }
  ClearList(Grocery);
  return true;
}

// The action of the chosen option; true when the module is left.
bool RunOption(int option) {
  switch (option) {
    case CreateOption:
      CreateNewList();
      return false;
    case ModifyOption:
      ModifyItems();
      return false;
    case AddOption:
      AddNewItem();
      return false;
    case PrintOption:
      PrintList();
      return false;
    case ExitOption:
      return Leave();
    default:
      return false;
  }
}

void OptionsLoop() {
  ResetGroceryList(Grocery);
  SetCursorVisible(false);
  FlushKeys();
  for (;;) {
    const InputEvent e = ReadInput();
    const KeyCode k = e.key;
    // Left and Right open the help as F1 does; they are tested before OptionBarInput, so they
    // never reach the option bar.
    if (k == ExtKey(key::F1) || k == ExtKey(key::Left) || k == ExtKey(key::Right)) {
      GroceryHelpViewer();
      Repaint();
      continue;
    }
    switch (OptionBarInput(GroceryOptions, GroceryModule.Bar, GroceryOptionCount, e)) {
      case BarKey::Chosen:
        if (RunOption(GroceryModule.Bar)) return;
        break;
      case BarKey::Escaped:
        if (Leave()) return;
        break;
      default:
        break;
    }
  }
}

}  // namespace

void PaintGroceryScreen() {
  WholeScreen();
  con::TextBackground(color::Black);
  KeyHintRow(6, 1, {"F1 = ", "HELP  ", "                                 F10 = GROCERY LIST OPTIONS"});
  GreyRow(2, "                    CALVORNA KITCHEN GROCERY LIST GENERATOR");
  GreyRow(24, CreditText);
  // The side columns take the light grey that GreyRow left set, so they have to come after it and
  // before the background changes to ScreenBg.
  ClearArea(1, 2, 1, 24);
  ClearArea(80, 2, 80, 24);
  con::TextBackground(Colors.ScreenBg);
  ClearArea(2, 3, 79, 23);
}

void PaintGroceryOptions() {
  DrawTitlePlate(15);
  WholeScreen();
  con::TextBackground(color::Black);
  con::GotoXY(49, 1);
  Put(Colors.MainText, " F10 = GROCERY LIST OPTIONS");
  // The 27 characters from column 49 end at 75, so this blanks 76 to 78.
  ClearArea(con::WhereX(), 1, 78, 1);
  PaintGroceryOptionsPanel();
}

void RepaintGroceryList(char panel) {
  PaintGroceryScreen();
  // Only 'M' brings the options back as well; any other value paints the bare screen.
  if (panel == 'M') PaintGroceryOptions();
}

bool AskEraseList() {
  ShowMessageBox(GroceryBox(color::Red, 12, 68, "                      WARNING!!  ", Colors.AlertText,
                            " This will erase the current list, CONTINUE? Y/N ", "             Press key when ready..."));
  const char answer = AskYesNo();
  // Any answer but Y, in either case, counts as no, so the list is kept.
  return answer == 'Y' || answer == 'y';
}

void NoItemsBox(NoItemsFor what) {
  MessageBoxAndWait(GroceryBox(color::Red, 17, 63, "              NO ITEMS FOUND", Colors.AlertText,
                               what == NoItemsFor::Printing ? " Create a GROCERY LIST before printing."
                                                            : "Create a GROCERY LIST before modifying.",
                               "      Press any key when ready..."));
}

void ListFullBox() {
  MessageBoxAndWait(GroceryBox(color::Black, 17, 63, "            GROCERY LIST FULL", color::White,
                               " Sorry, there is no room for new items.", "      Press any key when ready..."));
}

void RunGroceryList() {
  GroceryModule.Bar = 1;
  // Needed before a list can be created, as CreateGroceryList takes the disks and recipes from
  // RecipeStore.Index.
  LoadRecipeIndex();
  RegisterModuleRepaint(module::Grocery, RepaintGroceryList);
  WholeScreen();
  con::TextBackground(color::Black);
  // PaintGroceryScreen clears neither row 1 nor row 25, so both are blanked once here.
  ClearArea(1, 1, 80, 1);
  ClearArea(1, 25, 80, 25);
  Repaint();
  const MealPlanRecord& plan = Planner.Plan;
  Planner.RangeStartDay = static_cast<uint8_t>(plan.CurrentDay);
  // Two weeks from the current day, cut at the end of the month: day 5 gives 18, day 25 of a
  // 30-day month gives min(38, 30) = 30.
  Planner.RangeEndDay = static_cast<uint8_t>(std::min(plan.CurrentDay + 13, DaysInMonth(plan.MonthCode)));
  Program.ActiveModule = module::Grocery;
  OptionsLoop();
  WholeScreen();
  con::TextBackground(color::Black);
  ClearArea(3, 2, 77, 2);
  WholeScreen();
}
