// NEW RECIPE, RENAME RECIPE, SWITCH CATEGORIES and DELETE A RECIPE through
// the options menu, and the serving-size field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recipes/recipe_changes.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "support/book_files.h"
#include "support/book_fixture.h"

namespace {

using RecipeChangesTest = RecipeBookTest;

// Twenty characters is the longest title these tests use, and it moves the message texts furthest
// to the left.
const std::string TwentyChars = "ABCDEFGHIJKLMNOPQRST";

// Press also takes a list of keys, so the type of this parameter is what selects the overload for
// a single key. The keys are queued here and handled later, when RunBook runs.
void Repeat(RecipeBookTest& rig, KeyCode k, int times, void (RecipeBookTest::*press)(KeyCode)) {
  for (int i = 0; i < times; ++i) (rig.*press)(k);
}

// A new recipe needs a title, a category and a serving size other than "0"; stopping at one of
// these leaves the slot blank and the book marked as saved. Where the bar ends up tells how far
// the entry got: item 3 without a title, item 2 after a later refusal, item 4 (EDIT RECIPE) on
// success.
TEST_F(RecipeChangesTest, NewRecipeIsCreatedOnlyWithTitleCategoryAndANonZeroServingSize) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // each field's text, "\x1b" for Esc; Enter follows each
    bool created;
    std::string serves;
    int bar;  // LOAD A RECIPE when no title was given; NEW RECIPE when the rest was refused
  };
  // NONAME marks a blank slot in the index, so it is refused as typed text, in lower case too. The
  // serving size is judged by its characters and not by its value: "0" is refused while "00" is
  // accepted and kept as "00".
  const std::vector<Case> cases = {
      {"Esc at the title", {"\x1b"}, false, "0", 3},
      {"empty title", {""}, false, "0", 3},
      {"NONAME is no title", {"noname"}, false, "0", 3},
      {"Esc at the category", {"pasta", "\x1b"}, false, "0", 2},
      {"empty category", {"pasta", ""}, false, "0", 2},
      {"NONAME is no category", {"pasta", "noname"}, false, "0", 2},
      {"serving size left empty", {"pasta", "main", ""}, false, "0", 2},
      {"serving size 0", {"pasta", "main", "0"}, false, "0", 2},
      {"serving size 00", {"pasta", "main", "00"}, true, "00", 4},
      {"serving size 6", {"pasta", "main", "6"}, true, "6", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    WriteFiles();
    Press(Enter);  // the bar starts on NEW RECIPE
    for (const std::string& field : c.typed) {
      // Esc ends the entry at once, so it is pressed without an Enter, which would otherwise reach
      // the menu and start the item under the bar.
      if (field == "\x1b") {
        Press(Esc);
      } else {
        Type(field);
        Press(Enter);
      }
    }
    // RunBook is false here because the module is still open and waiting when the queued keys are
    // used up.
    EXPECT_FALSE(RunBook());
    // This refers to the index in memory, while IndexOnDisk reads the file. A created recipe must
    // show up in the first and not yet in the second.
    const RecipeIndexEntry& slot = RecipeStore.Index.Slots[0];
    EXPECT_EQ(RecipeStore.CurrentSlot, 1);
    EXPECT_EQ(slot.Title, c.created ? "PASTA" : "NONAME");
    EXPECT_EQ(slot.Category, c.created ? "MAIN" : "NONAME");
    EXPECT_EQ(slot.ServingSize, c.serves);
    EXPECT_EQ(RecipeStore.CurrentEntry.Title, slot.Title);
    EXPECT_EQ(RecipeStore.Saved, !c.created);
    EXPECT_EQ(BarItem(), c.bar) << Dump();
    EXPECT_EQ(Text(17, 25, 6), c.created ? "PASTA " : "NONAME");
    EXPECT_EQ(IndexOnDisk().Slots[0].Title, "NONAME") << "nothing is written before SAVE CHANGES";
  }
}

TEST_F(RecipeChangesTest, SaveChangesWritesTheNewRecipeAndItsIngredients) {
  WriteFiles();
  Press(Enter);
  for (const char* field : {"pasta", "main", "6"}) {
    Type(field);
    Press(Enter);
  }
  // Creating the recipe left the bar on item 4, so three Ups lead to item 1.
  Press({Up, Up, Up, Enter});  // EDIT RECIPE -> SAVE CHANGES
  EXPECT_FALSE(RunBook());
  const RecipeIndexEntry slot = IndexOnDisk().Slots[0];
  EXPECT_EQ(slot.Title, "PASTA");
  EXPECT_EQ(slot.Category, "MAIN");
  EXPECT_EQ(slot.ServingSize, "6");
  EXPECT_EQ(slot.RecordNumber, 1);
  EXPECT_TRUE(RecipeStore.Saved);
  EXPECT_EQ(BarItem(), 3);
}

// The field is called directly with a value it may change: that value is replaced when a valid
// number is entered and kept on Esc or an empty Enter. With "4x" the first Enter is refused but
// the text stays, so Backspace and 5 make it "45". A leading letter brings up the range message
// instead, and entry then starts afresh.
TEST_F(RecipeChangesTest, ServingSizeField) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<KeyCode> keys;
    std::string result;
    bool rangeMessage;
  };
  const KeyCode x = PlainKey('x'), four = PlainKey('4'), five = PlainKey('5'), zero = PlainKey('0');
  const std::vector<Case> cases = {
      {"one digit", "0", {four, Enter}, "4", false},
      {"two zeros stay two characters", "0", {zero, zero, Enter}, "00", false},
      {"empty keeps the value passed in", "7", {Enter}, "7", false},
      {"Esc keeps the value passed in", "7", {four, Esc}, "7", false},
      {"digit and letter stay for correction", "0", {four, x, Enter, Backspace, five, Enter}, "45", false},
      {"a letter first shows the range", "0", {x, Enter, PlainKey('3'), Enter}, "3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::string rangeText;
    // The message is on screen for just the three-second wait, so it is copied during that wait.
    // If no such wait happens rangeText stays empty, which is what the other cases expect.
    host.onSleep = [&](int ms) {
      if (ms == 3000) rangeText = Text(21, 8, 39);
    };
    for (const KeyCode& k : c.keys) Press(k);
    std::string value = c.start;
    EXPECT_TRUE(Run([&] { EnterServingSize(value, "  TEST"); }));
    EXPECT_EQ(value, c.result);
    EXPECT_EQ(rangeText, c.rangeMessage ? " SERVING SIZE must range from 0 to 99. " : "");
  }
}

// The duplicate question is answered before the category is asked for. N and Esc drop the new
// recipe; Y and Enter return to the title field, and the second title goes into slot 2, as slot 1
// holds the existing recipe.
TEST_F(RecipeChangesTest, DuplicateTitleAsksForAnotherOne) {
  struct Case {
    const char* name;
    std::string existing;
    int textColumn;
    KeyCode answer;
    bool created;
  };
  const std::vector<Case> cases = {
      {"N gives up", "SOUP", 17, PlainKey('n'), false},
      {"Esc gives up", "SOUP", 17, Esc, false},
      {"Enter tries again", "SOUP", 17, Enter, true},
      {"a 20-character title starts at column 2", TwentyChars, 11, PlainKey('y'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    AddFlourRecipe(1, c.existing);
    WriteFiles();
    std::vector<std::string> rows;
    // The question is gone by the time RunBook returns, so its rows are copied when a key is about
    // to be read. FindOnRow gives 0 when the text is not there, and the test on rows keeps the
    // first copy.
    host.onKey = [&] {
      if (FindOnRow(4, "DUPLICATE RECIPE NAME") != 0 && rows.empty())
        rows = {Text(c.textColumn, 6, 7 + static_cast<int>(c.existing.size()) + 33), Text(10, 7, 38)};
    };
    Press(Enter);
    Type(c.existing);
    Press({Enter, c.answer});
    if (c.created) {
      for (const char* field : {"stew", "main", "4"}) {
        Type(field);
        Press(Enter);
      }
    }
    EXPECT_FALSE(RunBook());
    ASSERT_EQ(rows.size(), 2u) << Dump();
    EXPECT_EQ(rows[0], "Sorry, " + c.existing + " matches an existing recipe name.");
    EXPECT_EQ(rows[1], "                     Try another? Y/N ");
    EXPECT_EQ(host.bells, 1);
    EXPECT_EQ(RecipeStore.Index.Slots[1].Title, c.created ? "STEW" : "NONAME");
    EXPECT_EQ(RecipeStore.Index.Slots[0].Title, c.existing);
  }
}

// The new title is compared with the whole index including the recipe's own slot, so entering the
// present title counts as a duplicate. An empty entry changes nothing and leaves the saved mark
// alone. Index and CurrentEntry hold the same data twice and must agree afterwards.
TEST_F(RecipeChangesTest, RenameAndSwitchCategory) {
  struct Case {
    const char* name;
    bool fullBook;  // full: slot 99 "RECIPE 99" is shown; else the blank slot 1
    int downs;      // from NEW RECIPE to the item
    std::string typed;
    bool duplicate;
    std::string title, category;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"rename to its own title", true, 3, "recipe 99", true, "RECIPE 99", "MAIN", true},
      {"rename", true, 3, "new name", false, "NEW NAME", "MAIN", false},
      {"rename left empty", true, 3, "", false, "RECIPE 99", "MAIN", true},
      {"switch category", true, 4, "soups", false, "RECIPE 99", "SOUPS", false},
      {"switch category left empty", true, 4, "", false, "RECIPE 99", "MAIN", true},
      {"rename the blank recipe", false, 3, "toast", false, "TOAST", "NONAME", false},
      {"switch category of the blank recipe", false, 4, "soups", false, "NONAME", "SOUPS", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The index starts blank in each case, so the two cases on the blank recipe do not see the 99
    // recipes of the cases before them.
    index = EmptyIndex();
    if (c.fullBook) FillBook();
    WriteFiles();
    const int slot = c.fullBook ? 99 : 1;
    bool sawDuplicate = false;
    // The flag stays set once the box has been seen, because later keys are read after the box has
    // gone.
    host.onKey = [&] { sawDuplicate = sawDuplicate || FindOnRow(4, "DUPLICATE RECIPE NAME") != 0; };
    Repeat(*this, Down, c.downs, &RecipeBookTest::Press);
    Press(Enter);
    Type(c.typed);
    Press(Enter);
    if (c.duplicate) Press(PlainKey('n'));
    EXPECT_FALSE(RunBook());
    EXPECT_EQ(sawDuplicate, c.duplicate);
    EXPECT_EQ(RecipeStore.Index.Slots[slot - 1].Title, c.title);
    EXPECT_EQ(RecipeStore.Index.Slots[slot - 1].Category, c.category);
    EXPECT_EQ(RecipeStore.CurrentEntry.Title, c.title);
    EXPECT_EQ(RecipeStore.CurrentEntry.Category, c.category);
    EXPECT_EQ(RecipeStore.Saved, c.saved);
    // The bar starts on item 2, so three Downs reach 5, RENAME RECIPE, and four reach 6, SWITCH
    // CATEGORIES.
    EXPECT_EQ(BarItem(), c.downs + 2) << "the bar stays on the item";
  }
}

// With 99 slots taken, NEW RECIPE ends in a message that the q dismisses. The recipe open before
// must come back unchanged and still count as saved, with the bar on LOAD A RECIPE.
TEST_F(RecipeChangesTest, FullBookRefusesNewRecipeAndReopensThePreviousOne) {
  FillBook();
  WriteFiles();
  std::string shown;
  host.onKey = [&] {
    if (shown.empty() && FindOnRow(4, "DATA DISKS FULL") != 0) shown = Dump();
  };
  Press({Enter, PlainKey('q')});
  EXPECT_FALSE(RunBook());
  EXPECT_NE(shown.find("99 recipes"), std::string::npos) << shown;
  EXPECT_GE(host.Beeps(), 1);
  EXPECT_EQ(RecipeStore.CurrentSlot, 99);
  EXPECT_EQ(RecipeStore.CurrentEntry.Title, "RECIPE 99");
  EXPECT_TRUE(RecipeStore.Saved);
  EXPECT_EQ(BarItem(), 3) << Dump();
}

// Deleting turns the slot back into a blank one, with NONAME twice, serving size "0" and an empty
// record, but just in memory, so the recipe then counts as unsaved. A key other than the answers
// keeps the question open: after q it still takes the N.
TEST_F(RecipeChangesTest, DeleteARecipeAsksFirst) {
  struct Case {
    const char* name;
    std::string title;
    int textColumn;
    std::vector<KeyCode> answer;
    bool deleted;
  };
  const std::vector<Case> cases = {
      {"N keeps it", "RECIPE 99", 25, {PlainKey('n')}, false},
      {"Esc keeps it", "RECIPE 99", 25, {Esc}, false},
      {"other keys are refused, then N", "RECIPE 99", 25, {PlainKey('q'), PlainKey('N')}, false},
      {"Enter deletes", "RECIPE 99", 25, {Enter}, true},
      {"a 20-character title starts at column 1", TwentyChars, 20, {PlainKey('y')}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    FillBook();
    // Slot 99 is written a second time to give it the title of the case; it is the slot a full
    // book opens on.
    AddFlourRecipe(99, c.title);
    WriteFiles();
    std::string question;
    host.onKey = [&] {
      // Twelve cells come before the title and five after it, which gives the 17 added to its
      // length.
      if (question.empty() && FindOnRow(5, "DELETE RECIPE") != 0)
        question = Text(c.textColumn, 7, 17 + static_cast<int>(c.title.size()));
    };
    Repeat(*this, Down, 9, &RecipeBookTest::Press);
    Press(Enter);
    for (const KeyCode& k : c.answer) Press(k);
    EXPECT_FALSE(RunBook());
    EXPECT_EQ(question, "     Delete " + c.title + "? Y/N");
    const RecipeIndexEntry& slot = RecipeStore.Index.Slots[98];
    EXPECT_EQ(slot.Title, c.deleted ? "NONAME" : c.title);
    EXPECT_EQ(slot.Category, c.deleted ? "NONAME" : "MAIN");
    EXPECT_EQ(slot.ServingSize, c.deleted ? "0" : "4");
    EXPECT_EQ(RecipeStore.CurrentEntry.Title, slot.Title);
    EXPECT_EQ(RecipeStore.CurrentRecord.Ingredients[0].Name.empty(), c.deleted);
    EXPECT_EQ(RecipeStore.CurrentRecord.Instructions[0].empty(), c.deleted);
    EXPECT_EQ(RecipeStore.Saved, !c.deleted);
    EXPECT_EQ(IndexOnDisk().Slots[98].Title, c.title) << "nothing is written before SAVE CHANGES";
  }
}

// Once the deletion is saved, slot 99 is free and the next new recipe takes it. The file still
// shows the blank slot, since BREAD has not been saved, so disk and memory must differ at the end.
TEST_F(RecipeChangesTest, ASavedDeletionFreesTheSlotForTheNextNewRecipe) {
  FillBook();
  WriteFiles();
  Repeat(*this, Down, 9, &RecipeBookTest::Press);
  Press({Enter, Enter});  // delete slot 99
  Repeat(*this, Down, 2, &RecipeBookTest::Press);
  Press(Enter);  // bar 11 -> 1: SAVE CHANGES, which moves the bar to 3
  Press({Up, Enter});  // NEW RECIPE
  for (const char* field : {"bread", "baking", "2"}) {
    Type(field);
    Press(Enter);
  }
  EXPECT_FALSE(RunBook());
  const RecipeIndexEntry onDisk = IndexOnDisk().Slots[98];
  EXPECT_EQ(onDisk.Title, "NONAME");
  EXPECT_EQ(onDisk.ServingSize, "0");
  const RecipeRecord cleared = RecordOnDisk(99);
  EXPECT_EQ(cleared.Ingredients[0].Quantity, "0");
  EXPECT_EQ(cleared.Ingredients[0].Unit, NoUnit);
  EXPECT_TRUE(cleared.Ingredients[0].Name.empty());
  EXPECT_TRUE(cleared.Instructions[0].empty());
  EXPECT_EQ(RecipeStore.CurrentSlot, 99);
  EXPECT_EQ(RecipeStore.Index.Slots[98].Title, "BREAD");
  EXPECT_EQ(BarItem(), 4) << Dump();
}

}  // namespace

namespace {

TEST_F(RecipeChangesTest, NewRecipeAfterADeclinedSaveDropsTheUnsavedRename) {
  FillBook();
  WriteFiles();
  Press({Down, Down, Down, Enter});  // RENAME RECIPE on slot 99
  Type("new name");
  // Renaming leaves the bar on item 5, so three Ups reach NEW RECIPE. The unsaved rename brings up
  // the save question first.
  Press({Enter, Up, Up, Up, Enter});  // NEW RECIPE
  Press({PlainKey('n')});              // do not save the rename
  EXPECT_FALSE(RunBook());
  // The book has no free slot, so after the N the run stops at this message. By then the index
  // must hold the old title again.
  EXPECT_NE(Dump().find("DATA DISKS FULL"), std::string::npos) << Dump();
  EXPECT_EQ(RecipeStore.Index.Slots[98].Title, "RECIPE 99") << "the index was read again";
  EXPECT_EQ(IndexOnDisk().Slots[98].Title, "RECIPE 99");
}

}  // namespace
