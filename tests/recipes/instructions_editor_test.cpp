/*
 * Keys are run through the cooking instructions editor, and the tests check the ten text lines,
 * the cursor, the beeps and the state it returns. Edit draws the recipe screen first and then
 * calls the editor on the current record's lines, so edits land directly in RecipeStore and carry
 * over to the next Edit of the same test. The insert or overwrite mode lives in the global
 * InstructionsInsert and also carries over. Line k stands on screen row 13 + k, with its first
 * character in column 2.
 */
#include "recipes/instructions_editor.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/screen_states.h"
#include "common/program_state.h"
#include "support/key_names.h"
#include "support/rig.h"

namespace {

using KeyList = std::vector<KeyCode>;

class InstructionsEditorTest : public HeadlessTest {
 protected:
  InstructionsEditorTest() {
    Program.ColorOn = true;
    SetColorScheme();
    SetRecipeColors();
  }

  // Returning a reference to the array, not a pointer, keeps its length in the type and lets the
  // tests loop over the lines and change the record in place.
  std::string (&Lines())[InstructionLines] { return RecipeStore.CurrentRecord.Instructions; }

  // Runs the editor as the recipe screen does; nothing while it still waits for a key.
  std::optional<ScreenState> Edit(const KeyList& keys) {
    DrawRecipeScreen(RecipeStore.CurrentRecord);
    for (const KeyCode& k : keys) host.Press(k);
    std::optional<ScreenState> result;
    // The assignment takes place once the editor returns, so result stays empty if the keys run
    // out first.
    Run([&] { result = EditInstructions(14, 23, 0, Colors.AlertText, Lines()); });
    return result;
  }
  // The console cursor as (column, row) on the screen.
  std::pair<int, int> Cursor() const { return {Console.screen.cursorCol, Console.screen.cursorRow}; }
  std::string Indicator() const { return Text(2, 13, 9); }
};

TEST_F(InstructionsEditorTest, StartsAtTheEndOfTheLastLineWithText) {
  struct Case {
    std::vector<int> filled;  // lines holding text
    std::pair<int, int> cursor;
  } cases[] = {
      {{}, {2, 14}},                // all empty: line 1, column 1
      {{1, 2, 3, 6}, {2 + 8, 19}},  // after "LINE 6 X" on line 6
      {{10}, {2 + 10, 23}},         // after "LINE 10 XX"
  };
  for (const Case& c : cases) {
    for (auto& line : Lines()) line.clear();
    for (int k : c.filled) Lines()[k - 1] = "LINE " + std::to_string(k) + (k == 10 ? " XX" : " X");
    EXPECT_EQ(Edit({}), std::nullopt);
    EXPECT_EQ(Cursor(), c.cursor) << c.filled.size();
    EXPECT_TRUE(Console.screen.cursorVisible);
  }
}

TEST_F(InstructionsEditorTest, LinesAfterTheLastTextAreNotPartOfIt) {
  for (int k : {1, 2, 3, 6}) Lines()[k - 1] = "STEP " + std::to_string(k);
  const int beeps = host.Beeps();
  Edit({Down});
  EXPECT_EQ(host.Beeps() - beeps, 1) << "Down beeps on the last line";
  Edit({Up, Up, PlainKey('A')});
  EXPECT_EQ(Lines()[3], "      A") << "line 4 is reached with Up and padded to the cursor";
  EXPECT_EQ(Cursor(), std::make_pair(2 + 7, 17));
}

// A refused key must beep once and leave the ten lines as they were. The lines are filled to their
// limit of 77 characters, so neither a letter nor a new line has anywhere to go.
TEST_F(InstructionsEditorTest, FullTextRefusals) {
  const std::string full(77, 'W');
  struct Case {
    const char* what;
    bool insert;
    int line;           // the line the cursor is moved to (from line 10)
    KeyList keys;
  } cases[] = {
      {"insert, letter into a full line", true, 5, {ExtKey(key::Home), PlainKey('A')}},
      {"insert, Enter with ten lines", true, 5, {Enter}},
      {"overwrite, Enter on line 10", false, 10, {Enter}},
      {"overwrite, letter at column 78 of line 10", false, 10, {End, PlainKey('A')}},
  };
  for (const Case& c : cases) {
    for (auto& line : Lines()) line = full;
    InstructionsInsert = c.insert;
    KeyList keys(static_cast<size_t>(10 - c.line), Up);
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    const int beeps = host.Beeps();
    Edit(keys);
    EXPECT_EQ(host.Beeps() - beeps, 1) << c.what;
    for (int k = 0; k < InstructionLines; ++k) EXPECT_EQ(Lines()[k], full) << c.what << " line " << k + 1;
  }
}

TEST_F(InstructionsEditorTest, CarriedWordLandsOnAnEmptyNextLine) {
  Lines()[2] = std::string(70, 'A') + " BBBBBB";  // 77 characters
  Lines()[4] = "LATER";
  // From the end of line 5 to line 3, then a letter inside its first word.
  Edit({Up, Up, ExtKey(key::Home), PlainKey('X')});
  EXPECT_EQ(Lines()[2], "X" + std::string(70, 'A') + " ");
  EXPECT_EQ(Lines()[3], "BBBBBB") << "an empty line is no paragraph break here";
  EXPECT_EQ(Lines()[4], "LATER");
}

TEST_F(InstructionsEditorTest, ModeIndicatorCarriesFromVisitToVisit) {
  Edit({});
  EXPECT_EQ(Indicator(), "INSERT   ");
  EXPECT_EQ(Fg(2, 13), RecipeColors.StripText);
  EXPECT_EQ(Bg(2, 13), RecipeColors.StripBg & 7);
  EXPECT_EQ(FindOnRow(13, "COOKING INSTRUCTIONS"), 31) << "the rest of the heading stays";

  // The indicator was written after Edit drew the screen, so finding blanks here shows that the
  // editor cleaned up on leaving. The changed mode must outlast the visit.
  EXPECT_EQ(Edit({Ins, Esc}), ScreenState::Escaped);
  EXPECT_FALSE(InstructionsInsert);
  EXPECT_EQ(Indicator(), std::string(9, ' ')) << "leaving restores the heading row";
  EXPECT_FALSE(Console.screen.cursorVisible);

  Edit({});
  EXPECT_EQ(Indicator(), "OVERWRITE");
  Edit({Ins});
  EXPECT_EQ(Indicator(), "INSERT   ");
  EXPECT_TRUE(InstructionsInsert);
}

// Each leaving key has its own state for the recipe screen to act on. Editing starts behind BAKE,
// so the D completes the word, and the ignored keys before it must neither move the cursor nor end
// the run.
TEST_F(InstructionsEditorTest, EndKeysAndTheirStates) {
  struct Case {
    KeyCode key;
    ScreenState state;
  } cases[] = {{Esc, ScreenState::Escaped},
               {ExtKey(key::F1), ScreenState::Help},
               {ExtKey(key::F2), ScreenState::Switch},
               {ExtKey(key::F3), ScreenState::Glossary},
               {ExtKey(key::F10), ScreenState::ShowOptions}};
  for (const Case& c : cases) {
    Lines()[0] = "BAKE";
    // Page keys and other function keys do nothing on the way.
    EXPECT_EQ(Edit({ExtKey(key::PgUp), ExtKey(key::F5), PlainKey('D'), c.key}), c.state);
    EXPECT_EQ(Lines()[0], "BAKED") << "the edit stays in the record";
  }
}

TEST_F(InstructionsEditorTest, CtrlHomeAndCtrlEndSpanTheText) {
  Lines()[0] = "FIRST";
  Lines()[3] = "FOURTH LINE";
  Edit({CtrlHome});
  EXPECT_EQ(Cursor(), std::make_pair(2, 14));
  Edit({CtrlHome, CtrlEnd});
  EXPECT_EQ(Cursor(), std::make_pair(2 + 11, 17));
}

}  // namespace
