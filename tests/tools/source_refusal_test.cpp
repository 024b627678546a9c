// Sources that do not fit their fields are refused with the file and line,
// and the disk directory is left alone.
#include <filesystem>
#include <string>
#include <vector>

#include "disk_fixture.h"
#include "recipes/units.h"
#include "tools/mkdisk/recipe_source.h"
#include "tools/mkdisk/source_text.h"

namespace fs = std::filesystem;

namespace {

// A recipe whose first ingredient is on line 6 and whose instructions follow
// the INSTRUCTIONS: line after the ingredients.
std::string Recipe(const std::vector<std::string>& ingredients, const std::vector<std::string>& instructions = {"Mix."},
                   const std::string& title = "TEST DISH", const std::string& serves = "4",
                   const std::string& slot = "50") {
  std::string text = "SLOT: " + slot + "\nTITLE: " + title + "\nCATEGORY: TESTS\nSERVES: " + serves + "\nINGREDIENTS:\n";
  for (const auto& line : ingredients) text += line + "\n";
  text += "INSTRUCTIONS:\n";
  for (const auto& line : instructions) text += line + "\n";
  return text;
}

std::vector<std::string> Repeat(int count, const std::string& line) { return std::vector<std::string>(count, line); }

// Gives a whole file as text, each line ended by a newline, where Repeat gives the separate lines
// that Recipe takes.
std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

// The shipped glossary without its last term (and its explanation lines).
std::string GlossaryWithoutLastTerm() {
  std::string text = ReadFile(DataDir() / "glossary.txt");
  // The newline on either side makes the match a whole line, not a word inside an explanation.
  // Cutting at last + 1 keeps the newline that ends the line before. The shipped glossary must end
  // with this term: with another after it, more than one would be cut and the count of 65 would
  // not come out.
  size_t last = text.rfind("\nZEST\n");
  return text.substr(0, last + 1);
}

// Gives each test its own copy of the shipped sources to spoil, so the shipped directory itself is
// never written to.
class SourceRefusalTest : public DiskTest {
 protected:
  // The base class is built first, so the work directory already exists when data() is used here.
  SourceRefusalTest() { fs::copy(DataDir(), data(), fs::copy_options::recursive); }
  fs::path data() const { return work.path() / "data"; }
};

TEST_F(SourceRefusalTest, BadSourcesAreRefusedNamingFileAndLine) {
  // A marker compared with the content below; a case that carries it deletes the file instead of
  // writing it.
  const std::string Remove = "<remove>";
  struct Case {
    const char* what;
    std::string file;  // below the data directory
    std::string content;
    // Zero suits faults that belong to no single line, such as a missing file, an absent section,
    // a slot claimed twice or a wrong number of terms.
    int line;  // 0: the message names the file only
    std::string reason;
  } cases[] = {
      {"name of 27 characters", "recipes/bad.txt", Recipe({"1 CUP ABCDEFGHIJKLMNOPQRSTUVWXYZA"}), 6,
       "longer than 26 characters"},
      {"unknown unit", "recipes/bad.txt", Recipe({"1 CUP FLOUR", "2 SPOON SUGAR"}), 7, "unknown unit \"SPOON\""},
      {"improper fraction", "recipes/bad.txt", Recipe({"3/2 CUP MILK"}), 6, "bad fraction \"3/2\""},
      {"zero denominator", "recipes/bad.txt", Recipe({"1 1/0 CUP MILK"}), 6, "bad fraction \"1/0\""},
      {"two-digit numerator", "recipes/bad.txt", Recipe({"12/16 CUP MILK"}), 6, "bad fraction \"12/16\""},
      {"denominator 17", "recipes/bad.txt", Recipe({"1/17 CUP MILK"}), 6, "bad fraction \"1/17\""},
      {"letters as fraction", "recipes/bad.txt", Recipe({"a/b CUP MILK"}), 6, "bad fraction \"a/b\""},
      {"four-digit quantity", "recipes/bad.txt", Recipe({"1000 CUP WATER"}), 6, "one to three digits"},
      {"no name", "recipes/bad.txt", Recipe({"2 CUP"}), 6, "ingredient name missing"},
      {"21 ingredients", "recipes/bad.txt", Recipe(Repeat(21, "1 CUP WATER")), 26, "more than 20 ingredients"},
      {"title of 21 characters", "recipes/bad.txt", Recipe({"1 CUP WATER"}, {"Mix."}, "ABCDEFGHIJKLMNOPQRSTU"), 2,
       "longer than 20 characters"},
      {"title NONAME", "recipes/bad.txt", Recipe({"1 CUP WATER"}, {"Mix."}, "noname"), 2, "NONAME"},
      {"serves 0", "recipes/bad.txt", Recipe({"1 CUP WATER"}, {"Mix."}, "SOUP", "0"), 4, "from 1 to 99"},
      {"serves 100", "recipes/bad.txt", Recipe({"1 CUP WATER"}, {"Mix."}, "SOUP", "100"), 4, "from 1 to 99"},
      {"slot 100", "recipes/bad.txt", Recipe({"1 CUP WATER"}, {"Mix."}, "SOUP", "4", "100"), 1, "from 1 to 99"},
      {"instruction of 78 characters", "recipes/bad.txt", Recipe({"1 CUP WATER"}, {"Mix.", std::string(78, 'a')}), 9,
       "78 characters long"},
      {"11 instruction lines", "recipes/bad.txt", Recipe({"1 CUP WATER"}, Repeat(11, "Stir.")), 18,
       "more than 10 instruction lines"},
      {"non-ASCII in an instruction", "recipes/bad.txt", Recipe({"1 CUP WATER"}, {"Heat to 100\xc2\xb0."}), 8,
       "non-ASCII"},
      {"no ingredients", "recipes/bad.txt", Recipe({}), 0, "no INGREDIENTS given"},
      {"slot taken", "recipes/zz.txt", Recipe({"1 CUP WATER"}, {"Mix."}, "SOUP", "4", "1"), 0, "SLOT 1 is taken by"},
      {"help page of 18 lines", "help/KEYBRD7.txt", Lines(18, " text"), 18, "at most 17"},
      {"help line of 68 characters", "help/KEYBRD12.txt", " first\n" + std::string(68, 'x') + "\n", 2,
       "68 characters long"},
      {"tab in a help page", "help/KEYBRD3.txt", " F1\tHELP\n", 1, "tab"},
      {"help page missing", "help/KEYBRD5.txt", Remove, 0, "cannot be read"},
      {"65 glossary terms", "glossary.txt", GlossaryWithoutLastTerm(), 0, "holds 65 terms"},
      {"term of 23 characters", "glossary.txt", std::string(23, 'T') + "\n  explained\n", 1, "23 characters long"},
      {"explanation of 51 characters", "glossary.txt", "TERM\n  " + std::string(51, 'e') + "\n", 2,
       "51 characters long"},
      {"four explanation lines", "glossary.txt", "TERM\n  one\n  two\n  three\n  four\n", 5, "more than three"},
      {"term without explanation", "glossary.txt", "TERM\nNEXT\n  explained\n", 1, "has no explanation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir scratch;  // every case starts from the shipped sources
    // The output directory is named but not created, so its mere existence after the run shows
    // that the generator wrote something.
    fs::path caseData = scratch.path() / "data", out = scratch.path() / "disk";
    fs::copy(DataDir(), caseData, fs::copy_options::recursive);
    fs::path file = caseData / c.file;
    // Writing either replaces a shipped file, as for the help pages and the glossary, or adds one
    // beside the shipped recipes.
    if (c.content == Remove)
      fs::remove(file);
    else
      scratch.Write("data/" + c.file, c.content);
    std::string errors;
    // Calls RunMkdisk directly because Build would write to the fixture's own disk directory,
    // which the cases would then share.
    EXPECT_EQ(RunMkdisk({"--data", caseData.string(), "--exe", programExe.string(), "--out", out.string()}, errors),
              1);
    std::string where = "mkdisk: " + file.string() + (c.line > 0 ? ":" + std::to_string(c.line) : "") + ": ";
    EXPECT_NE(errors.find(where), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(out)) << "a refused build wrote files";
  }
}

// Builds a good disk first, then fails a second build into the same directory and compares the
// index bytes.
TEST_F(SourceRefusalTest, ARefusedBuildKeepsTheDiskItReplaces) {
  std::string errors;
  ASSERT_EQ(Build(data(), errors), 0) << errors;
  std::string index = DiskFile("RECIPE.INX");
  // The unknown unit makes the build fail, while the changed title would alter the index if it
  // were written all the same. Without that change, a rewritten index could equal the old one and
  // the test would prove nothing.
  work.Write("data/recipes/pancakes.txt", Recipe({"1 SPOON SUGAR"}, {"Mix."}, "CHANGED", "4", "1"));
  EXPECT_EQ(Build(data(), errors), 1);
  EXPECT_EQ(DiskFile("RECIPE.INX"), index);
}

// One run must report both files, so the generator may not stop at the first error.
TEST_F(SourceRefusalTest, SeveralBadSourcesAreAllReported) {
  work.Write("data/recipes/bad1.txt", Recipe({"1 SPOON SUGAR"}));
  work.Write("data/recipes/bad2.txt", Recipe({"1 CUP SUGAR"}, {"Mix."}, "SOUP", "4", "51").replace(0, 9, "SLOT: 0\n"));
  std::string errors;
  EXPECT_EQ(Build(data(), errors), 1);
  EXPECT_NE(errors.find("bad1.txt:6: unknown unit"), std::string::npos) << errors;
  EXPECT_NE(errors.find("bad2.txt:1: SLOT \"0\""), std::string::npos) << errors;
}

// The table shows the stored form. A missing quantity becomes "0", a missing fraction 0 over 1,
// and a denominator of 16, written 16 or x, the single character X. Names are put in capitals,
// leading zeros go ("012" becomes "12"), and a dash or n/a selects unit 55. 8IN is read as a unit
// although it begins with a digit. Blanks around the fields are dropped, those inside a name kept.
TEST(IngredientSource, LinesThatFitAreStoredFieldByField) {
  struct Case {
    const char* text;
    const char* quantity;
    // One character each, which is why 16 needs a letter of its own.
    char numerator, denominator;
    int unit;
    const char* name;
  } cases[] = {
      {"2 CUP FLOUR", "2", '0', '1', 17, "FLOUR"},
      {"1 1/2 tsp salt", "1", '1', '2', 52, "SALT"},
      {"3/4 LB GROUND BEEF", "0", '3', '4', 39, "GROUND BEEF"},
      {"1/16 TSP CAYENNE", "0", '1', 'X', 52, "CAYENNE"},
      {"2 5/x oz cheese", "2", '5', 'X', 34, "CHEESE"},
      {"2 POUND BEEF", "2", '0', '1', 39, "BEEF"},
      {"1 - EGG", "1", '0', '1', 55, "EGG"},
      {"1 n/a EGG", "1", '0', '1', 55, "EGG"},
      {"1 8IN PIE SHELL", "1", '0', '1', 2, "PIE SHELL"},
      {"0 - SALT TO TASTE", "0", '0', '1', 55, "SALT TO TASTE"},
      {"012 OZ CHIPS", "12", '0', '1', 34, "CHIPS"},
      {"999 WL ABCDEFGHIJKLMNOPQRSTUVWXYZ", "999", '0', '1', 54, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {"  1\tCLV   GARLIC,  MINCED  ", "1", '0', '1', 15, "GARLIC,  MINCED"},
  };
  for (const Case& c : cases) {
    IngredientLine line;
    std::string why;
    // Fatal on purpose: after a failed parse the fields below would have nothing meaningful to
    // compare.
    ASSERT_TRUE(ParseIngredient(c.text, line, why)) << c.text << ": " << why;
    EXPECT_EQ(line.Quantity, c.quantity) << c.text;
    EXPECT_EQ(line.Numerator, c.numerator) << c.text;
    EXPECT_EQ(line.Denominator, c.denominator) << c.text;
    EXPECT_EQ(line.Unit, c.unit) << c.text;
    EXPECT_EQ(line.Name, c.name) << c.text;
  }
}

// A source may name a unit by either column of the table; no token may
// stand for two units.
TEST(IngredientSource, EveryUnitIsFoundByItsAbbreviationAndItsName) {
  // Units count from 1 because 0 is the answer for an unknown token, so the bound is inclusive.
  for (int unit = 1; unit <= UnitCount; ++unit) {
    // Table entries are trimmed before the lookup, as a token in a source line carries no padding.
    std::string abbreviation = Trim(UnitAbbreviations[unit]), name = Trim(UnitNames[unit]);
    // If two units shared a token, the lookup could return only one of them, and this comparison
    // would fail for the other.
    EXPECT_EQ(FindUnit(abbreviation), unit) << abbreviation;
    // A name of two words cannot be written as one token in a source line, so it is reachable by
    // its abbreviation alone.
    if (name.find(' ') == std::string::npos) {
      EXPECT_EQ(FindUnit(name), unit) << name;
    }
  }
  // The refusal cases use SPOON as their unknown unit, so it must not become a known one.
  EXPECT_EQ(FindUnit("SPOON"), 0);
  EXPECT_EQ(FindUnit(""), 0);
}

}  // namespace
