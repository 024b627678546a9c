// The search dialogs as the cook sees them, and the ingredient search agreeing
// with the opened recipe on a damaged data file.
#include <string>
#include <vector>

#include "recipes/recipe_search.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "support/book_fixture.h"

namespace {

struct Piece {
  std::string text;
  int color;
};

class SearchRulesTest : public RecipeBookTest {
 protected:
  SearchRulesTest() { keyGapMs = 1000; }
  // Checks pieces written one after another from (col, row): each text and
  // the colour of each of its characters.
  void ExpectPieces(int col, int row, const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
      EXPECT_EQ(Text(col, row, static_cast<int>(p.text.size())), p.text) << "at " << col << "," << row << "\n"
                                                                          << Dump();
      for (size_t i = 0; i < p.text.size(); ++i)
        EXPECT_EQ(Fg(col + static_cast<int>(i), row), p.color) << "'" << p.text << "' at " << col + i << "," << row;
      col += static_cast<int>(p.text.size());
    }
  }
};

TEST_F(SearchRulesTest, CriteriaDialogHintLines) {
  WriteBook();
  SearchCriteria criteria;
  EXPECT_FALSE(Run([&] { EnterSearchCriteria(criteria); }));  // waits for a key
  const int main = Colors.MainText, hint = Colors.HintText;
  // Box 19..60 x 3..13: title row 4 from column 21, interior from column 22, row 5.
  EXPECT_EQ(FindOnRow(4, "ENTER SEARCH STRINGS"), 31) << Dump();
  ExpectPieces(23, 5,
               {{"\x18", main}, {" and ", hint}, {"\x19", main}, {" =", main}, {" select, ", hint},
                {"\"ENTER\" = ", main}, {"accept", hint}});
  ExpectPieces(23, 11, {{"Use ", hint}, {"\"SPACE BAR\" ", main}, {"to mark or unmark.", hint}});
  EXPECT_EQ(host.Beeps(), 1);
}

TEST_F(SearchRulesTest, IngredientDialogAsksForMoreOnlyAfterAFirstFragment) {
  WriteBook();
  const int main = Colors.MainText, hint = Colors.HintText;
  struct Case {
    const char* typed;  // the keys run out after them
    bool finished;      // the dialog returned
    std::string first;
    bool secondShown, thirdShown;
  } cases[] = {
      {"\r", true, "", false, false},            // an empty first fragment ends it
      {"egg\r", false, "EGG", true, false},      // upper-cased; the second is asked for
      {"egg\rflour\r", false, "EGG", true, true},
      {"egg\r\r\r", true, "EGG", true, true},
  };
  for (const Case& c : cases) {
    std::string fragments[3];
    Type(c.typed);
    EXPECT_EQ(Run([&] { EnterIngredientStrings(fragments, "  TITLE"); }), c.finished) << c.typed;
    // Box 17..62 x 3..13: interior from column 20, row 5.
    ExpectPieces(20, 5, {{" Enter ", hint}, {"INGREDIENTS ", main}, {"to search for below:", hint}});
    ExpectPieces(20, 11, {{"   \"Enter\" ", main}, {"to accept current entry. ", hint}});
    ExpectPieces(22, 7, {{"   1>", hint}});
    EXPECT_EQ(Text(27, 7, 26), c.first + std::string(26 - c.first.size(), ' ')) << c.typed;
    if (!c.first.empty()) {
      EXPECT_EQ(Fg(27, 7), 15) << "typed in white";
    }
    EXPECT_EQ(Text(22, 8, 5), c.secondShown ? "   2>" : "     ") << c.typed << "\n" << Dump();
    EXPECT_EQ(Text(22, 9, 5), c.thirdShown ? "   3>" : "     ") << c.typed;
    EXPECT_EQ(fragments[0], c.first) << c.typed;
  }
}

// The file ends inside slot 8's record: its third line (EGGS) is cut within
// its 35 bytes though the name's own bytes came. Opened, that line reads
// cleared, so the search must not find the recipe by it either.
TEST_F(SearchRulesTest, ShortRecordIsSearchedAsTheRecipeBookReadsIt) {
  AddRecipe(3, "OMELETTE", "BREAKFAST", {"EGGS", "MILK"});
  AddRecipe(8, "POUND CAKE", "DESSERT", {"BUTTER", "FLOUR", "EGGS", "SUGAR"});
  WriteBook();
  const std::string full = dir.Read("RECIPE1.DAT");
  struct Case {
    size_t bytesOfRecord8;
    const char* eggFinds;
    const char* flourFinds;
  } cases[] = {
      {1480, "3 8 ", "8 "},
      {105, "3 8 ", "8 "},  // line 3 complete
      {100, "3 ", "8 "},    // line 3 cut after its name
      {69, "3 ", ""},       // line 2 cut one byte short
      {0, "3 ", ""},
  };
  auto slots = [](const SlotList& s) {
    std::string out;
    for (int n : s) out += std::to_string(n) + " ";
    return out;
  };
  for (const Case& c : cases) {
    dir.Write("RECIPE1.DAT", full.substr(0, 7 * RecipeRecordSize + c.bytesOfRecord8));
    EXPECT_EQ(slots(SearchByIngredients("EGG", "", "", "")), c.eggFinds) << c.bytesOfRecord8;
    EXPECT_EQ(slots(SearchByIngredients("FLOUR", "", "", "")), c.flourFinds) << c.bytesOfRecord8;
    EXPECT_EQ(SearchReads.BytesRead, RecipeRecordSize + static_cast<long long>(c.bytesOfRecord8))
        << "bytes that came from slots 3 and 8";
    LoadRecipe(8);
    const bool eggShown = RecipeStore.CurrentRecord.Ingredients[2].Name == "EGGS";
    EXPECT_EQ(eggShown, std::string(c.eggFinds) == "3 8 ") << c.bytesOfRecord8;
  }
}

}  // namespace
