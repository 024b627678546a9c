/*
 * Runs the export command against a book set up for each test and checks the exit code, the
 * printed text and the files left behind. A test fills the book with PutSmallBook, Put or a direct
 * change to the index, then calls Install, and only then RunCommand; the notes test instead
 * installs an empty book and lets import fill it. Code 0 means all chosen recipes went out, 1 that
 * something failed or nothing was chosen, and 2 a wrong command line, which prints nothing on
 * standard output.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "exchange/command_fixture.h"

namespace fs = std::filesystem;

namespace {

using ExportTest = CommandTest;

// The whole output is compared, so a changed blank or line break fails too. In the Meal-Master
// text the amount fills seven columns and the unit code two; bag has no code, so those two stay
// blank and the word goes before NOODLES.
TEST_F(ExportTest, EachFormatOfOneRecipe) {
  PutSmallBook();
  Install();
  struct Case {
    const char* format;
    std::string text;
  } cases[] = {
      {"mmf",
       "MMMMM----- Meal-Master format, written by Calvorna Kitchen\n"
       "\n"
       "      Title: TOMATO SOUP\n"
       " Categories: SOUPS\n"
       "      Yield: 6 servings\n"
       "\n"
       "      1 cn TOMATOES\n"
       "  1 1/2 c  STOCK\n"
       "   3/16 ts PEPPER\n"
       "      1    bag NOODLES\n"  // no code of the format: the unit leads the name
       "\n"
       "  Simmer everything for 20 minutes.\n"
       "\n"
       "MMMMM\n"},
      {"cook",
       "---\n"
       "title: \"TOMATO SOUP\"\n"
       "category: \"SOUPS\"\n"
       "servings: 6\n"
       "---\n"
       "\n"
       "@TOMATOES{1%can}\n"
       "@STOCK{1 1/2%cup}\n"
       "@PEPPER{3/16%tsp}\n"
       "@NOODLES{1%bag}\n"
       "\n"
       "Simmer everything for 20 minutes.\n"
       "\n"},
      {"jsonld",
       "{\n"
       "  \"@context\": \"https://schema.org\",\n"
       "  \"@type\": \"Recipe\",\n"
       "  \"name\": \"TOMATO SOUP\",\n"
       "  \"recipeCategory\": \"SOUPS\",\n"
       "  \"recipeYield\": \"6\",\n"
       "  \"recipeIngredient\": [\n"
       "    \"1 can TOMATOES\",\n"
       "    \"1 1/2 cup STOCK\",\n"
       "    \"3/16 tsp PEPPER\",\n"
       "    \"1 bag NOODLES\"\n"
       "  ],\n"
       "  \"recipeInstructions\": [\n"
       "    {\n"
       "      \"@type\": \"HowToStep\",\n"
       "      \"text\": \"Simmer everything for 20 minutes.\"\n"
       "    }\n"
       "  ]\n"
       "}\n"},
      {"md",
       "# TOMATO SOUP\n"
       "\n"
       "- Category: SOUPS\n"
       "- Serves: 6\n"
       "- Slot: 3\n"
       "\n"
       "## Ingredients\n"
       "\n"
       "- 1 can TOMATOES\n"
       "- 1 1/2 cup STOCK\n"
       "- 3/16 tsp PEPPER\n"
       "- 1 bag NOODLES\n"
       "\n"
       "## Instructions\n"
       "\n"
       "Simmer everything for 20 minutes.\n"},
  };
  for (const Case& c : cases) {
    // The title is matched in part and without regard to case: "tomato" finds TOMATO SOUP alone,
    // which cook needs, as it prints one recipe only.
    CommandResult r = RunCommand({"export", "--format", c.format, "--title", "tomato"});
    // EXPECT, not ASSERT, so that one failing format does not hide the results of the others.
    EXPECT_EQ(r.code, 0) << c.format << ": " << r.err;
    EXPECT_EQ(r.out, c.text) << c.format;
  }
}

// A line break is a new step unless it is a word wrap: the next line's first
// word would not have fitted on the line before, or that line ends no
// sentence (a hand-wrapped line, as the starter book's, leaves room).
TEST_F(ExportTest, ALineBreakThatIsNoWordWrapStartsAStep) {
  // 4 + 66 + 6 characters make 76; a blank and "Stir" would bring the line to 81.
  const std::string wrapped = "Mix " + std::string(66, 'w') + " again";  // 76: "Stir" would not have fitted
  // Seven lines that must come out as four steps. "Beat" would have fitted after the 25 characters
  // of the first line, which ends a sentence, so it starts a step. The empty line ends a step, and
  // "Fry until golden, then tilt the" runs on because it ends no sentence.
  Put(1, "BREAKFAST", "PANCAKES", "4", {Ingredient("2", '0', '1', 17, "FLOUR")},
      {"Whisk the flour and salt.", "Beat in the eggs.", wrapped, "Stir well.", "", "Fry until golden, then tilt the",
       "pan and turn them."});
  Install();
  CommandResult r = RunCommand({"export", "--format", "cook", "--title", "pancakes"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The blank lines at both ends of the expected text are part of the check: without them an extra
  // step joined to the first or the last one would go unnoticed.
  EXPECT_NE(r.out.find("\n\nWhisk the flour and salt.\n\nBeat in the eggs.\n\n" + wrapped +
                       " Stir well.\n\nFry until golden, then tilt the pan and turn them.\n\n"),
            std::string::npos)
      << r.out;
}

// A quantity kept in front of the name with the no-unit entry leaves with
// its unit; a damaged denominator leaves the whole amount only.
TEST_F(ExportTest, ForeignUnitsAndDamagedFractions) {
  // Fractions are given as two digit characters, '0' over '1' being none. Unit 17 comes out as cup
  // and 55 is the no-unit entry, so "G FLOUR" and the two-word "FL OZ MILK" have to give up their
  // unit, while EGGS has none to give. WATER has the damaged 1/0 and must leave as a plain 1 cup.
  Put(1, "BAKING", "BREAD", "1",
      {Ingredient("250", '0', '1', 55, "G FLOUR"), Ingredient("2", '0', '1', 55, "FL OZ MILK"),
       Ingredient("1", '1', '0', 17, "WATER"), Ingredient("3", '0', '1', 55, "EGGS")},
      {"Knead."});
  Install();
  const struct {
    const char* format;
    std::vector<std::string> lines;
  } cases[] = {
      {"mmf", {"    250 g  FLOUR\n", "      2 fl MILK\n", "      1 c  WATER\n", "      3    EGGS\n"}},
      {"cook", {"@FLOUR{250%g}\n", "@MILK{2%fl oz}\n", "@WATER{1%cup}\n", "@EGGS{3}\n"}},
      {"jsonld", {"\"250 g FLOUR\"", "\"2 fl oz MILK\"", "\"1 cup WATER\"", "\"3 EGGS\""}},
  };
  for (const auto& c : cases) {
    CommandResult r = RunCommand({"export", "--format", c.format, "--title", "bread"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const std::string& line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << c.format << ": " << line << r.out;
    // Looks through the whole output, since a correct ingredient line does not rule out the
    // damaged fraction showing up elsewhere.
    EXPECT_EQ(r.out.find("1/0"), std::string::npos) << c.format;
  }
}

// What import put in the notes file comes back in every export: the lines
// beyond the record's 20 and the steps beyond its 10 lines. A notes file
// that names another recipe (left by a deleted one) is not used.
TEST_F(ExportTest, TheNotesFileFoldsBackIn) {
  Install();
  // 23 ingredients and 23 steps, one step a paragraph. The record takes 20 ingredients, and 9
  // steps with its tenth line pointing to the notes file, so 3 ingredients and 14 steps are to be
  // found in the notes only.
  std::string text = "---\ntitle: Big Feast\nservings: 8\n---\n";
  for (int i = 1; i <= 23; ++i)
    text += "Add @spice" + std::to_string(i) + "{" + std::to_string(i) + "%tsp}, stir it in well and wait a while.\n\n";
  TempDir in;
  CommandResult imported = RunCommand({"import", in.Write("feast.cook", text).string()});
  ASSERT_EQ(imported.code, 0) << imported.err;
  const std::string notes = BookFile("RCP01.TXT");
  // rfind with position 0 can match at the very start only, so this is a test for a prefix. The
  // recipe named in this first line is what ties the notes file to the recipe in the slot.
  EXPECT_EQ(notes.rfind("Notes for BIG FEAST, imported from ", 0), 0u) << notes.substr(0, 80);
  for (const char* format : {"cook", "mmf", "jsonld", "md"}) {
    CommandResult r = RunCommand({"export", "--format", format, "--title", "feast"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The last ingredient and the last step both lie beyond the record, so finding them proves
    // that the notes were read.
    EXPECT_NE(r.out.find("SPICE23"), std::string::npos) << format;
    EXPECT_NE(r.out.find("Add spice23, stir it in well and wait a while."), std::string::npos) << format;
    // The record's pointer to the notes file must give way to the steps it stands for.
    EXPECT_EQ(r.out.find("CONTINUED IN"), std::string::npos) << format;
  }
  // Our JSON carries the notes, and a book that takes it in writes them.
  CommandResult json = RunCommand({"export", "--format", "json", "--title", "feast"});
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_NE(json.out.find("\"notes\": ["), std::string::npos);
  // The notes keep the name in lower case as typed, where the record's names are in capitals.
  EXPECT_NE(json.out.find("23 tsp spice23"), std::string::npos);
  // A notes file left by another recipe in the slot is not this recipe's.
  root.Write("C/CALVORNA/RCP01.TXT", "Notes for SOMETHING ELSE, imported from x.cook\r\nBig Feast\r\n");
  // The planted file has "Big Feast" in its body but another recipe in its first line, and the
  // first line decides. Export still succeeds, with what the record alone holds.
  CommandResult stale = RunCommand({"export", "--format", "cook", "--title", "big feast"});
  ASSERT_EQ(stale.code, 0) << stale.err;
  EXPECT_EQ(stale.out.find("SPICE23"), std::string::npos);
  TempDir other;
  const std::string file = other.Write("feast.json", json.out).string();
  // The JSON was made before the notes file was replaced, so it still has the right notes. The
  // result is not looked at here; the notes file read next shows whether the import worked.
  RunCommand({"import", file});
  const std::string copy = BookFile("RCP02.TXT");
  // Slot 1 still holds BIG FEAST, so the copy goes to slot 2 under a suffixed title. Its notes
  // must name that new title, or a later export would take them for another recipe's.
  EXPECT_EQ(copy.rfind("Notes for BIG FEAST 2, imported from " + file, 0), 0u) << copy.substr(0, 80);
  EXPECT_NE(copy.find("23 tsp spice23\r\n"), std::string::npos);
}

TEST_F(ExportTest, TextLeavesTheBookAsUtf8) {
  PutSmallBook();
  // The length 11 is needed: built from the bare literal, the string would end at the zero byte
  // after TEA.
  Put(9, "DRINKS", std::string("TEA\0FOR TWO", 11), "2", {Ingredient("1", '0', '1', 55, "\xDB\xDB TEA")});
  Install();
  // Two recipes are in DRINKS, the small book's and the one put in slot 9, and one run shows both.
  CommandResult r = RunCommand({"export", "--format", "jsonld", "--category", "drinks"});
  EXPECT_NE(r.out.find("\"name\": \"CAF\u00c9 AU LAIT\""), std::string::npos) << r.out;
  // Byte 0 shows blank on the screen and is a blank in the file, never a NUL.
  EXPECT_NE(r.out.find("\"name\": \"TEA FOR TWO\""), std::string::npos) << r.out;
  // Byte DB is the full block of code page 437, U+2588 in Unicode.
  EXPECT_NE(r.out.find("\"1 \u2588\u2588 TEA\""), std::string::npos) << r.out;
  EXPECT_EQ(RunCommand({"list"}).out.find('\0'), std::string::npos);
}

TEST_F(ExportTest, IntoADirectoryOneFilePerRecipeReportedOneLineEach) {
  PutSmallBook();
  Install();
  TempDir out;
  // Nothing has made pages yet; the slash at the end says that a directory is meant, and export
  // creates it.
  CommandResult r = RunCommand({"export", "--format", "md", "--out", (out.path() / "pages/").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const fs::path pages = out.path() / "pages";
  // A file name is the slot in two digits and the title in lower case with dashes. The É is
  // dropped and shares one dash with the blank after it, hence caf-au-lait.
  for (const char* name : {"01-pancakes.md", "03-tomato-soup.md", "05-garlic-bread.md", "07-caf-au-lait.md", "index.md"})
    EXPECT_TRUE(fs::exists(pages / name)) << name;
  EXPECT_EQ(r.out, "slot 1 PANCAKES: " + (pages / "01-pancakes.md").string() + "\n" +
                       "slot 3 TOMATO SOUP: " + (pages / "03-tomato-soup.md").string() + "\n" +
                       "slot 5 GARLIC BREAD: " + (pages / "05-garlic-bread.md").string() + "\n" +
                       "slot 7 CAF\u00c9 AU LAIT: " + (pages / "07-caf-au-lait.md").string() + "\n" +
                       "contents: " + (pages / "index.md").string() + "\n");
  // The links are bare file names, so the directory can be moved as a whole.
  EXPECT_EQ(out.Read("pages/index.md"),
            "# Recipes\n\n| Slot | Title | Category | Serves |\n|---:|---|---|---:|\n"
            "| 1 | [PANCAKES](01-pancakes.md) | BREAKFAST | 4 |\n"
            "| 3 | [TOMATO SOUP](03-tomato-soup.md) | SOUPS | 6 |\n"
            "| 5 | [GARLIC BREAD](05-garlic-bread.md) | BREADS | 8 |\n"
            "| 7 | [CAF\u00c9 AU LAIT](07-caf-au-lait.md) | DRINKS | 2 |\n");
}

// The marker is counted, not just found, so a recipe written twice fails as surely as one left
// out. The small book has four recipes. The cook format is not in the table because it holds one
// recipe a file.
TEST_F(ExportTest, IntoOneFileTheFormatsThatHoldSeveralRecipesHoldThemAll) {
  PutSmallBook();
  Install();
  TempDir out;
  struct Case {
    const char* format;
    const char* marker;  // once per recipe
  } cases[] = {{"mmf", "MMMMM-----"}, {"jsonld", "\"@type\": \"Recipe\""}, {"json", "\"slot\":"}, {"md", "<a id="}};
  for (const Case& c : cases) {
    const fs::path file = out.path() / (std::string("all.") + c.format);
    CommandResult r = RunCommand({"export", "--format", c.format, "--out", file.string()});
    ASSERT_EQ(r.code, 0) << c.format << ": " << r.err;
    const std::string text = out.Read(file.filename().string());
    EXPECT_EQ(Occurrences(text, c.marker), 4) << c.format;
    // No temporary file may stay beside the finished one.
    EXPECT_FALSE(fs::exists(file.string() + ".part")) << c.format;
  }
  // Several recipes are wrapped in an array, whereas a single one is printed as a bare object.
  EXPECT_EQ(out.Read("all.jsonld").substr(0, 5), "[\n  {");
}

TEST_F(ExportTest, ChoosingByCategoryAndTitle) {
  PutSmallBook();
  Put(9, "SOUPS", "ONION SOUP", "4", {Ingredient("3", '0', '1', 55, "ONIONS")});
  Install();
  // Both options together must hold for the same recipe, so BREADS with ONION chooses nothing.
  // NONAME is the title of an empty slot and must never count as a recipe.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::vector<std::string> titles;
  } cases[] = {
      {{"--category", "SOUPS"}, 0, {"TOMATO SOUP", "ONION SOUP"}},
      {{"--title", "soup"}, 0, {"TOMATO SOUP", "ONION SOUP"}},
      {{"--category", "soups", "--title", "ONION"}, 0, {"ONION SOUP"}},
      {{"--category", "BREADS", "--title", "ONION"}, 1, {}},
      {{"--title", "NONAME"}, 1, {}},
      {{"--title", "caf\u00e9"}, 0, {"CAF\u00c9 AU LAIT"}},  // typed in UTF-8, lower case
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"export", "--format", "mmf"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult r = RunCommand(args);
    EXPECT_EQ(r.code, c.code) << c.args.back();
    std::vector<std::string> titles;
    // The titles are cut out of the Meal-Master text: "Title: " has 7 characters, so for "Title:
    // ONION SOUP" the name starts at 7 and, with the line break at 17, is 17 - 7 = 10 long.
    for (size_t at = r.out.find("Title: "); at != std::string::npos; at = r.out.find("Title: ", at + 1))
      titles.push_back(r.out.substr(at + 7, r.out.find('\n', at) - at - 7));
    // Order counts as well: slot 3 comes before slot 9.
    EXPECT_EQ(titles, c.titles) << c.args.back();
    if (c.code == 1) {
      EXPECT_EQ(r.err, "calvorna export: no recipe is chosen\n");
    }
  }
}

TEST_F(ExportTest, UsageErrors) {
  PutSmallBook();
  Install();
  // The cook case depends on the small book having exactly four recipes, as the message gives that
  // number.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"export", "--format", "pdf"}, "--format: mmf, cook, jsonld, json or md, not pdf"},
      {{"export", "soups"}, "unexpected argument soups"},
      {{"export", "--out="}, "--out wants a directory or a file"},
      {{"export", "--format", "cook"}, "cook holds one recipe a file and 4 are chosen; give --out DIR"},
      {{"export", "--sort"}, "unknown option --sort"},
  };
  for (const Case& c : cases) {
    CommandResult r = RunCommand(c.args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    // Only the start of the error text is compared; more lines may follow the message.
    EXPECT_EQ(r.err.rfind(std::string("calvorna export: ") + c.message + "\n", 0), 0u) << r.err;
  }
}

TEST_F(ExportTest, AFileThatCannotBeWrittenFailsNamingIt) {
  PutSmallBook();
  Install();
  TempDir out;
  out.Write("plain", "a file, not a directory");
  // The path goes through a plain file as if it were a directory, which the system refuses with
  // ENOTDIR. The message must give the full target and the system's own words for the error.
  const std::string target = (out.path() / "plain" / "book.mmf").string();
  CommandResult r = RunCommand({"export", "--format", "mmf", "--out", target});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "calvorna export: cannot write " + target + ": " + std::strerror(ENOTDIR) + "\n");
}

TEST_F(ExportTest, ARecipeWhoseRecordCannotBeReachedIsSkippedAndTheRestWritten) {
  PutSmallBook();
  // Slots counts from 0, so this is slot 3. It has to be set before Install for the command to
  // meet it.
  index.Slots[2].RecordNumber = 300;  // beyond a data file's 240 records
  Install();
  TempDir out;
  CommandResult r = RunCommand({"export", "--format", "json", "--out", out.path().string()});
  // The code is 1 although the other recipes are written, so a script can tell that the export is
  // incomplete.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err,
            "calvorna export: slot 3 TOMATO SOUP: skipped: record number 300 names no record of a data file\n");
  EXPECT_TRUE(fs::exists(out.path() / "01-pancakes.json"));
  EXPECT_FALSE(fs::exists(out.path() / "03-tomato-soup.json"));
}

}  // namespace

// A name planted beside the target, the old temporary name among them, never
// leads the write into another file.
TEST_F(ExportTest, ALinkPlantedBesideTheTargetIsNeverWrittenThrough) {
  PutSmallBook();
  Install();
  TempDir out;
  const std::filesystem::path victim = out.Write("victim.txt", "keep me");
  const std::filesystem::path target = out.path() / "book.mmf";
  // The first argument is what the link points to, the second the link itself. Opening this name
  // for writing would empty victim.txt.
  std::filesystem::create_symlink(victim, out.path() / "book.mmf.part");
  CommandResult r = RunCommand({"export", "--format", "mmf", "--out", target.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(out.Read("victim.txt"), "keep me");
  // Had the planted link been used as the temporary file and renamed, the target would now be a
  // link to victim.txt.
  EXPECT_FALSE(std::filesystem::is_symlink(target));
  EXPECT_NE(out.Read("book.mmf").find("MMMMM"), std::string::npos);
}
