/*
 * Edits the ingredient table in place, one field at a time. Each field editor runs its own key
 * loop and returns the command code of the key that ended it; the main loop either leaves on that
 * code or lets Move turn it into a new row and field, then starts the next field editor. The
 * position is shared through IngredientsCursor. Changes go into the record while the keys are
 * typed, so there is no cancel: Esc keeps them just as F10 does.
 */
#include "recipes/ingredients_editor.h"

#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "recipes/recipe_screen.h"
#include "recipes/units.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/write_at.h"

IngredientsCursorState IngredientsCursor;

namespace {

constexpr int FieldCount = 5;
constexpr int NameWidth = 26;
constexpr int HintRow = 13;

// Exit keys shared by every field, with their command codes.
std::optional<uint8_t> ExitCommand(KeyCode k) {
  // A nonzero ch marks a plain key; the scan code is consulted only when ch is zero, so a typed
  // character is never taken for a function key.
  if (k.ch != 0) {
    switch (k.ch) {
      case key::Esc: return ingcmd::Options;
      case key::Enter: return ingcmd::Enter;
      case key::Tab: return ingcmd::Tab;
      default: return std::nullopt;
    }
  }
  switch (k.scan) {
    case key::Left: return ingcmd::Left;
    case key::Right: return ingcmd::Right;
    case key::Up: return ingcmd::Up;
    case key::Down: return ingcmd::Down;
    case key::F1: return ingcmd::Help;
    case key::F2: return ingcmd::Switch;
    case key::F3: return ingcmd::Glossary;
    case key::F10: return ingcmd::Options;
    case key::ShiftTab: return ingcmd::ShiftTab;
    default: return std::nullopt;
  }
}

void EditColors() {
  con::TextColor(RecipeColors.EditFieldText);
  con::TextBackground(RecipeColors.EditFieldBg);
}

void NormalColors() {
  con::TextColor(Colors.MainText);
  con::TextBackground(Colors.ScreenBg);
}

// Rows count from 1 and are not checked here; IngredientsEditor brings the cursor row into range
// before the first edit.
IngredientLine& LineOf(RecipeRecord& record, int row) { return record.Ingredients[row - 1]; }

// A unit number outside 1..UnitCount becomes the last unit, so the name and abbreviation lookups
// get a valid number.
int ValidUnit(int unit) { return unit >= 1 && unit <= UnitCount ? unit : UnitCount; }

// The unit editor borrows this row for the full unit name, so the strip is cleared and the
// instructions heading drawn again afterwards.
void RestoreHeadingRow() {
  con::TextBackground(RecipeColors.StripBg);
  ClearArea(1, HintRow, ScreenCols, HintRow);
  WholeScreen();
  DrawInstructionsHeading();
}

// Numerator and denominator: one character chosen from [low, '9'].
uint8_t EditFractionChar(char& value, int col, int row, char low) {
  // A valid character replaces the value at once and the field stays active; other keys just
  // redraw it. On exit the character is written again in normal colors to remove the highlight.
  for (;;) {
    EditColors();
    WriteAt(col, row, std::string(1, value));
    con::GotoXY(col, row);
    const KeyCode k = ReadKeyCode();
    if (auto code = ExitCommand(k)) {
      NormalColors();
      WriteAt(col, row, std::string(1, value));
      return *code;
    }
    if (k.ch >= low && k.ch <= '9') value = static_cast<char>(k.ch);
  }
}

void ShowUnit(int unit, int col, int row, int hintCol) {
  EditColors();
  WriteAt(col, row, UnitAbbreviation(unit));
  con::TextColor(RecipeColors.StripText);
  con::TextBackground(RecipeColors.StripBg);
  WriteAt(hintCol, HintRow, UnitName(unit));
}

int NextUnit(int unit, int step) {
  // One correction each way is enough while the step is smaller than UnitCount: unit 1 with step
  // -1 gives 0, which becomes UnitCount.
  int u = unit + step;
  if (u > UnitCount) u -= UnitCount;
  if (u < 1) u += UnitCount;
  return u;
}

void ShowName(const std::string& name, int col, int row) {
  // Blanking the full width first removes the tail of a longer name drawn before.
  WriteAt(col, row, std::string(NameWidth, ' '));
  WriteAt(col, row, name);
}

char Capital(uint8_t c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

// --- The field-to-field moves ---

int Wrap(int value, int low, int high) {
  // Jumps to the opposite end rather than carrying the excess over, which suits the single steps
  // Move makes.
  if (value > high) return low;
  if (value < low) return high;
  return value;
}

void Move(uint8_t command) {
  IngredientsCursorState& c = IngredientsCursor;
  switch (command) {
    case ingcmd::Right: c.Field = (c.Field + 1) % FieldCount; break;
    // Adding FieldCount - 1 steps back without going negative: field 0 gives 4 % 5 = 4.
    case ingcmd::Left: c.Field = (c.Field + FieldCount - 1) % FieldCount; break;
    case ingcmd::Enter:
      // Must run before the field changes, since it tests the field being left. Enter on the name
      // of row 20 goes to the quantity of row 1, while Right would stay on row 20.
      if (c.Field == ingfield::Name) c.Row = Wrap(c.Row + 1, 1, IngredientLines);
      c.Field = (c.Field + 1) % FieldCount;
      break;
    case ingcmd::Up: c.Row = Wrap(c.Row - 1, 1, IngredientLines); break;
    case ingcmd::Down: c.Row = Wrap(c.Row + 1, 1, IngredientLines); break;
    case ingcmd::Tab:
    // Both keys jump to the same line of the other block: row 3 goes to 13, and 13 back to 3.
    case ingcmd::ShiftTab: c.Row = c.Row <= 10 ? c.Row + 10 : c.Row - 10; break;
    default: break;
  }
}

uint8_t EditField(RecipeRecord& record) {
  const int row = IngredientsCursor.Row;
  switch (IngredientsCursor.Field) {
    case ingfield::Quantity: return EditQuantity(record, row);
    case ingfield::Numerator: return EditNumerator(record, row);
    case ingfield::Denominator: return EditDenominator(record, row);
    case ingfield::Unit: {
      // The unit is picked by stepping, not typed, so the cursor is hidden for it and shown again
      // for the next field.
      SetCursorVisible(false);
      const uint8_t code = EditUnit(record, row);
      SetCursorVisible(true);
      return code;
    }
    default: return EditName(record, row);
  }
}

bool LeavesEditor(uint8_t command) {
  return command == ingcmd::Help || command == ingcmd::Switch || command == ingcmd::Glossary ||
         command == ingcmd::Options;
}

}  // namespace

void ResetIngredientsCursor() { IngredientsCursor = IngredientsCursorState{}; }

// Both blocks start on screen row 3: ingredient 10 is on row 12 and ingredient 11 is back on row
// 3.
int IngredientScreenRow(int row) { return row <= 10 ? row + 2 : row - 8; }

int IngredientFieldColumn(int row, int field) {
  static constexpr int Columns[FieldCount] = {2, 6, 8, 10, 14};
  // The right block repeats the same columns 40 further on, so the name of row 11 starts at 14 +
  // 40 = 54.
  return Columns[field] + (row <= 10 ? 0 : 40);
}

uint8_t EditQuantity(RecipeRecord& record, int row) {
  IngredientLine& line = LineOf(record, row);
  const int col = IngredientFieldColumn(row, ingfield::Quantity), srow = IngredientScreenRow(row);
  EditColors();
  WriteAt(col, srow, "   ");
  WriteAt(col, srow, line.Quantity);
  // A "0" stands for no whole part: the first digit replaces it.
  std::string field = line.Quantity == "0" ? std::string() : line.Quantity;
  uint8_t code;
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (auto exit = ExitCommand(k)) {
      code = *exit;
      break;
    }
    if (k.ch >= '0' && k.ch <= '9') {
      // A fourth digit starts the number over: after "123", typing 4 gives "4".
      if (field.size() < 3)
        field.push_back(static_cast<char>(k.ch));
      else
        field.assign(1, static_cast<char>(k.ch));
    } else if (k.ch == key::Backspace && !field.empty()) {
      field.pop_back();
    } else {
      continue;
    }
    // The record holds "0" while the emptied field is shown blank, so it is valid whenever the
    // editor is left.
    line.Quantity = field.empty() ? "0" : field;
    WriteAt(col, srow, "   ");
    WriteAt(col, srow, field);
  }
  // Needed even when nothing was typed: a quantity that came in empty is stored as "0".
  line.Quantity = field.empty() ? "0" : field;
  NormalColors();
  WriteAt(col, srow, "   ");
  // Right-aligned in three columns once editing ends: "7" is written at col + 2.
  WriteAt(col + 3 - static_cast<int>(line.Quantity.size()), srow, line.Quantity);
  return code;
}

uint8_t EditNumerator(RecipeRecord& record, int row) {
  const int col = IngredientFieldColumn(row, ingfield::Numerator), srow = IngredientScreenRow(row);
  NormalColors();
  WriteAt(col + 1, srow, "/");
  return EditFractionChar(LineOf(record, row).Numerator, col, srow, '0');
}

uint8_t EditDenominator(RecipeRecord& record, int row) {
  const int col = IngredientFieldColumn(row, ingfield::Denominator), srow = IngredientScreenRow(row);
  // The lower bound '1' keeps a zero from being typed as denominator.
  const uint8_t code = EditFractionChar(LineOf(record, row).Denominator, col, srow, '1');
  RestoreHeadingRow();
  return code;
}

uint8_t EditUnit(RecipeRecord& record, int row) {
  IngredientLine& line = LineOf(record, row);
  const int col = IngredientFieldColumn(row, ingfield::Unit), srow = IngredientScreenRow(row);
  const int hintCol = row <= 10 ? 14 : 54;
  // The corrected unit is stored even if the user only passes through the field.
  line.Unit = static_cast<int16_t>(ValidUnit(line.Unit));
  uint8_t code;
  for (;;) {
    ShowUnit(line.Unit, col, srow, hintCol);
    const KeyCode k = ReadKeyCode();
    if (auto exit = ExitCommand(k)) {
      code = *exit;
      break;
    }
    int step = 0;
    if (k == PlainKey('+')) step = 1;
    if (k == PlainKey('-')) step = -1;
    if (k == ExtKey(key::PgUp)) step = 6;
    if (k == ExtKey(key::PgDn)) step = -6;
    if (step != 0) line.Unit = static_cast<int16_t>(NextUnit(line.Unit, step));
  }
  NormalColors();
  WriteAt(col, srow, UnitAbbreviation(line.Unit));
  RestoreHeadingRow();
  return code;
}

uint8_t EditName(RecipeRecord& record, int row) {
  std::string& name = LineOf(record, row).Name;
  const int col = IngredientFieldColumn(row, ingfield::Name), srow = IngredientScreenRow(row);
  // A name too long for the column is cut in the record itself, not just on screen.
  if (name.size() > NameWidth) name.resize(NameWidth);
  EditColors();
  ShowName(name, col, srow);
  // A full name leaves no column in the field for the cursor, so it is hidden until a character is
  // deleted.
  SetCursorVisible(name.size() < NameWidth);
  uint8_t code;
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (auto exit = ExitCommand(k)) {
      code = *exit;
      break;
    }
    if (k.ch >= ' ' && k.ch <= '~') {
      if (name.size() >= NameWidth) {
        Beep();
      } else {
        name.push_back(Capital(k.ch));
      }
    } else if (k.ch == key::Backspace) {
      if (name.empty())
        Beep();
      else
        name.pop_back();
    } else {
      continue;
    }
    ShowName(name, col, srow);
    SetCursorVisible(name.size() < NameWidth);
  }
  // The next field wants the cursor even when a full name hid it.
  SetCursorVisible(true);
  NormalColors();
  // The dashes are only drawn; the name in the record stays empty.
  ShowName(name.empty() ? std::string("            --") : name, col, srow);
  return code;
}

uint8_t IngredientsEditor(RecipeRecord& record) {
  IngredientsCursorState& c = IngredientsCursor;
  // The position survives between visits, and the row is used as an array index without further
  // checks.
  if (c.Row < 1 || c.Row > IngredientLines) c.Row = 1;
  if (c.Field < 0 || c.Field >= FieldCount) c.Field = ingfield::Quantity;
  WholeScreen();
  SetCursorVisible(true);
  con::TextColor(Colors.HintText);
  con::TextBackground(color::Black);
  WriteAt(21, 1, "EDIT COOKING INSTRUCTIONS ");

  // This code neither leaves nor moves, so the first pass edits the field where the cursor already
  // stands.
  uint8_t command = ingcmd::EditField;
  for (;;) {
    // Tested before Move, so leaving keeps the position for the next visit.
    if (LeavesEditor(command)) return command;
    Move(command);
    command = EditField(record);
  }
}

ScreenState StateAfterIngredients(uint8_t command) {
  switch (command) {
    case ingcmd::Help: return ScreenState::Help;
    case ingcmd::Switch: return ScreenState::Switch;
    case ingcmd::Glossary: return ScreenState::Glossary;
    default: return ScreenState::ShowOptions;
  }
}
