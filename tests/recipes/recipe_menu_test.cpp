// The recipe screen and its options menu, driven through the real key loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recipes/recipe_manager.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/screen_states.h"
#include "common/program_state.h"
#include "support/book_fixture.h"

namespace {

using RecipeMenuTest = RecipeBookTest;

// Slot 1 is taken, so the book opens on slot 2, a blank recipe that counts as saved. The bar
// starts on item 2, NEW RECIPE, and the key paths in the other tests count from there.
TEST_F(RecipeMenuTest, OpensOnTheFirstEmptySlotWithThePanelAndTheBarOnNewRecipe) {
  AddFlourRecipe(1, "SOUP");
  WriteFiles();
  EXPECT_FALSE(RunBook());
  EXPECT_EQ(RecipeStore.CurrentSlot, 2);
  EXPECT_TRUE(RecipeStore.Saved);
  EXPECT_EQ(BarItem(), 2) << Dump();
  EXPECT_EQ(Text(1, 25, 22), " RECIPE TITLE = NONAME");
  EXPECT_EQ(Text(2, 2, 12), "QTY P/Q UNT ");
  EXPECT_EQ(Text(21, 1, 26), "EDIT COOKING INSTRUCTIONS ");
  EXPECT_EQ(Text(71, 1, 7), "OPTIONS");
  EXPECT_EQ(Fg(71, 1), Colors.MainText);
  EXPECT_EQ(Text(55, 17, 19), "     \"Esc\" for MAIN");
  EXPECT_EQ(Text(14, 3, 26), "            --            ");
  EXPECT_EQ(Bg(1, 10), 7);
  EXPECT_EQ(Bg(80, 10), 7);
  EXPECT_EQ(Text(1, 13, 50), "                              COOKING INSTRUCTIONS");
}

TEST_F(RecipeMenuTest, IngredientFieldsStartAtTheirColumnsInBothBlocks) {
  FillBook();  // no empty slot: the book opens on slot 99
  // Index 10 is row 11, the first line of the right block, so it shares screen row 3 with row 1. A
  // three-digit quantity and an X as denominator show that the fields are drawn as stored.
  records[98].Ingredients[10] = IngredientLine{"125", '3', 'X', 39, "BUTTER"};
  WriteFiles();
  EXPECT_FALSE(RunBook());
  ASSERT_EQ(RecipeStore.CurrentSlot, 99);
  EXPECT_EQ(Text(2, 3, 40), "  2 1/2 CUP FLOUR 99                    ") << Dump();
  EXPECT_EQ(Text(42, 3, 11), "125 3/X  LB") << "the panel covers the rest";
  EXPECT_EQ(Text(2, 14, 8), "MIX WELL");
  // The options panel hides the right-hand names, so the screen is drawn again without it. BUTTER
  // then starts at column 54, behind the separators at 45, 49 and 53.
  DrawRecipeScreen(RecipeStore.CurrentRecord);  // without the panel
  EXPECT_EQ(Text(42, 3, 38), "125 3/X  LB BUTTER                    ");
  EXPECT_EQ(Fg(4, 3), Colors.MainText);
  EXPECT_EQ(Bg(4, 3), Colors.ScreenBg & 7);
  for (int separator : {5, 9, 13, 40, 41, 45, 49, 53}) EXPECT_EQ(Bg(separator, 3), 7) << "column " << separator;
  EXPECT_EQ(Fg(2, 14), Colors.MainText) << "instructions are shown normal while the ingredients are the target";
}

// From item 2 the bar goes to 1, wraps to 12, and comes back through 1 to 2. The keys that do
// nothing are pressed there, and the last Up shows that the menu still reacts.
TEST_F(RecipeMenuTest, BarWrapsAtBothEndsAndOtherKeysDoNothing) {
  WriteFiles();
  struct Step {
    KeyCode key;
    int barAfter;
  };
  const std::vector<Step> steps = {{Up, 1},   {Up, 12},         {Down, 1},   {Down, 2},
                                   {PlainKey('x'), 2}, {PgDn, 2}, {ExtKey(key::Home), 2}, {Up, 1}};
  std::vector<int> seen;
  std::vector<std::string> screens;
  // The hook runs before a key is handled, so entry 0 is the state before the first key and entry
  // i + 1 the state after key i. The last state has no key following it and is added after the
  // run.
  host.onKey = [&] {
    seen.push_back(BarItem());
    screens.push_back(Dump());
  };
  for (const Step& s : steps) Press(s.key);
  EXPECT_FALSE(RunBook());
  seen.push_back(BarItem());
  screens.push_back(Dump());

  ASSERT_EQ(seen.size(), steps.size() + 1);
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(seen[i + 1], steps[i].barAfter) << "after key " << i;
  // Entry 4 follows the second Down and entry 7 follows Home, so the three ignored keys lie
  // between them.
  EXPECT_EQ(screens[4], screens[7]) << "the letter, PgDn and Home left the screen as it was";
  EXPECT_EQ(host.Beeps(), 0);
}

// EditTarget is 0 for the instructions and 1 for the ingredients. The heading names the other
// editor, the one F2 would switch to, so it changes along with the target.
TEST_F(RecipeMenuTest, F2FromTheMenuOpensTheInstructionsEditorAndRelabelsF2) {
  WriteFiles();
  Press(F2);
  EXPECT_FALSE(RunBook());
  EXPECT_EQ(RecipeScreen.EditTarget, 0);
  EXPECT_EQ(RecipeScreen.State, ScreenState::Edit);
  EXPECT_EQ(Text(21, 1, 26), "EDIT INGREDIENTS LIST     ") << Dump();
  EXPECT_EQ(Fg(21, 1), Colors.HintText);
  EXPECT_EQ(Fg(71, 1), Colors.HintText) << "OPTIONS is lit only in the menu";
  EXPECT_EQ(Bg(60, 10), Colors.ScreenBg & 7) << "the panel is gone";
  EXPECT_FALSE(RecipeStore.Saved) << "entering an editor marks the recipe unsaved";
  // The panel with the bar is not on screen now, so the stored position is checked instead of
  // BarItem.
  EXPECT_EQ(RecipeScreen.Bar, 1);
}

TEST_F(RecipeMenuTest, TypedInstructionsReachTheDiskWhenTheLeavingQuestionIsAnsweredYes) {
  WriteFiles();
  Press(F2);
  Type("Stir");
  // The first Esc goes from the editor to the menu, the second leaves the menu and brings up the
  // save question, and Enter answers yes. Instructions keep their lower-case letters.
  Press({Esc, Esc, Enter});
  EXPECT_TRUE(RunBook()) << Dump();
  EXPECT_EQ(RecordOnDisk(1).Instructions[0], "Stir");
  EXPECT_TRUE(RecipeStore.Saved);
}

// Leaving with unsaved changes waits for an answer. Y and Enter write the files, N and Esc leave
// them as they were, and in these four cases the module then returns. Without an answer it stays
// open with the warning still showing, which is why the box can be read after the run in that case
// alone.
TEST_F(RecipeMenuTest, EscWithUnsavedChangesAsksAndAnswersDecideWhatIsWritten) {
  struct Case {
    const char* name;
    std::vector<KeyCode> answer;
    bool returns;
    std::string servesOnDisk;
  };
  const std::vector<Case> cases = {
      {"no answer yet", {}, false, "4"},
      {"N keeps the file", {PlainKey('n')}, true, "4"},
      {"Esc keeps the file", {Esc}, true, "4"},
      {"Enter saves", {Enter}, true, "8"},
      {"y saves", {PlainKey('y')}, true, "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    FillBook();
    WriteFiles();
    // Five Downs from item 2 reach item 7.
    Press({Down, Down, Down, Down, Down, Enter});  // CHANGE SERVING SIZE on slot 99
    Type("8");
    Press({Enter, Esc});
    for (const KeyCode& k : c.answer) Press(k);
    EXPECT_EQ(RunBook(), c.returns);
    EXPECT_EQ(IndexOnDisk().Slots[98].ServingSize, c.servesOnDisk);
    if (!c.returns) {
      EXPECT_NE(FindOnRow(6, "WARNING!!!"), 0) << Dump();
      EXPECT_EQ(Text(21, 8, 34), "    RECIPE 99 not saved, save? Y/N");
      EXPECT_EQ(host.bells, 1);
    }
  }
}

TEST_F(RecipeMenuTest, WarningPlacesTheTitleByItsLengthAndRepaintsOnlyWhenStaying) {
  struct Case {
    std::string title;
    int bar;
    int textColumn;  // screen column of the text's first cell
    bool boxStays;
  };
  const std::vector<Case> cases = {
      {"", 3, 26, false},
      {"ABCDEFGHIJKLMNOPQRST", 3, 17, false},
      {"ABCDEFGHIJKLMNOPQRST", 12, 17, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + " bar " + std::to_string(c.bar));
    // AskSaveChanges is called here without the module running, so the active module and the title
    // it works with are set by hand.
    Program.ActiveModule = module::Recipes;
    RecipeStore.CurrentEntry.Title = c.title;
    std::string boxText;
    // In two of the cases the box is painted over before the call returns, so the text is copied
    // while the question waits for its key. The width is 4 blanks, the title, and 21 cells for the
    // rest.
    host.onKey = [&] { boxText = Text(c.textColumn, 8, 4 + static_cast<int>(c.title.size()) + 21); };
    Press(PlainKey('n'));
    EXPECT_TRUE(Run([&] { AskSaveChanges(c.bar); }));
    EXPECT_EQ(boxText, "    " + c.title + " not saved, save? Y/N");
    EXPECT_EQ(FindOnRow(6, "WARNING!!!") != 0, c.boxStays) << Dump();
  }
}

// The category ends at column 79, and SERVES is centred in the gap between title and category.
// With a 10-character title ending at column 26 and the category starting at 67, the gap is 40
// cells; the 10 cells of "SERVES: 12" leave 30, half of which is 15, so it starts at 27 + 15 = 42.
// An odd remainder is rounded down, as in the third case.
TEST_F(RecipeMenuTest, StatusLinePlacesServesAndCategoryByTheirLengths) {
  struct Case {
    std::string title, category;
    int serves, categoryAt;
  };
  const std::vector<Case> cases = {
      {"", "", 38, 69},
      {"ABCDEFGHIJ", "XY", 42, 67},
      {"A", "ABCDEFGHIJKLMNOPQRST", 28, 49},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", 38, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + "/" + c.category);
    RecipeStore.CurrentEntry.Title = c.title;
    RecipeStore.CurrentEntry.Category = c.category;
    RecipeStore.CurrentEntry.ServingSize = "12";
    DrawStatusLine();
    EXPECT_EQ(FindOnRow(25, "SERVES: 12"), c.serves) << RowText(25);
    EXPECT_EQ(FindOnRow(25, "CATEGORY = " + c.category), c.categoryAt);
    EXPECT_EQ(Fg(c.serves, 25), Colors.HintText);
    EXPECT_EQ(Fg(c.serves + 8, 25), Colors.MainText);
  }
}

// Title and category have 20 characters each, which leaves 12 cells between them, one more on
// either side than SERVES needs.
TEST_F(RecipeMenuTest, StatusLineOfALongTitleAndCategoryThroughTheModule) {
  FillBook();
  AddFlourRecipe(99, "CHOCOLATE FUDGE CAKE", "DESSERTS AND PUDDING", "12");
  WriteFiles();
  EXPECT_FALSE(RunBook());
  EXPECT_EQ(FindOnRow(25, "SERVES: 12"), 38) << RowText(25);
  EXPECT_EQ(FindOnRow(25, "CATEGORY = DESSERTS AND PUDDING"), 49);
  EXPECT_EQ(Text(79, 25, 1), "G");
}

// Cancelling the list keeps the open recipe just as it was. After a declined save this includes
// the unsaved serving size and the unsaved mark, whereas NEW RECIPE reads the index again.
// Choosing a recipe opens it as saved and moves the bar on to EDIT RECIPE.
TEST_F(RecipeMenuTest, LoadARecipe) {
  struct Case {
    const char* name;
    bool unsavedFirst;
    std::vector<KeyCode> inList;
    int slot;
    bool saved;
    int bar;
  };
  const std::vector<Case> cases = {
      {"cancelled while saved", false, {Esc}, 2, true, 3},
      {"cancelled after a declined save", true, {Esc}, 2, false, 3},
      {"chosen", false, {Enter}, 1, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    AddFlourRecipe(1, "SOUP");
    WriteFiles();
    if (c.unsavedFirst) {
      Press({Down, Down, Down, Down, Down, Enter});  // CHANGE SERVING SIZE
      Type("6");
      // The bar is on item 7 after the serving size, so four Ups reach item 3, LOAD A RECIPE, and
      // the N declines the save question.
      Press({Enter, Up, Up, Up, Up, Enter, PlainKey('n')});
    } else {
      Press({Down, Enter});
    }
    Press({Down, Down, PlainKey(' '), Enter});  // search by titles
    // SOUP is the single title in the list, so Enter chooses it at once.
    for (const KeyCode& k : c.inList) Press(k);
    EXPECT_FALSE(RunBook());
    EXPECT_EQ(RecipeStore.CurrentSlot, c.slot);
    EXPECT_EQ(RecipeStore.Saved, c.saved);
    EXPECT_EQ(BarItem(), c.bar) << Dump();
    if (c.unsavedFirst) {
      EXPECT_EQ(RecipeStore.CurrentEntry.ServingSize, "6");
    }
    EXPECT_EQ(Text(17, 25, 6), c.slot == 1 ? "SOUP  " : "NONAME");
  }
}

TEST_F(RecipeMenuTest, ListByTitleOfAnEmptyBookSaysNoEntries) {
  WriteFiles();
  // Eight Downs lead from item 2 to item 10.
  Press({Down, Down, Down, Down, Down, Down, Down, Down, Enter});
  EXPECT_FALSE(RunBook());
  EXPECT_NE(FindOnRow(4, "NO ENTRIES FOUND"), 0) << Dump();
}

// Esc in the help pages does not go back to the menu but into an editor, here the one for the
// ingredients, as the target is still 1. Since that counts as entering an editor, the recipe is
// marked unsaved without a change.
TEST_F(RecipeMenuTest, EscFromTheHelpPagesGoesToTheEditorOfTheEditTarget) {
  WriteFiles();
  Press({F1, Esc});
  EXPECT_FALSE(RunBook());
  EXPECT_EQ(RecipeScreen.State, ScreenState::Edit);
  EXPECT_EQ(RecipeScreen.EditTarget, 1);
  EXPECT_FALSE(RecipeStore.Saved);
  EXPECT_EQ(Text(21, 1, 26), "EDIT COOKING INSTRUCTIONS ") << Dump();
}

TEST_F(RecipeMenuTest, ExitToMainLeavesAClearScreenAndTheCursorShown) {
  WriteFiles();
  // Going up twice from item 2 wraps to item 12, the last one.
  Press({Up, Up, Enter});
  EXPECT_TRUE(RunBook());
  EXPECT_EQ(RowText(1), std::string(80, ' '));
  EXPECT_EQ(RowText(25), std::string(80, ' '));
  EXPECT_TRUE(Console.screen.cursorVisible);
  EXPECT_EQ(host.bells, 0) << "a saved recipe is left without the warning";
}

}  // namespace
