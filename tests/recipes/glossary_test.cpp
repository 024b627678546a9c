// The cooking-terms glossary: stepping through the terms, what an entry shows
// and where each way out leads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "recipes/glossary_file.h"
#include "recipes/glossary_viewer.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/screen_states.h"
#include "common/program_state.h"
#include "support/book_fixture.h"

namespace {

using GlossaryTest = RecipeBookTest;

// A page is seven terms, but a step that would reach or pass an end jumps to the opposite one.
// From 9, PgUp gives 2, while from 8 it gives 66 and not 1. From 58, PgDn gives 65, while from 59
// it gives 1 and not 66.
TEST(GlossaryPagingTest, PgUpAndPgDnStepSevenOrJumpToTheOtherEnd) {
  struct Case {
    int from, up, down;
  };
  const std::vector<Case> cases = {
      {1, 66, 8}, {8, 66, 15}, {9, 2, 16}, {58, 51, 65}, {59, 52, 1}, {66, 59, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlossaryPageUp(c.from), c.up) << "PgUp from " << c.from;
    EXPECT_EQ(GlossaryPageDown(c.from), c.down) << "PgDn from " << c.from;
  }
}

TEST_F(GlossaryTest, KeysInTheViewerChooseTheTermShown) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    int entry;
  };
  // Ten PgDn from 1 visit 8, 15, 22, 29, 36, 43, 50, 57 and 64, and the tenth wraps to 1. Entry 66
  // is reached with Up from 1.
  const std::vector<Case> cases = {
      {"opens on entry 1", {}, 1},
      {"Up from 1 wraps to 66", {Up}, 66},
      {"Down", {Down}, 2},
      {"Up then Down", {Up, Down}, 1},
      {"PgUp from 1", {PgUp}, 66},
      {"PgDn from 1", {PgDn}, 8},
      {"PgUp from 66", {Up, PgUp}, 59},
      {"ten PgDn pass the end", std::vector<KeyCode>(10, PgDn), 1},
      {"F3 and letters do nothing", {Down, F3, PlainKey('a'), Enter}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the glossary, so each case opens on entry 1, and must come before the keys are
    // queued.
    Restart();
    WriteFiles();
    Press(F3);
    for (const KeyCode& k : c.keys) Press(k);
    // False is expected: the keys run out while the viewer is still waiting.
    EXPECT_FALSE(RunBook());
    EXPECT_EQ(Glossary.CurrentEntry, c.entry);
    const std::string term = "TERM " + std::to_string(c.entry);
    // The term is centred in 58 columns starting at 11, so "TERM 1" with 6 characters begins at 11
    // + 26 = 37. The blank added to the search keeps "TERM 6" from matching "TERM 66".
    EXPECT_EQ(FindOnRow(6, term + " "), 11 + (58 - static_cast<int>(term.size())) / 2) << Dump();
    EXPECT_EQ(Text(16, 8, 11 + static_cast<int>(std::to_string(c.entry).size())),
              "FIRST LINE " + std::to_string(c.entry));
    EXPECT_EQ(Fg(54, 1), Colors.MainText) << "the F3 label is lit while the glossary is open";
  }
}

TEST_F(GlossaryTest, AnEntryShowsItsLinesByTheSecondLine) {
  struct Case {
    const char* name;
    GlossaryEntry entry;
    int termColumn;
    std::vector<std::string> rows8to10;
  };
  const std::string Term22 = "ABCDEFGHIJKLMNOPQRSTUV";
  // The columns use the same centring: 22 characters leave 36, half of which is 18, giving column
  // 29. BASTE leaves 53, halved and rounded down to 26, giving 37.
  const std::vector<Case> cases = {
      {"three lines", {"BASTE", "ONE", "TWO", "THREE"}, 37, {"ONE", "TWO", "THREE"}},
      {"second line empty hides the third", {"BLANCH", "ONE", "", "THREE"}, 37, {"ONE", "", ""}},
      {"empty lines are skipped", {"BRAISE", "", "TWO", ""}, 37, {"", "TWO", ""}},
      {"a 22-character term starts at area column 18", {Term22, "ONE", "", ""}, 29, {"ONE", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Glossary.Buffer.Entries[4] = c.entry;
    Glossary.Loaded = true;
    // CurrentEntry counts from 1, so 5 selects Entries[4].
    Glossary.CurrentEntry = 5;
    // Without a cleared screen, lines from the case before could remain in rows that must be
    // blank.
    con::Reset();
    ShowGlossaryEntry();
    EXPECT_EQ(FindOnRow(6, c.entry.Term), c.termColumn) << Dump();
    EXPECT_EQ(Fg(c.termColumn, 6), Colors.PromptText);
    for (int r = 0; r < 3; ++r) {
      const std::string& want = c.rows8to10[r];
      // The expected text is padded to 10 columns, so a row meant to be empty must really be
      // blank.
      EXPECT_EQ(Text(16, 8 + r, 10), want + std::string(10 - want.size(), ' ')) << "row " << 8 + r;
    }
  }
}

TEST_F(GlossaryTest, EachWayOutGivesItsStateAndF1LeavesTheBoxStanding) {
  struct Case {
    const char* name;
    KeyCode key;
    ScreenState result;
  };
  const std::vector<Case> cases = {
      {"Left", Left, ScreenState::Switch},
      {"F2", F2, ScreenState::Switch},
      {"Right", Right, ScreenState::ShowOptions},
      {"F10", F10, ScreenState::ShowOptions},
      {"F1", F1, ScreenState::Help},
      {"Esc", Esc, ScreenState::Escaped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Program.ActiveModule = module::Recipes;
    SetRecipeColors();
    // A marker in the table behind the box: finding it again at row 3 proves that the viewer
    // restored the screen.
    RecipeStore.CurrentRecord.Ingredients[0].Name = "FLOUR";
    DrawRecipeScreen(RecipeStore.CurrentRecord);
    Press(c.key);
    std::optional<ScreenState> result;
    EXPECT_TRUE(Run([&] { result = GlossaryViewer(); }));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Fg(54, 1), Colors.HintText);
    // FindOnRow gives 0 when the text is absent. Only F1 leaves the box in place.
    const bool boxStands = FindOnRow(4, "COOKING TERMS GLOSSARY") != 0;
    EXPECT_EQ(boxStands, c.key == F1) << Dump();
    if (!boxStands) {
      EXPECT_EQ(Text(14, 3, 5), "FLOUR");
    }
  }
}

TEST_F(GlossaryTest, TheTermIsKeptBetweenOpeningsAndEscGoesToTheEditor) {
  WriteFiles();
  // Two Downs reach entry 3, and F10 goes back to the menu. No key moves the term after the second
  // opening, so 3 must have been remembered.
  Press({F3, Down, Down, F10});
  Press({Left, Esc});  // Left opens the glossary from the menu; Esc from it edits
  EXPECT_FALSE(RunBook());
  EXPECT_EQ(Glossary.CurrentEntry, 3);
  EXPECT_EQ(RecipeScreen.State, ScreenState::Edit);
  EXPECT_FALSE(RecipeStore.Saved);
}

TEST_F(GlossaryTest, F10ReturnsToTheMenuWithThePanel) {
  WriteFiles();
  Press({F3, Down, F10});
  EXPECT_FALSE(RunBook());
  EXPECT_EQ(RecipeScreen.State, ScreenState::Menu);
  // The Down key moved the glossary term and not the menu bar, which is still on item 2.
  EXPECT_EQ(BarItem(), 2) << Dump();
  EXPECT_EQ(Text(14, 3, 26), "            --            ") << "the table under the box is back";
  EXPECT_TRUE(RecipeStore.Saved);
}

TEST_F(GlossaryTest, AMissingGlossaryFileIsSaidInTheBox) {
  WriteFiles();
  // Only the glossary is removed. The index stays, so the program disk counts as present and the
  // message comes up in place of a disk prompt.
  std::filesystem::remove(dir.path() / "GLOSSARY.DAT");
  Press(F3);
  EXPECT_FALSE(RunBook());
  EXPECT_FALSE(Glossary.Loaded);
  EXPECT_NE(Dump().find("GLOSSARY.DAT could not be read"), std::string::npos) << Dump();
}

}  // namespace
