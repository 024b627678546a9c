// What the glossary box, the multiplier dialog and the editors leave on the
// screen: exact texts, positions and colours in colour and in monochrome.
#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "recipes/glossary_file.h"
#include "recipes/glossary_viewer.h"
#include "recipes/ingredients_editor.h"
#include "recipes/instructions_editor.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "recipes/serving_size.h"
#include "screen/colors.h"
#include "screen/screen_states.h"
#include "common/program_state.h"
#include "support/rig.h"

namespace {

// Each test puts a known recipe screen up with Start, runs one dialog or editor until it returns
// or waits for a key, and then checks single cells of what it left.
class DialogFacesTest : public HeadlessTest {
 protected:
  // Called again for each colour mode, so the second pass starts from reset modules. ColorOn is
  // set before the scheme is chosen, and the expected values taken from Colors follow that scheme.
  void Start(bool colour) {
    ResetEveryModule();
    Program.ColorOn = colour;
    Program.ActiveModule = module::Recipes;
    SetColorScheme();
    SetRecipeColors();
    DrawRecipeScreen(RecipeStore.CurrentRecord);
  }
  // The background has three bits, so 15 is compared as 7, while the foreground is compared whole.
  bool Colours(int col, int row, int fg, int bg) const { return Fg(col, row) == fg && Bg(col, row) == (bg & 7); }
};

TEST_F(DialogFacesTest, GlossaryBoxAndItsKeyLine) {
  for (bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    Start(colour);
    Glossary.Loaded = true;
    // The entry is placed straight in the buffer and marked as loaded, so no drive or GLOSSARY.DAT
    // is needed.
    Glossary.Buffer.Entries[0] = GlossaryEntry{"BASTE", "SPOON FAT OVER", "", ""};
    Run([] { GlossaryViewer(); });  // waits in the viewer
    EXPECT_FALSE(Console.screen.cursorVisible);
    EXPECT_EQ(Text(54, 1, 8), "GLOSSARY");
    EXPECT_TRUE(Colours(54, 1, Colors.MainText, 0));
    EXPECT_EQ(Text(11, 4, 40), "                  COOKING TERMS GLOSSARY") << Dump();
    // The title has 18 leading blanks from column 11, which puts its first letter at column 29.
    EXPECT_TRUE(Colours(29, 4, 0, 7));
    // Characters 24 and 25 are the up and down arrows of the PC character set. Three blanks from
    // column 11 put the first arrow at column 14, the cell checked below.
    const std::string keyLine = std::string("   ") + char(24) + ", " + char(25) +
                                ", PgUp, PgDn to view, next command or Esc to quit";
    EXPECT_EQ(Text(11, 12, static_cast<int>(keyLine.size())), keyLine) << Dump();
    EXPECT_TRUE(Colours(14, 12, 0, 7));
    EXPECT_TRUE(Colours(40, 12, 0, 7));
    // The box: outer ring black at columns 9-10 and 71-72, frame grey at 11 and 70.
    EXPECT_TRUE(Colours(9, 8, 0, 0) && Bg(10, 8) == 0 && Bg(71, 8) == 0 && Bg(72, 8) == 0);
    EXPECT_EQ(Bg(11, 8), 7);
    EXPECT_EQ(Bg(70, 8), 7);
    EXPECT_EQ(Text(16, 8, 14), "SPOON FAT OVER");
    EXPECT_TRUE(Colours(16, 8, Colors.MainText, 0));
  }
}

TEST_F(DialogFacesTest, MultiplierDialogColours) {
  for (bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    Start(colour);
    RecipeStore.CurrentEntry = RecipeIndexEntry{"SOUP", "MAIN", 1, "4", 1};
    // Both keys wait before the dialog opens: the first is discarded.
    host.Press(PlainKey('+'));
    // Only this second key counts: the multiplier goes to 2 and the product is 4 X 2 = 8. If both
    // keys counted, the line would not show 2 and 8.
    host.Press(PlainKey('+'));
    Run([] { ChooseMultiplierAndPrint(); });
    const std::string title = "      Use \"+\", \"-\", \"PgDn\", \"PgUp\", \"Esc\" or \"ENTER\" ";
    EXPECT_EQ(Text(10, 10, static_cast<int>(title.size())), title) << Dump();
    EXPECT_EQ(Text(12, 12, 39), "            Serving size : 4 X 2 =  8  ") << Dump();
    // The columns follow from the line above: 12 blanks from column 12 put "Serving" at 24, and
    // its 15-character label puts the "4" at 39.
    EXPECT_TRUE(Colours(24, 12, Colors.PromptText, 0));  // "Serving"
    EXPECT_TRUE(Colours(39, 12, Colors.DataText, 0));    // "4"
    EXPECT_TRUE(Colours(41, 12, 15, 0));                 // "X"
    EXPECT_TRUE(Colours(43, 12, Colors.DataText, 0));    // the multiplier
    EXPECT_TRUE(Colours(45, 12, 15, 0));                 // "="
    // The product sits in a grey field of three cells. The outer two are blank, so only their
    // background is checked.
    EXPECT_TRUE(Bg(47, 12) == 7 && Colours(48, 12, 0, 7) && Bg(49, 12) == 7);  // " 8 "
    EXPECT_TRUE(Colours(50, 12, Colors.MainText, 0)) << "the rest of the line is cleared";
  }
}

TEST_F(DialogFacesTest, InstructionsEditorLeavesMainTextOnBlueAndTheWholeScreen) {
  Start(true);
  RecipeStore.CurrentRecord.Instructions[0] = "STIR";
  // Esc is queued before the editor opens and still ends it, so waiting keys are not discarded
  // here as they are in the multiplier dialog.
  host.Press(PlainKey(key::Esc));
  // Stays empty if the editor never returns, which the comparison below tells apart from a wrong
  // state.
  std::optional<ScreenState> result;
  Run([&] { result = EditInstructions(14, 23, 0, Colors.AlertText, RecipeStore.CurrentRecord.Instructions); });
  EXPECT_EQ(result, ScreenState::Escaped);
  // The attribute holds the background above the low four bits, so blue (1) adds 16 to the text
  // colour.
  EXPECT_EQ(Console.textAttr, (1 << 4) | Colors.MainText);
  EXPECT_EQ(Console.winLeft, 1);
  EXPECT_EQ(Console.winTop, 1);
  EXPECT_EQ(Console.winRight, 80);
  EXPECT_EQ(Console.winBottom, 25);
  EXPECT_TRUE(Colours(2, 14, Colors.AlertText, 0)) << "the text was shown highlighted";
}

TEST_F(DialogFacesTest, IngredientFieldsInMonochrome) {
  Start(false);
  IngredientLine& l = RecipeStore.CurrentRecord.Ingredients[13];  // row 14: right block, screen row 6
  l.Quantity = "7";
  l.Numerator = '1';
  l.Denominator = '3';
  // Start drew the record before these fields were filled, so it is drawn again.
  DrawRecipeScreen(RecipeStore.CurrentRecord);
  IngredientsCursor = {14, ingfield::Numerator};
  host.Press(ExtKey(key::Right));  // on to the denominator, where it waits
  Run([] { IngredientsEditor(RecipeStore.CurrentRecord); });
  EXPECT_EQ(IngredientsCursor.Field, ingfield::Denominator);
  // Numerator, slash and denominator take columns 46, 47 and 48, which the colour checks below
  // visit one by one.
  EXPECT_EQ(Text(46, 6, 3), "1/3");
  EXPECT_TRUE(Colours(48, 6, 0, 7)) << "the field being edited: black on grey";
  EXPECT_TRUE(Colours(46, 6, Colors.MainText, Colors.ScreenBg)) << "the numerator left behind";
  EXPECT_TRUE(Colours(47, 6, Colors.MainText, Colors.ScreenBg));
  // The quantity is right-aligned in three columns, 42 to 44.
  EXPECT_EQ(Text(42, 6, 3), "  7");
}

}  // namespace
