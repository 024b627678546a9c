/*
 * Paints the meal planner's screen from the plan in Planner, the recipe index in RecipeStore and
 * the bar position in PlannerScreen. PaintPlannerScreen draws the key line, then the day view,
 * then the grey edges around it; ShowPlannerOptions adds the options panel and its bar on top. The
 * day view's columns and rows are absolute, so its painters need the whole screen as the console
 * window. DrawPlannerBar leaves the panel's smaller window active, and a painter that follows must
 * widen it first.
 */
#include "planner/planner_screen.h"

#include <string>
#include <string_view>

#include "platform/console.h"
#include "recipes/recipe_store.h"
#include "recipes/scaling.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/options_menu.h"
#include "screen/printer_channel.h"
#include "screen/write_at.h"

PlannerScreenState PlannerScreen;

// The fresh state puts the bar on option 3, EDIT MENU PLAN in PlannerOptions.
void ResetPlannerScreen() { PlannerScreen = PlannerScreenState{}; }

// Position is the option's number, counted from 1 as in PlannerScreen.Bar. Each text is 16 columns
// wide, one less than the 17-column window set in DrawPlannerBar.
const OptionTable PlannerOptions = {
    "  SAVE CHANGES  ", "    NEW  DATE   ", " EDIT MENU PLAN ", " CLEAR  ENTRIES ", "  LIST  RECIPES ",
    " LIST CATEGORIES", "   PRINT MENUS  ", "  PRINT RECIPES ", "  EXIT TO  MAIN ",
};

namespace {

constexpr int ViewLeft = 3, ViewRight = 78;
constexpr std::string_view CreditText =
    "  Calvorna Kitchen meal planner  -  F1 for the keys of the screen you are on";

// The three meals: band row, band text, first entry.
struct MealBand {
  int row;
  std::string_view text;
};
constexpr MealBand Bands[3] = {{3, "                                  BREAKFAST "},
                               {10, "                                    LUNCH "},
                               {17, "                                    DINNER"}};

// The clamp matters to RightAligned: "1000" in width 3 asks for -1 blanks, which as a size_t would
// be an enormous length. Text that is too long therefore comes out whole, not cut.
std::string Blanks(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), ' '); }

// Fills the day view's row from the cursor to column 78 in `bg`.
void FillToViewEnd(uint8_t bg) {
  // WhereX counts from the window's left edge while ViewRight is a screen column, so the two agree
  // only in a window that starts at column 1.
  const int from = con::WhereX();
  if (from <= ViewRight) Put(color::Black, bg, Blanks(ViewRight - from + 1));
}

std::string RightAligned(const std::string& text, int width) {
  return Blanks(width - static_cast<int>(text.size())) + text;
}

void PaintKeyLine(PlannerMode mode) {
  const bool menu = mode == PlannerMode::Menu;
  con::GotoXY(1, 1);
  Put(Colors.MainText, color::Black, "   F1 = ");
  Put(Colors.HintText, color::Black, "HELP       ");
  if (menu) {
    // The 31 blanks equal the ENTER text of the other modes (9 + 22), so F10 starts at column 51
    // either way, where PaintPlannerOptions repaints it.
    Put(Colors.MainText, color::Black, Blanks(31));
  } else {
    Put(Colors.MainText, color::Black, " ENTER = ");
    Put(mode == PlannerMode::Editing ? Colors.HintText : Colors.MainText, color::Black, "SELECT A RECIPE       ");
  }
  Put(Colors.MainText, color::Black, " F10 = ");
  Put(menu ? Colors.MainText : Colors.HintText, color::Black, "MEAL PLANNER OPTIONS");
  con::ClrEol();
}

void PaintEdges() {
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  ClearArea(1, 2, 2, 23);
  ClearArea(79, 2, 80, 23);
  ClearArea(1, 24, 80, 24);
  WholeScreen();
  con::GotoXY(1, 25);
  Put(color::Black, color::LightGrey, CreditText);
  // The credit is 76 columns wide. ClrEol colours the last four without moving the cursor; writing
  // blanks up to column 80 of row 25 would scroll the screen.
  con::ClrEol();
}

void PaintColumnHeads(int row) {
  con::GotoXY(ViewLeft, row);
  Put(Colors.PromptText, color::Black, Blanks(13) + "   RECIPE TITLE " + Blanks(23) + " NUMBER OF SERVINGS ");
  FillToViewEnd(color::Black);
}

void PaintDateLine(int row) {
  const MealPlanRecord& plan = Planner.Plan;
  con::GotoXY(ViewLeft, row);
  Put(Colors.MainText, color::Black,
      Blanks(30) + MonthName(plan.MonthCode) + " " + IntToText(plan.CurrentDay) + ", " + IntToText(plan.Year));
  FillToViewEnd(color::Black);
}

// The serving size, multiplier and total after a planned recipe's title.
void PaintFigures(const RecipeIndexEntry& recipe, int multiplier, bool lit) {
  std::string serves = recipe.ServingSize.substr(0, 2);
  if (serves.size() < 2) serves = RightAligned(serves, 2);
  const int total = DecimalValue(recipe.ServingSize) * multiplier;
  Put(Colors.DataText, Colors.ScreenBg, Blanks(10) + serves);
  Put(color::White, Colors.ScreenBg, "  X  ");
  Put(Colors.DataText, Colors.ScreenBg, RightAligned(IntToText(multiplier), 3));
  Put(color::White, Colors.ScreenBg, "  = ");
  const std::string totalText = " " + RightAligned(IntToText(total), 5) + " ";
  if (lit) {
    Put(color::Black, color::White, totalText);
  } else {
    Put(Colors.DataText, Colors.ScreenBg, totalText);
  }
  Put(Colors.DataText, Colors.ScreenBg, " ");
}

// The day shown; a date that was never repaired still indexes within the plan.
int ShownDay() {
  // The result is subtracted by one to index Entries, so it must stay within 1..PlanDays: a stored
  // day of 0 shows day 1.
  const int day = Planner.Plan.CurrentDay;
  return day < 1 ? 1 : (day > PlanDays ? PlanDays : day);
}

void PaintEntry(int entry, bool lit) {
  const MealEntry& e = Planner.Plan.Entries[ShownDay() - 1][entry - 1];
  con::GotoXY(ViewLeft, EntryRow(entry));
  Put(color::Black, color::Black, "  ");
  // Entries run 1..12 through the day but are numbered 1..4 within a meal, so entry 6 reads
  // SELECTION2.
  Put(Colors.PromptText, Colors.ScreenBg, "  SELECTION" + IntToText((entry - 1) % 4 + 1) + "  ");
  const uint8_t fieldFg = lit ? color::Black : Colors.DataText, fieldBg = lit ? color::White : Colors.ScreenBg;
  // Slots count from 1, and any value outside 1..RecipeSlots is shown as no entry, which also
  // keeps the index lookup in range.
  const bool planned = e.Slot >= 1 && e.Slot <= RecipeSlots;
  const RecipeIndexEntry* recipe = planned ? &RecipeStore.Index.Slots[e.Slot - 1] : nullptr;
  if (!recipe) {
    Put(fieldFg, fieldBg, "NO ENTRY SELECTED         ");
    Put(color::Black, Colors.ScreenBg, Blanks(32));
  } else if (recipe->Title == "NONAME") {
    Put(fieldFg, fieldBg, "RECIPE HAS BEEN DELETED   ");
    Put(color::Black, Colors.ScreenBg, Blanks(32));
  } else {
    const std::string title = recipe->Title.substr(0, 26);
    Put(fieldFg, fieldBg, title + Blanks(26 - static_cast<int>(title.size())));
    PaintFigures(*recipe, e.Multiplier, lit);
  }
  FillToViewEnd(color::Black);
}

void PaintDayView(PlannerMode mode) {
  con::GotoXY(ViewLeft, 2);
  FillToViewEnd(color::LightGrey);
  for (int meal = 0; meal < 3; ++meal) {
    const int band = Bands[meal].row;
    con::GotoXY(ViewLeft, band);
    Put(color::Black, color::LightGrey, Bands[meal].text);
    FillToViewEnd(color::LightGrey);
    PaintColumnHeads(band + 1);
    for (int n = 1; n <= 4; ++n) {
      const int entry = meal * 4 + n;
      PaintEntry(entry, mode != PlannerMode::Menu && entry == Planner.SelectedEntry);
    }
    PaintDateLine(band + 6);
  }
}

}  // namespace

// Each meal takes seven rows: band, column heads, four entries, date line. Entry 6 is the second
// of lunch, whose band is on row 10, so it lands on row 13.
int EntryRow(int entry) { return Bands[(entry - 1) / 4].row + 1 + (entry - 1) % 4 + 1; }

void PaintPlannerScreen(PlannerMode mode) {
  SetCursorVisible(false);
  WholeScreen();
  PaintKeyLine(mode);
  PaintDayView(mode);
  PaintEdges();
}

void PaintPlannerOptions() {
  WholeScreen();
  con::GotoXY(51, 1);
  Put(Colors.MainText, color::Black, " F10 = ");
  Put(Colors.MainText, color::Black, "MEAL PLANNER OPTIONS");
  con::ClrEol();
  PaintOptionsPanel(58, 4, 76, 14, "  \"Esc\" for MAIN");
}

void DrawPlannerBar() {
  // Nine rows, one for each option, just inside the panel's frame.
  con::Window(59, 5, 75, 13);
  OptionBar(PlannerOptions, PlannerScreen.Bar, PlannerOptionCount);
}

void ShowPlannerOptions() {
  PaintPlannerScreen(PlannerMode::Menu);
  con::GotoXY(58, 1);
  Put(Colors.MainText, color::Black, "MEAL PLANNER OPTIONS");
  PaintPlannerOptions();
  DrawPlannerBar();
}

void RepaintPlanner(char /*panel*/) { PaintPlannerScreen(PlannerMode::Choosing); }
