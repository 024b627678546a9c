#include "recipes/recipe_search.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/book_fixture.h"

namespace {

std::string Slots(const SlotList& s) {
  std::string out;
  for (int n : s) out += std::to_string(n) + " ";
  return out;
}

class RecipeSearchTest : public RecipeBookTest {
 protected:
  RecipeSearchTest() { keyGapMs = 1000; }
  void StandardBook() {
    AddRecipe(3, "OMELETTE", "BREAKFAST", {"EGGS", "MILK", "BUTTER"});
    AddRecipe(5, "PARMIGIANA", "DINNER", {"OLIVE OIL", "TOMATOES", "BASIL", "EGGPLANT"});
    AddRecipe(8, "POUND CAKE", "DESSERT", {"BUTTER", "FLOUR", "EGGS", "SUGAR"});
    AddRecipe(9, "FLATBREAD", "BAKING", {"FLOUR", "WATER", "SALT"});
    // An ingredient on the last of the twenty lines is searched too.
    RecipeRecord& r = AddRecipe(12, "LEMON CURD", "DESSERT", {"LEMONS"});
    r.Ingredients[19].Name = "SUGAR";
    // Deleted slot with ingredients left in its record: never read.
    AddRecipe(20, "NONAME", "NONAME", {"EGGS"});
    WriteBook();
  }

  // The result list: rows 5 to 21 of columns 7 to 41, entries from column 9.
  std::string ListLine(int i) const { return Text(9, 5 + i, 32); }
};

TEST_F(RecipeSearchTest, IngredientFragments) {
  StandardBook();
  struct Case {
    std::string f1, f2, f3, category, found;
  } cases[] = {
      {"EGG", "", "", "", "3 5 8 "},  // EGGPLANT matches EGG
      {"FLOUR", "SUGAR", "", "", "8 "},  // two fragments in different lines
      {"SUGAR", "", "", "", "8 12 "},   // the twentieth line counts
      {"FLOUR", "", "", "", "8 9 "},
      {"EGG", "BUTTER", "MILK", "", "3 "},
      {"EGG", "FLOUR", "SALT", "", ""},  // each fragment must be somewhere
      {"EGG", "", "", "DESSERT", "8 "},
      {"SUGAR", "", "", "DESSERT", "8 12 "},
      {"EGG", "", "", "DESSER", ""},  // categories compare exactly
      {"egg", "", "", "", ""},       // so do fragments
      {"TRUFFLE", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Slots(SearchByIngredients(c.f1, c.f2, c.f3, c.category)), c.found)
        << c.f1 << "/" << c.f2 << "/" << c.f3 << " in " << c.category;
  }
}

TEST_F(RecipeSearchTest, OnePositionedReadPerCandidateOnly) {
  StandardBook();
  SearchByIngredients("EGG", "", "", "");
  EXPECT_EQ(SearchReads.RecordsRead, 5) << "five titled slots; the deleted one is not read";
  EXPECT_EQ(SearchReads.BytesRead, 5 * RecipeRecordSize);
  SearchByIngredients("EGG", "", "", "DESSERT");
  EXPECT_EQ(SearchReads.RecordsRead, 2) << "slots of other categories are not read";
}

TEST_F(RecipeSearchTest, ShortDataFileFindsOnlyWhatIsThere) {
  StandardBook();
  // The file ends inside record 8: slot 9 and 12 cannot be read.
  dir.Write("RECIPE1.DAT", dir.Read("RECIPE1.DAT").substr(0, 7 * RecipeRecordSize + 100));
  EXPECT_EQ(Slots(SearchByIngredients("FLOUR", "", "", "")), "8 ");
  EXPECT_EQ(Slots(SearchByIngredients("SUGAR", "", "", "")), "");
}

TEST_F(RecipeSearchTest, MissingDataFileAsksForTheDataDiskFirst) {
  StandardBook();
  const std::string dat = dir.Read("RECIPE1.DAT");
  std::filesystem::remove(dir.path() / "RECIPE1.DAT");
  std::string shown;
  // The cook inserts the disk while the prompt waits, then strikes a key.
  host.onWaitKey = [&] {
    if (!shown.empty()) return;
    shown = RowText(10);
    dir.Write("RECIPE1.DAT", dat);
    host.Press(PlainKey(' '));
  };
  SlotList found;
  ASSERT_TRUE(Run([&] { found = SearchByIngredients("FLOUR", "", "", ""); }));
  host.onWaitKey = nullptr;
  EXPECT_NE(shown.find("Insert DATA DISK1 into drive C and strike any key..."), std::string::npos) << shown;
  EXPECT_EQ(Slots(found), "8 9 ");
}

TEST_F(RecipeSearchTest, CategorySearchListsABlankRecipeGivenACategory) {
  AddRecipe(2, "NONAME", "SOUPS");
  AddRecipe(4, "MINESTRONE", "SOUPS");
  AddRecipe(6, "NONAME", "SOUPS");
  AddRecipe(7, "PANCAKES", "BREAKFAST");
  WriteBook();
  EXPECT_EQ(Slots(SearchByCategory("SOUPS")), "2 4 6 ");

  // Through the dialog: mark CATEGORIES, choose SOUPS (second after BREAKFAST).
  Press({Space, Enter, Down, Enter});
  int result = -1;
  Press({Down, Down, Enter});  // third line of the sorted list
  ASSERT_TRUE(Run([&] { result = FindRecipe(true, 0); })) << Dump();
  // Sorted by title, the two blank recipes keep their slot order after MINESTRONE.
  EXPECT_EQ(ListLine(1), "MINESTRONE           DATA DISK 1");
  EXPECT_EQ(ListLine(2), "NONAME               DATA DISK 1");
  EXPECT_EQ(ListLine(3), "NONAME               DATA DISK 1");
  EXPECT_EQ(result, 6);
}

TEST_F(RecipeSearchTest, IngredientSearchThroughTheDialog) {
  StandardBook();
  Press({Down, Space, Enter});
  Type("egg\r\r\r");
  Press({Down, Enter});
  int result = -1;
  ASSERT_TRUE(Run([&] { result = FindRecipe(true, 0); })) << Dump();
  EXPECT_EQ(ListLine(1), "OMELETTE             DATA DISK 1");
  EXPECT_EQ(ListLine(2), "PARMIGIANA           DATA DISK 1");
  EXPECT_EQ(ListLine(3), "POUND CAKE           DATA DISK 1");
  EXPECT_EQ(FindOnRow(4, "FOUND THE FOLLOWING RECIPES:"), 11) << Dump();
  EXPECT_EQ(result, 5);
}

TEST_F(RecipeSearchTest, ResultsWithoutAChoice) {
  StandardBook();
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    int result;
  } cases[] = {
      {"Esc in the dialog", {Space, Esc}, NothingChosen},
      {"nothing marked", {Enter}, NothingChosen},
      {"no match", {Down, Space, Enter, PlainKey('Z'), Enter, Enter, Enter}, NothingFound},
      {"Esc in the result list", {Down, Space, Enter, PlainKey('E'), Enter, Enter, Enter, Esc},
       NothingChosen},
      {"Esc in the category list, nothing else marked", {Space, Enter, Esc}, NothingChosen},
      // With INGREDIENTS also marked the search runs over all categories.
      {"Esc in the category list with ingredients", {Space, Space, Enter, Esc, PlainKey('F'), Enter, Enter,
                                                     Enter, End, Enter},
       8},
  };
  for (const Case& c : cases) {
    for (const KeyCode& k : c.keys) host.PressAfter(1000, k);
    int result = -1;
    EXPECT_TRUE(Run([&] { result = FindRecipe(true, 0); })) << c.what << "\n" << Dump();
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(host.KeysLeft(), 0u) << c.what;
  }
}

TEST_F(RecipeSearchTest, TitlesMarkExcludesTheOtherKinds) {
  StandardBook();
  // Marks stand in column 24 of rows 7 (categories), 8 (ingredients), 9 (titles).
  auto marks = [&] { return std::string{char(Ch(24, 7)), char(Ch(24, 8)), char(Ch(24, 9))}; };
  auto litRow = [&] {
    for (int row = 7; row <= 9; ++row)
      if (Bg(30, row) == (Colors.SelectBg & 7) && Fg(30, row) == Colors.SelectText) return row;
    return 0;
  };
  const char m = 26;
  struct Case {
    std::vector<KeyCode> keys;
    std::string marks;
    int lit;  // Space moves the bar on, third to first
  } cases[] = {
      {{}, {' ', ' ', ' '}, 7},
      {{Space}, {m, ' ', ' '}, 8},
      {{Space, Space}, {m, m, ' '}, 9},
      {{Space, Down, Space}, {' ', ' ', m}, 7},  // TITLES after CATEGORIES
      // Up wraps to TITLES; Space there moves the bar to CATEGORIES, whose mark clears TITLES.
      {{Up, Space, Space}, {m, ' ', ' '}, 8},
      {{Up, Space, Down, Space}, {' ', m, ' '}, 9},  // INGREDIENTS after TITLES
      {{Space, Up, Space}, {' ', ' ', ' '}, 8},       // unmarking counts as marking
  };
  for (const Case& c : cases) {
    for (const KeyCode& k : c.keys) host.PressAfter(1000, k);
    SearchCriteria criteria;
    EXPECT_FALSE(Run([&] { EnterSearchCriteria(criteria); }));  // stopped while the dialog waits
    EXPECT_EQ(marks(), c.marks) << Dump();
    EXPECT_EQ(litRow(), c.lit) << c.keys.size();
  }
  EXPECT_EQ(Text(30, 8, 20), " SEARCH INGREDIENTS ");
}

TEST_F(RecipeSearchTest, DeclinedChangesAreDroppedOnlyInTheRecipeBook) {
  StandardBook();
  struct Case {
    uint8_t module;
    bool saved;
    std::string title;  // slot 3 after the search
  } cases[] = {
      {module::Recipes, false, "OMELETTE"},  // reloaded from RECIPE.INX
      {module::Recipes, true, "FRITTATA"},
      {module::Planner, false, "FRITTATA"},  // the planner never reloads here
  };
  for (const Case& c : cases) {
    Program.ActiveModule = c.module;
    RecipeStore.Index.Slots[2].Title = "FRITTATA";  // renamed, not saved
    int result = -1;
    host.PressAfter(1000, Esc);
    ASSERT_TRUE(Run([&] { result = FindRecipe(c.saved, 0); }));
    EXPECT_EQ(result, NothingChosen);
    EXPECT_EQ(RecipeStore.Index.Slots[2].Title, c.title) << int(c.module) << c.saved;
  }
}

TEST_F(RecipeSearchTest, NoEntriesFoundWaitsForAKeyAndFlushes) {
  host.PressAfter(3000, PlainKey('x'));
  host.Press(PlainKey('y'));
  ASSERT_TRUE(Run([] { ShowNoEntriesFound(); }));
  EXPECT_EQ(FindOnRow(6, "Sorry, no entries found, strike any key..."), 20) << Dump();
  EXPECT_EQ(host.KeysLeft(), 0u);
  EXPECT_EQ(host.Beeps(), 1);
}

}  // namespace
