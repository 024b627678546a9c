/*
 * Paints the recipe screen from its fixed coordinates and holds the colours and state that the
 * recipe module shares. DrawRecipeScreen builds the picture in order from heading row to status
 * line; the smaller routines repaint one part after a change. The ingredients and instructions
 * come from the record passed in, but highlights and key labels come from RecipeScreen and the
 * status line from RecipeStore.CurrentEntry, so those must be current before a redraw.
 * SetRecipeColors has to run first, or the grey strips are drawn with colour 0.
 */
#include "recipes/recipe_screen.h"

#include <string>
#include <string_view>

#include "common/program_state.h"
#include "platform/console.h"
#include "recipes/recipe_store.h"
#include "recipes/units.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/options_menu.h"
#include "screen/screen_states.h"
#include "screen/write_at.h"

RecipeColorRoles RecipeColors;
RecipeScreenState RecipeScreen;

void ResetRecipeColors() { RecipeColors = RecipeColorRoles{}; }

// The place in this table, counted from 1, is the item number RunRecipeOption acts on, so a change
// of order here needs the same change there.
const OptionTable RecipeOptions = {
    "    SAVE CHANGES    ", "     NEW RECIPE     ", "    LOAD A RECIPE   ", "     EDIT RECIPE    ",
    "    RENAME RECIPE   ", "  SWITCH CATEGORIES ", " CHANGE SERVING SIZE", "     PRINT RECIPE   ",
    "   LIST CATEGORIES  ", "    LIST BY TITLE   ", "   DELETE A RECIPE  ", "     EXIT TO MAIN   ",
};

namespace {

constexpr std::string_view CreditText = "  Calvorna Kitchen recipe book  -  F1 for the keys of the screen you are on";

void Cell(std::string_view text) { Put(Colors.MainText, Colors.ScreenBg, text); }
void Separator() { Put(color::Black, color::LightGrey, " "); }

// One ingredient block of 38 area columns starting at area column x.
void DrawIngredient(const IngredientLine& line, int x, int row) {
  std::string quantity = line.Quantity.substr(0, 3);
  con::GotoXY(x, row);
  // Blanks first, so a shorter number leaves no old digits. The quantity is then set against the
  // right edge: "12" starts at x + 1.
  Cell("   ");
  con::GotoXY(x + 3 - static_cast<int>(quantity.size()), row);
  Cell(quantity);
  Separator();
  Cell(std::string{line.Numerator, '/', line.Denominator});
  Separator();
  Cell(UnitAbbreviation(line.Unit));
  Separator();
  if (line.Name.empty()) {
    Cell("            --            ");
  } else {
    Cell(std::string(26, ' '));
    // The name starts after 3 + 1 + 3 + 1 + 3 + 1 columns and may take 26, which makes up the
    // block of 38.
    con::GotoXY(x + 12, row);
    Cell(line.Name.substr(0, 26));
  }
}

void DrawHeadings() {
  WholeScreen();
  con::GotoXY(2, 2);
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  // The first four texts must fill 40 columns, 38 for the left block and 2 for the separators, so
  // that the second QTY stands over the right block.
  for (std::string_view h : {"QTY ", "P/Q ", "UNT ", "       INGREDIENT           ", "QTY ", "P/Q ", "UNT ",
                             "       INGREDIENT       "})
    con::Write(h);
  con::ClrEol();
}

void DrawEdgesAndCredit() {
  con::TextColor(color::Black);
  con::TextBackground(RecipeColors.StripBg);
  ClearArea(1, 2, 1, 24);
  ClearArea(ScreenCols, 2, ScreenCols, 24);
  WholeScreen();
  con::GotoXY(2, 24);
  con::Write(CreditText);
  con::ClrEol();
}

}  // namespace

void SetRecipeColors() {
  // Without colour both pairs fall back to black on light grey, so edited fields still stand out
  // from the screen.
  const bool c = Program.ColorOn;
  RecipeColors.EditFieldBg = c ? color::Black : color::LightGrey;
  RecipeColors.EditFieldText = c ? color::LightRed : color::Black;
  RecipeColors.StripBg = color::LightGrey;
  RecipeColors.StripText = c ? color::Red : color::Black;
}

void ResetRecipeScreen() { RecipeScreen = RecipeScreenState{}; }

void DrawRecipeScreen(const RecipeRecord& record) {
  DrawHeadings();
  DrawIngredientTable(record);
  DrawInstructions(record, RecipeScreen.EditTarget == edittarget::Instructions);
  DrawFunctionKeyLine();
  DrawEdgesAndCredit();
  DrawStatusLine();
}

void DrawIngredientTable(const RecipeRecord& record) {
  // One row more than the table needs. The right block ends in the window's last column, 41 + 37 =
  // 78, so a cursor that wraps after the tenth row has somewhere to go; the heading is painted
  // over that row afterwards.
  con::Window(2, 3, 79, 13);
  for (int i = 1; i <= 10; ++i) {
    DrawIngredient(record.Ingredients[i - 1], 1, i);
    con::GotoXY(39, i);
    Separator();
    Separator();
    // The right half holds the second ten: row 1 shows array elements 0 and 10, row 10 elements 9
    // and 19.
    DrawIngredient(record.Ingredients[i + 9], 41, i);
  }
  DrawInstructionsHeading();
}

void DrawInstructionsHeading() {
  WholeScreen();
  con::GotoXY(1, 13);
  Put(color::Black, color::LightGrey, "                              COOKING INSTRUCTIONS");
  con::ClrEol();
}

void DrawInstructions(const RecipeRecord& record, bool highlighted) {
  con::Window(2, 14, 79, 23);
  con::TextColor(highlighted ? Colors.AlertText : Colors.MainText);
  con::TextBackground(highlighted ? color::Black : Colors.ScreenBg);
  for (int i = 1; i <= InstructionLines; ++i) {
    con::GotoXY(1, i);
    // One column less than the window's 78, so the cursor stays on the row and ClrEol wipes the
    // rest of that same row.
    con::Write(std::string_view(record.Instructions[i - 1]).substr(0, 77));
    con::ClrEol();
  }
  DrawInstructionsHeading();
}

void DrawFunctionKeyLine() {
  WholeScreen();
  con::GotoXY(1, 1);
  const bool inMenu = RecipeScreen.State == ScreenState::Menu || RecipeScreen.State == ScreenState::ShowOptions;
  Put(Colors.MainText, color::Black, "   F1 = ");
  Put(Colors.HintText, color::Black, "HELP ");
  Put(Colors.MainText, color::Black, "  F2 = ");
  // The label names the target F2 would switch to, not the current one. Both texts are 26
  // characters, so what follows does not move.
  Put(Colors.HintText, color::Black,
      RecipeScreen.EditTarget == edittarget::Ingredients ? "EDIT COOKING INSTRUCTIONS " : "EDIT INGREDIENTS LIST     ");
  Put(Colors.MainText, color::Black, "  F3 = ");
  Put(Colors.HintText, color::Black, "GLOSSARY ");
  Put(Colors.MainText, color::Black, "  F10 = ");
  Put(inMenu ? Colors.MainText : Colors.HintText, color::Black, "OPTIONS ");
  con::ClrEol();
}

int ServesColumn(int titleLength, int categoryLength) {
  // Centres the ten columns of "SERVES: nn" between title and category. With a title of 10 and a
  // category of 8, the title ends in column 26 and the category label starts in 61; 10 + 11 + 36 /
  // 2 = 39 leaves 12 free columns on each side.
  return titleLength + 11 + (54 - categoryLength - titleLength) / 2;
}

// The label has 11 characters, so label and category end in column 79 whatever the length: 8
// characters start at 61.
int CategoryColumn(int categoryLength) { return 69 - categoryLength; }

void DrawStatusLine() {
  const RecipeIndexEntry& e = RecipeStore.CurrentEntry;
  // The cut to 20 keeps the three parts apart: at full length the title ends in 36, the servings
  // take 38 to 47 and the category label starts in 49.
  const std::string title = e.Title.substr(0, 20), category = e.Category.substr(0, 20);
  const int t = static_cast<int>(title.size()), c = static_cast<int>(category.size());
  WholeScreen();
  con::GotoXY(1, 25);
  Put(Colors.HintText, color::Black, " RECIPE TITLE = ");
  Put(Colors.MainText, color::Black, title);
  // Wipes the rest of the old line, so it has to come before the servings and the category are
  // written.
  con::ClrEol();
  con::GotoXY(ServesColumn(t, c), 25);
  Put(Colors.HintText, color::Black, "SERVES: ");
  Put(Colors.MainText, color::Black, e.ServingSize.substr(0, 2));
  con::GotoXY(CategoryColumn(c), 25);
  Put(Colors.HintText, color::Black, "CATEGORY = ");
  Put(Colors.MainText, color::Black, category);
  con::ClrEol();
}

void DrawRecipeOptionsPanel() {
  con::Window(70, 1, 80, 1);
  // Screen column 71, exactly over the OPTIONS label, which follows 70 characters on the key line.
  // Repainting it in MainText shows the menu as open.
  con::GotoXY(2, 1);
  Put(Colors.MainText, color::Black, "OPTIONS");
  PaintOptionsPanel(55, 4, 77, 17, "     \"Esc\" for MAIN");
  OptionBar(RecipeOptions, RecipeScreen.Bar, RecipeOptionCount);
}

void RepaintRecipeBook(char panel) {
  DrawRecipeScreen(RecipeStore.CurrentRecord);
  if (panel == 'M') DrawRecipeOptionsPanel();
}
