// A "yes, save" to the not-saved warning whose save then fails: the command
// that asked (leaving, NEW RECIPE, LOAD A RECIPE) must not go on and lose the
// changes the cook meant to keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recipes/recipe_store.h"
#include "support/book_fixture.h"

namespace {

using FailedSaveTest = RecipeBookTest;

TEST_F(FailedSaveTest, TheAskingCommandStaysInTheMenuWithTheChangesKept) {
  struct Case {
    const char* name;
    std::vector<KeyCode> command;  // from RENAME RECIPE's bar position
    int bar;                       // where the bar stands afterwards
  };
  const std::vector<Case> cases = {
      {"Esc", {Esc}, 12},
      {"EXIT TO MAIN", {Down, Down, Down, Down, Down, Down, Down, Enter}, 12},
      {"NEW RECIPE", {Up, Up, Up, Enter}, 2},
      {"LOAD A RECIPE", {Up, Up, Enter}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    index.Slots[0].RecordNumber = 300;  // beyond any data file: the record write is refused
    WriteFiles();
    Press({Down, Down, Down, Enter});  // RENAME RECIPE on the blank slot 1
    Type("toast");
    Press(Enter);
    for (const KeyCode& k : c.command) Press(k);
    Press({PlainKey('y'), PlainKey('q')});  // save; then past the failure message

    EXPECT_FALSE(RunBook()) << "the book is still open";
    EXPECT_EQ(IndexOnDisk().Slots[0].Title, "NONAME") << "a save that cannot be made leaves the index as it was";
    EXPECT_FALSE(RecipeStore.Saved);
    EXPECT_EQ(RecipeStore.CurrentSlot, 1);
    EXPECT_EQ(RecipeStore.CurrentEntry.Title, "TOAST");
    EXPECT_EQ(RecipeStore.Index.Slots[0].Title, "TOAST") << "the index was not read again";
    EXPECT_EQ(BarItem(), c.bar) << Dump();
    EXPECT_EQ(FindOnRow(6, "WARNING!!!"), 0) << "the screen was restored";
    EXPECT_EQ(FindOnRow(11, "SAVE RECIPE"), 0);
    EXPECT_EQ(Text(17, 25, 5), "TOAST");
  }
}

}  // namespace
