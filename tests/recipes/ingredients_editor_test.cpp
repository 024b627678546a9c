/*
 * Queued keys are fed to the ingredients editor on a drawn recipe screen, and the tests compare
 * the record, the screen cells, the cursor and the returned code with what is expected. Edit
 * places IngredientsCursor, draws, queues the keys and runs the editor; a key list without a
 * leaving key stops inside the field, which lets a test look at the colours and hints shown during
 * editing. Rows 1 to 10 stand in the left block on screen rows 3 to 12, and rows 11 to 20 in the
 * right block, 40 columns further on.
 */
#include "recipes/ingredients_editor.h"

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "recipes/units.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/key_names.h"
#include "support/rig.h"

namespace {

using KeyList = std::vector<KeyCode>;

class IngredientsEditorTest : public HeadlessTest {
 protected:
  IngredientsEditorTest() {
    // Expected colours are read from Colors and RecipeColors, so both are filled in here before a
    // test draws anything.
    Program.ColorOn = true;
    SetColorScheme();
    SetRecipeColors();
  }

  RecipeRecord& Record() { return RecipeStore.CurrentRecord; }
  // Rows count from 1 as on the screen, so Line(12) is Ingredients[11]. The row is not checked and
  // must lie between 1 and 20.
  IngredientLine& Line(int row) { return Record().Ingredients[row - 1]; }

  // Opens the editor at (row, field) on the drawn recipe screen and types the
  // keys; returns the editor's code, or -1 when it still waited for a key.
  int Edit(int row, int field, const KeyList& keys) {
    // The editor starts from this global position and leaves its last position there, so it is set
    // before the run and read again by the tests that check cursor moves.
    IngredientsCursor = {row, field};
    DrawRecipeScreen(Record());
    for (const KeyCode& k : keys) host.Press(k);
    int code = -1;
    Run([&] { code = IngredientsEditor(Record()); });
    return code;
  }
  bool EditColours(int col, int row) const {
    // The scheme's background number is cut to its low three bits before the comparison, so a
    // value of 12 would match a cell whose background is 4.
    return Fg(col, row) == RecipeColors.EditFieldText && Bg(col, row) == (RecipeColors.EditFieldBg & 7);
  }
};

// The field holds at most three digits: typing 1234 over "0" passes through 1, 12 and 123 before
// the 4 starts again. The record keeps the digits without padding, while the field that was left
// shows them right-aligned, so "13" appears as " 13".
TEST_F(IngredientsEditorTest, QuantityDigits) {
  struct Case {
    std::string before;
    std::string typed;
    std::string stored;
    std::string shown;  // the three cells of the field afterwards
  } cases[] = {
      {"0", "1234", "4", "  4"},  // a fourth digit starts the field again
      {"0", "123", "123", "123"},
      {"0", "", "0", "  0"},
      {"0", "5", "5", "  5"},  // the "0" is replaced, not extended
      {"12", "\b\b", "0", "  0"},  // emptied: stored as "0"
      {"12", "\b3", "13", " 13"},
      {"0", "\b\b7", "7", "  7"},  // Backspace on an empty field does nothing
      {"45", "x+/ ", "45", " 45"},  // other keys are ignored
  };
  for (const Case& c : cases) {
    Line(1).Quantity = c.before;
    EXPECT_EQ(Edit(1, ingfield::Quantity, Then(Typed(c.typed), Esc)), ingcmd::Options) << c.typed;
    EXPECT_EQ(Line(1).Quantity, c.stored) << c.before << " + " << c.typed;
    EXPECT_EQ(Text(2, 3, 3), c.shown) << c.before << " + " << c.typed;
    EXPECT_EQ(Fg(4, 3), Colors.MainText) << "left in normal colours";
  }
}

// Row 12 is the second line of the right block, so its quantity lies at columns 42 to 44 of screen
// row 4. No leaving key is queued, so the cells are read while the field is still open.
TEST_F(IngredientsEditorTest, QuantityWhileEditingIsLeftAlignedInEditColours) {
  Line(12).Quantity = "0";
  Edit(12, ingfield::Quantity, {});  // waits in the field: the "0" still shows
  EXPECT_EQ(Text(42, 4, 3), "0  ");
  EXPECT_TRUE(EditColours(42, 4));
  Edit(12, ingfield::Quantity, Typed("7"));
  EXPECT_EQ(Text(42, 4, 3), "7  ");
  EXPECT_EQ(Line(12).Quantity, "7") << "every key changes the record at once";
}

// Each half of the fraction holds one character, and an accepted key replaces it: 37 in the
// numerator leaves 7. In the denominator 20 leaves 2, because the 0 after it is refused. Refused
// keys keep the starting 1/4.
TEST_F(IngredientsEditorTest, FractionCharacters) {
  struct Case {
    int field;
    std::string typed;
    char stored;
  } cases[] = {
      {ingfield::Numerator, "3", '3'},   {ingfield::Numerator, "0", '0'}, {ingfield::Numerator, "37", '7'},
      {ingfield::Numerator, "a/", '1'},  {ingfield::Denominator, "0", '4'},  // '0' is refused
      {ingfield::Denominator, "9", '9'}, {ingfield::Denominator, "20", '2'}, {ingfield::Denominator, "x", '4'},
  };
  for (const Case& c : cases) {
    Line(7).Numerator = '1';
    Line(7).Denominator = '4';
    Edit(7, c.field, Then(Typed(c.typed), Esc));
    const char got = c.field == ingfield::Numerator ? Line(7).Numerator : Line(7).Denominator;
    EXPECT_EQ(got, c.stored) << c.field << " " << c.typed;
    const std::string shown{Line(7).Numerator, '/', Line(7).Denominator};
    EXPECT_EQ(Text(6, 9, 3), shown);
  }
}

// The units form a ring from 1 to 55. Plus and minus step by one, PgUp and PgDn by six: 52 + 6 =
// 58 wraps to 3, 2 - 6 = -4 wraps to 51, and 6 - 6 = 0 becomes 55 because 0 is not in the ring.
TEST_F(IngredientsEditorTest, UnitStepsWrapAround) {
  struct Case {
    int16_t before;
    KeyCode key;
    int16_t after;
  } cases[] = {
      {55, PlainKey('+'), 1}, {1, PlainKey('-'), 55}, {17, PlainKey('+'), 18}, {52, PgUp, 3}, {49, PgUp, 55},
      {50, PgUp, 1},         {2, PgDn, 51},         {6, PgDn, 55},          {7, PgDn, 1},  {20, PgUp, 26},
  };
  for (const Case& c : cases) {
    Line(4).Unit = c.before;
    Edit(4, ingfield::Unit, {c.key, Esc});
    EXPECT_EQ(Line(4).Unit, c.after) << c.before;
    EXPECT_EQ(Text(10, 6, 3), UnitAbbreviation(c.after)) << c.before;
  }
}

// The hint spells out the chosen unit on the heading row, over the heading's own cells, so leaving
// the field has to put that row back. Stepping from unit 17 to 18 gives DASH.
TEST_F(IngredientsEditorTest, UnitHintOnRow13UnderTheNameColumn) {
  struct Case {
    int row;
    int hintCol;
  } cases[] = {{4, 14}, {14, 54}};
  for (const Case& c : cases) {
    Line(c.row).Unit = 17;
    Edit(c.row, ingfield::Unit, {PlainKey('+')});  // still in the field
    EXPECT_EQ(Text(c.hintCol, 13, 8), "DASH    ") << Dump();
    EXPECT_EQ(Fg(c.hintCol, 13), RecipeColors.StripText);
    EXPECT_EQ(Bg(c.hintCol, 13), RecipeColors.StripBg & 7);
    EXPECT_FALSE(Console.screen.cursorVisible) << "the unit is edited with the cursor hidden";
    // Leaving the field puts the heading back.
    host.Press(Esc);
    // This is a new call that resumes at the row and field kept in IngredientsCursor. The screen
    // is not redrawn by the test, so the restored heading comes from the editor itself.
    Run([&] { IngredientsEditor(Record()); });
    EXPECT_EQ(Text(c.hintCol, 13, 8), std::string(8, ' '));
    EXPECT_EQ(FindOnRow(13, "COOKING INSTRUCTIONS"), 31);
    EXPECT_TRUE(Console.screen.cursorVisible);
  }
}

// Letters are stored in capitals and a name ends at 26 characters. The beep count tells refused
// keys from accepted ones: with 25 characters present A fits silently and B beeps, and Backspace
// beeps once nothing is left to remove.
TEST_F(IngredientsEditorTest, NameEntry) {
  const std::string full(26, 'N');
  struct Case {
    std::string before;
    std::string typed;
    std::string stored;
    int beeps;
  } cases[] = {
      {"", "flour", "FLOUR", 0},
      {"", "Brown sugar~", "BROWN SUGAR~", 0},
      {full.substr(1), "AB", full.substr(1) + "A", 1},  // the 27th character is refused
      {full, "\bz", full.substr(1) + "Z", 0},
      {"", "\b", "", 1},
      {"EGGS", "\b\b", "EG", 0},
  };
  for (const Case& c : cases) {
    Line(9).Name = c.before;
    const int beepsBefore = host.Beeps();
    Edit(9, ingfield::Name, Then(Typed(c.typed), Esc));
    EXPECT_EQ(Line(9).Name, c.stored) << c.typed;
    EXPECT_EQ(host.Beeps() - beepsBefore, c.beeps) << c.typed;
    // An empty name is shown as two dashes centred in its 26 cells: 12 blanks, the dashes, and 12
    // blanks of padding.
    const std::string shown = c.stored.empty() ? "            --" : c.stored;
    EXPECT_EQ(Text(14, 11, 26), shown + std::string(26 - shown.size(), ' ')) << c.typed;
  }
}

// The 26th character fills the field and the cursor disappears; removing one brings it back. The
// edit colours must still show, since they alone mark the open field then.
TEST_F(IngredientsEditorTest, FullNameHidesTheCursor) {
  Line(20).Name = std::string(25, 'A');
  Edit(20, ingfield::Name, Typed("B"));
  EXPECT_FALSE(Console.screen.cursorVisible);
  EXPECT_TRUE(EditColours(54, 12));
  host.Press(Backspace);
  Run([&] { IngredientsEditor(Record()); });
  EXPECT_TRUE(Console.screen.cursorVisible);

  // Leaving a full name for the next field brings the cursor back there.
  Line(20).Name = std::string(26, 'A');
  Edit(20, ingfield::Name, {Right});
  EXPECT_EQ(IngredientsCursor.Field, ingfield::Quantity);
  EXPECT_TRUE(Console.screen.cursorVisible);
}

// Enter walks through the whole list, from a name to the next row's quantity and from row 20 back
// to row 1, whereas Right and Left wrap inside the row. Tab and ShiftTab both go to the same field
// ten rows away in the other block: 15 to 5, 3 to 13.
TEST_F(IngredientsEditorTest, MovesBetweenFieldsAndBlocks) {
  using namespace ingfield;
  struct Case {
    int row, field;
    KeyCode key;
    int toRow, toField;
  } cases[] = {
      {20, Name, Enter, 1, Quantity},  {5, Name, Enter, 6, Quantity}, {5, Unit, Enter, 5, Name},
      {5, Quantity, Enter, 5, Numerator}, {5, Name, Right, 5, Quantity}, {5, Quantity, Left, 5, Name},
      {5, Denominator, Left, 5, Numerator}, {1, Quantity, Up, 20, Quantity}, {20, Unit, Down, 1, Unit},
      {11, Name, Up, 10, Name},        {20, Numerator, Tab, 10, Numerator}, {10, Quantity, Tab, 20, Quantity},
      {15, Quantity, Tab, 5, Quantity}, {15, Unit, ShiftTab, 5, Unit},   {3, Denominator, ShiftTab, 13, Denominator},
  };
  for (const Case& c : cases) {
    Edit(c.row, c.field, {c.key, Esc});
    EXPECT_EQ(IngredientsCursor.Row, c.toRow) << c.row << "/" << c.field;
    EXPECT_EQ(IngredientsCursor.Field, c.toField) << c.row << "/" << c.field;
  }
}

TEST_F(IngredientsEditorTest, ExitKeysFromEveryField) {
  struct Case {
    KeyCode key;
    int code;
  } cases[] = {{ExtKey(key::F1), 4}, {ExtKey(key::F2), 5}, {ExtKey(key::F3), 6}, {ExtKey(key::F10), 8}, {Esc, 8}};
  // The loop counts through the field numbers, so Quantity must stay the lowest and Name the
  // highest.
  for (int field = ingfield::Quantity; field <= ingfield::Name; ++field) {
    for (const Case& c : cases) {
      EXPECT_EQ(Edit(2, field, {c.key}), c.code) << field;
      EXPECT_EQ(IngredientsCursor.Field, field) << "the cursor stays for the next visit";
    }
  }
  EXPECT_EQ(Text(21, 1, 26), "EDIT COOKING INSTRUCTIONS ");
  EXPECT_EQ(Fg(21, 1), Colors.HintText);
}

}  // namespace
