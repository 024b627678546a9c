// The recipe screen: the fixed layout of one recipe (ingredients table,
// cooking instructions, function-key and status lines) and the options panel.
#pragma once
#include <cstdint>

#include "recipes/records.h"
#include "screen/option_bar.h"
#include "screen/screen_states.h"

// What F2 edits and which help pages F1 shows; the meal planner stores 2.
namespace edittarget {
constexpr int Instructions = 0, Ingredients = 1, Planner = 2;
}

// The recipe book's own colour roles, set from Program.ColorOn on every entry.
struct RecipeColorRoles {
  uint8_t EditFieldBg = 0;    // background of the field being edited
  uint8_t EditFieldText = 0;  // text of the field being edited
  uint8_t StripBg = 0;        // grey edge columns, credit row, text on grey rows
  uint8_t StripText = 0;      // text laid on the grey rows
};
extern RecipeColorRoles RecipeColors;
void ResetRecipeColors();  // every role 0 until SetRecipeColors
void SetRecipeColors();

// The state of the recipe screen during one visit to the recipe book.
struct RecipeScreenState {
  ScreenState State = ScreenState::Menu;
  int Bar = 2;         // highlighted options item, 1..12
  int EditTarget = edittarget::Ingredients;
};
extern RecipeScreenState RecipeScreen;
void ResetRecipeScreen();

// The twelve items of the options panel, each 20 characters.
extern const OptionTable RecipeOptions;
constexpr int RecipeOptionCount = 12;

// Paints the whole screen for the current recipe (status line from
// RecipeStore.CurrentEntry).
void DrawRecipeScreen(const RecipeRecord& record);
// Rows 3 to 12: ingredient i left, i + 10 right; then the heading row 13.
void DrawIngredientTable(const RecipeRecord& record);
// Rows 14 to 23, highlighted (AlertText on black) or normal; then row 13.
void DrawInstructions(const RecipeRecord& record, bool highlighted);
void DrawInstructionsHeading();
void DrawFunctionKeyLine();
void DrawStatusLine();
// Column of "SERVES: " and of "CATEGORY = " on the status line.
int ServesColumn(int titleLength, int categoryLength);
int CategoryColumn(int categoryLength);
void DrawRecipeOptionsPanel();

// The recipe book's routine for RepaintModuleScreen: 'M' adds the panel.
void RepaintRecipeBook(char panel);
