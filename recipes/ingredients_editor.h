// The ingredients editor: the twenty ingredient lines of the current recipe
// edited in place in the recipe screen's table, one field at a time.
#pragma once
#include <cstdint>

#include "recipes/records.h"
#include "screen/screen_states.h"

// The five fields of an ingredient line, in the order Right steps through them.
namespace ingfield {
constexpr int Quantity = 0, Numerator = 1, Denominator = 2, Unit = 3, Name = 4;
}

// Command codes a field editor returns.
namespace ingcmd {
constexpr uint8_t Left = 0, Right = 1, Up = 2, Down = 3, Help = 4, Switch = 5, Glossary = 6, Options = 8;
constexpr uint8_t Enter = 9, Tab = 11, ShiftTab = 12;
constexpr uint8_t EditField = 16;  // the first command: edit where the cursor is
}  // namespace ingcmd

// Where the editor stands: row 1 to 20, field 0 to 4. Kept between visits to
// the editor; the recipe screen puts it back to row 1, quantity.
struct IngredientsCursorState {
  int Row = 1;
  int Field = ingfield::Quantity;
};
extern IngredientsCursorState IngredientsCursor;

void ResetIngredientsCursor();

// Edits the record's ingredient lines until F1, F2, F3, F10 or Esc and returns
// the command that left: Help, Switch, Glossary or Options (F10 and Esc).
uint8_t IngredientsEditor(RecipeRecord& record);
// The recipe screen's next state after a command that left the editor.
ScreenState StateAfterIngredients(uint8_t command);

// The field editors: each edits one field of ingredient `row` (1..20) and
// returns the command code of the key that ended it.
uint8_t EditQuantity(RecipeRecord& record, int row);
uint8_t EditNumerator(RecipeRecord& record, int row);
uint8_t EditDenominator(RecipeRecord& record, int row);
uint8_t EditUnit(RecipeRecord& record, int row);
uint8_t EditName(RecipeRecord& record, int row);

// Screen position of a field of ingredient `row`: rows 1-10 the left block,
// 11-20 the right block.
int IngredientScreenRow(int row);
int IngredientFieldColumn(int row, int field);
