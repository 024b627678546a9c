// The three readers on fixtures written for them, messy forms included, and
// on damaged input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "exchange/cooklang_read.h"
#include "exchange/import_formats.h"
#include "exchange/jsonld_read.h"
#include "exchange/mealmaster_read.h"
#include "support/rig.h"

namespace {

std::string Fixture(const std::string& name) { return ReadFile(SourcePath("tests/exchange/fixtures/" + name)); }

// Puts an ingredient into one string, so that a failed comparison shows all of it. A missing part
// leaves its place empty: "2||Eggs" has no unit, "||Salt to taste" neither quantity nor unit, and
// a heading reads "# ||TOPPING". The quantity is text, so "1 1/2" and "1-1/2" stay different.
std::string Line(const ImportedIngredient& i) {
  return (i.Heading ? "# " : "") + i.Quantity + "|" + i.Unit + "|" + i.Name;
}

std::vector<std::string> Lines(const ImportedRecipe& r) {
  std::vector<std::string> out;
  for (const ImportedIngredient& i : r.Ingredients) out.push_back(Line(i));
  return out;
}

using Strings = std::vector<std::string>;

TEST(MealMasterReader, CollectionWithOneAndTwoColumnRecipes) {
  ImportedFile f = ReadMealMaster(Fixture("collection.mmf"), "collection.mmf");
  ASSERT_EQ(f.Error, "");
  EXPECT_TRUE(f.Problems.empty());
  // ASSERT, not EXPECT, because the references below index the list and must not reach past its
  // end. The other tests guard their indexing the same way.
  ASSERT_EQ(f.Recipes.size(), 3u);

  const ImportedRecipe& soup = f.Recipes[0];
  EXPECT_EQ(soup.Title, "Barley Mushroom Soup");
  EXPECT_EQ(soup.Category, "Soups");
  EXPECT_EQ(soup.Yield, "6 servings");
  EXPECT_EQ(soup.SourceLine, 3);
  // The unit codes come through as the file spells them; the reader does not turn them into words.
  EXPECT_EQ(Lines(soup), (Strings{"1|c|Pearl barley", "8|oz|Mushrooms, sliced", "2|md|Onions",
                                  "2|qt|Vegetable stock", "1 1/2|ts|Salt", "1/4|ts|Black pepper"}));
  EXPECT_EQ(soup.Steps, (Strings{"Rinse the barley. Simmer it in the stock for 40 minutes.",
                                 "Add the mushrooms and onions; cook 20 minutes more. Season."}));

  // Left column first, then the right; continuations join the line above
  // in their own column; the section line is a heading.
  const ImportedRecipe& ginger = f.Recipes[1];
  // The case of a unit code is kept, since T and t are different measures: "2|T" for the sugar,
  // "1-1/2|t" for the zest.
  EXPECT_EQ(Lines(ginger),
            (Strings{"2|c|Flour", "1|ts|Ginger", "1/2|ts|Cinnamon", "125|g|Butter softened and cut", "1/2|c|Molasses",
                     "1||Egg", "1|c|Buttermilk", "1/2|ts|Baking soda dissolved in water", "# ||TOPPING",
                     "2|T|Sugar", "1-1/2|t|Lemon zest"}));
  ASSERT_EQ(ginger.Steps.size(), 2u);
  // The first 30 characters are enough to show that the directions begin where they should, after
  // the last ingredient of the right column.
  EXPECT_EQ(ginger.Steps[0].substr(0, 30), "Cream the butter with the mola");

  // The older dashed header and end line, and "Servings:".
  const ImportedRecipe& cocoa = f.Recipes[2];
  EXPECT_EQ(cocoa.Title, "Quick Cocoa");
  // The yield is text as well: a bare number here, a number with its word in the soup.
  EXPECT_EQ(cocoa.Yield, "2");
  EXPECT_EQ(Lines(cocoa), (Strings{"2|c|Milk", "2|T|Cocoa", "1|pn|Salt"}));
}

TEST(MealMasterReader, ColumnLayoutRows) {
  // The fields go by position: the quantity in the first 7 columns, the unit in columns 9 and 10,
  // the name from column 12. So "  1 1/2 c  Sugar" gives "1 1/2", "c" and "Sugar". The spaces in
  // these rows are part of the cases, and one more or less makes a different case.
  struct Case {
    const char* what;
    const char* column;
    bool reads;
    const char* line;
    bool continues;
  } cases[] = {
      {"quantity, unit and name", "  1 1/2 c  Sugar", true, "1 1/2|c|Sugar", false},
      {"no unit", "      2    Eggs", true, "2||Eggs", false},
      {"no quantity", "           Salt to taste", true, "||Salt to taste", false},
      {"continuation", "           -finely chopped", true, "||finely chopped", true},
      {"an unknown unit code is prose", "      2 zz Eggs", false, "", false},
      {"letters in the quantity field are prose", "  Mix all the things", false, "", false},
      {"too short", "   1 c", false, "", false},
  };
  for (const Case& c : cases) {
    ImportedIngredient out;
    // Set anew for each row, so a true left by the continuation row cannot pass for an answer to a
    // later one.
    bool continues = false;
    ASSERT_EQ(ReadIngredientColumn(c.column, out, continues), c.reads) << c.what;
    // A refused column has no ingredient to compare; the empty `line` in those rows is not looked
    // at.
    if (!c.reads) continue;
    EXPECT_EQ(Line(out), c.line) << c.what;
    // The dash of a continuation is reported here and dropped from the name, which leaves the
    // caller to join it to the line above.
    EXPECT_EQ(continues, c.continues) << c.what;
  }
}

TEST(MealMasterReader, DamagedFiles) {
  // Four lines and no end line. Each case below adds what it needs, and the line numbers it
  // expects are counted from these four.
  const std::string header = "MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: Cut Short\n\n      1 c  Milk\n";
  // No end line: the recipe may be incomplete, so it is left out, with a message naming the line.
  ImportedFile cut = ReadMealMaster(header + "  Heat the\n", "cut.mmf");
  EXPECT_TRUE(cut.Recipes.empty());
  ASSERT_EQ(cut.Problems.size(), 1u);
  EXPECT_NE(cut.Problems[0].find("cut.mmf:1:"), std::string::npos) << cut.Problems[0];
  EXPECT_NE(cut.Problems[0].find("no end line"), std::string::npos) << cut.Problems[0];

  // A header where the end line should be: the first is left out, the second read.
  ImportedFile two = ReadMealMaster(header + header + "MMMMM\n", "two.mmf");
  ASSERT_EQ(two.Recipes.size(), 1u);
  EXPECT_EQ(two.Recipes[0].SourceLine, 5);
  EXPECT_EQ(two.Problems.size(), 1u);

  // Nothing of the format at all.
  EXPECT_TRUE(ReadMealMaster("just some words\n", "x.mmf").Recipes.empty());
}

TEST(MealMasterReader, CodePage437FileIsReadAsDosWroteIt) {
  // Byte 0x82 is é in code page 437 and has to come out as UTF-8, in the title and in the
  // ingredient alike. The lines end as DOS ends them, and 0x1A is its end of file mark.
  std::string text =
      "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Caf\x82 au lait\r\n\r\n"
      "      1 c  Caf\x82\r\n\r\nMMMMM\r\n\x1A";
  ImportedFile f = ReadMealMaster(text, "dos.mmf");
  ASSERT_EQ(f.Recipes.size(), 1u);
  EXPECT_EQ(f.Recipes[0].Title, "Café au lait");
  EXPECT_EQ(Lines(f.Recipes[0]), (Strings{"1|c|Café"}));
}

// Files edited by hand: ingredient lines a column or two off, a line of the
// block that is no ingredient, continuations in the right column, a heading
// inside the directions.
TEST(MealMasterReader, HandEditedFiles) {
  ImportedFile f = ReadMealMaster(Fixture("hand_edited.mmf"), "hand_edited.mmf");
  ASSERT_EQ(f.Error, "");
  ASSERT_EQ(f.Recipes.size(), 2u);
  const ImportedRecipe& broth = f.Recipes[0];
  // The amounts and names come out clean although the columns are off, so the reader has to allow
  // more here than ReadIndicatorColumn's fixed layout seems to.
  EXPECT_EQ(Lines(broth), (Strings{"1/2|c|pearl barley", "2|qt|water", "1|lg|onion, chopped", "2|ea|carrots"}));
  // The line that is no ingredient is not lost: it becomes the first step. A heading inside the
  // directions becomes a step ending in a colon, where one among the ingredients becomes a heading
  // line.
  EXPECT_EQ(broth.Steps, (Strings{"1/2 cup  sugar, to taste", "Simmer the barley in the water for an hour. Add the vegetables.",
                                  "DRESSING:", "Serve with a spoon of cream."}));
  // A problem need not cost the recipe. This one is reported and the broth is still read, unlike a
  // recipe without its end line, which is left out.
  EXPECT_EQ(f.Problems, (Strings{"hand_edited.mmf:11: not read as an ingredient, so the method starts here: 1/2 cup  sugar, to taste"}));
  const ImportedRecipe& salad = f.Recipes[1];
  // The continuations of the right column have joined their own lines, as in "tomatoes seeded and
  // diced", and not the left column's.
  EXPECT_EQ(Lines(salad), (Strings{"2|c|lettuce", "1||cucumber, peeled and sliced", "1|c|tomatoes seeded and diced",
                                   "2|tb|olive oil"}));
}

TEST(CooklangReader, FileWithTwoRecipesAndMetadata) {
  ImportedFile f = ReadCooklang(Fixture("recipes.cook"), "recipes.cook");
  ASSERT_EQ(f.Error, "");
  EXPECT_TRUE(f.Problems.empty());
  ASSERT_EQ(f.Recipes.size(), 2u);
  const ImportedRecipe& s = f.Recipes[0];
  EXPECT_EQ(s.Title, "Shakshuka");
  EXPECT_EQ(s.Yield, "2");
  EXPECT_EQ(s.Category, "breakfast");
  // The section's name stands as a heading at the place where its ingredients begin. Parsley has
  // no amount and so keeps both places empty.
  EXPECT_EQ(Lines(s), (Strings{"2|tbsp|olive oil", "1||onion, diced", "2|cloves|garlic", "400|g|crushed tomatoes",
                               "1|tsp|paprika", "# ||Finish", "4||eggs", "||parsley"}));
  // In the steps just the ingredient's name is left, without its mark and amount. The section
  // heading is not repeated here, as it is already among the ingredients.
  EXPECT_EQ(s.Steps, (Strings{"Heat olive oil in a large pan. Add onion and garlic and cook 5 minutes.",
                              "Pour in crushed tomatoes and paprika; simmer 10 minutes.",
                              "Crack in the eggs, cover and cook until set. Scatter parsley.", "Serve with bread."}));
  const ImportedRecipe& l = f.Recipes[1];
  EXPECT_EQ(l.Title, "Lemonade");
  EXPECT_EQ(l.Category, "Drinks");
  EXPECT_EQ(l.Yield, "6");
  EXPECT_EQ(l.SourceLine, 16);
  // Fractions and decimals stay as written; neither "3/4" nor "1.5" is worked out into a number.
  EXPECT_EQ(Lines(l), (Strings{"6||lemons", "3/4|cup|sugar", "1.5|l|water"}));
  EXPECT_EQ(l.Steps, (Strings{"Squeeze lemons into a jug. Stir in sugar and water."}));
}

TEST(CooklangReader, NamesAndDamagedForms) {
  // In the braces % parts the quantity from the unit: "{1%pinch}" gives "1" and "pinch", "{1}" a
  // quantity alone. A backslash is doubled for C++, so the reader sees "50\% fat \@home milk",
  // where the escaped marks belong to the name.
  struct Case {
    const char* what;
    const char* text;
    const char* first;  // the first ingredient line, or "" for none
  } cases[] = {
      {"one-word name", "Add @salt and stir.", "||salt"},
      {"multi-word name ends at the brace", "Add @sea salt{1%pinch}.", "1|pinch|sea salt"},
      {"a name runs over sentence marks to its brace", "Add @dr. pepper soda{1/2%cup}", "1/2|cup|dr. pepper soda"},
      {"and over ; ( and :", "Add @a; b (c: d{1}", "1||a; b (c: d"},
      {"a one-word name is letters and digits", "Add @olive_oil and stir", "||olive"},
      {"a fixed amount is an amount", "Add @salt{=1%tsp}", "1|tsp|salt"},
      {"a recipe reference names the recipe", "Add @./Shared/Vinaigrette{50%ml}", "50|ml|Vinaigrette"},
      {"escapes keep marks in the name", "Add @50\\% fat \\@home milk{1%cup}", "1|cup|50% fat @home milk"},
      {"another component ends the search for a brace", "Add @salt and @pepper{1%tsp}", "||salt"},
      {"an unclosed brace is text", "Add @milk{2%cups", "||milk"},
      {"a lone @ is text", "Mail me @ home", ""},
      {"optional marker", "Add @?chili{1}", "1||chili"},
  };
  for (const Case& c : cases) {
    ImportedFile f = ReadCooklang(c.text, "case.cook");
    // Even text without an ingredient is one recipe, as in the row with the lone @.
    ASSERT_EQ(f.Recipes.size(), 1u) << c.what;
    if (std::string(c.first).empty()) {
      EXPECT_TRUE(f.Recipes[0].Ingredients.empty()) << c.what;
    } else {
      ASSERT_FALSE(f.Recipes[0].Ingredients.empty()) << c.what;
      EXPECT_EQ(Line(f.Recipes[0].Ingredients[0]), c.first) << c.what;
    }
    // None of these texts has a title, so the file's name without its extension serves:
    // "case.cook" gives "case".
    EXPECT_EQ(f.Recipes[0].Title, "case") << c.what;
  }
  // A paragraph of references only lists the ingredients; it is no step.
  ImportedFile listed = ReadCooklang("@flour{2%cups}, @salt{1%tsp}\n\nMix the @flour.", "list.cook");
  ASSERT_EQ(listed.Recipes.size(), 1u);
  // Two from the list and one from the step: the second flour is not merged with the first, so 2 +
  // 1 = 3.
  EXPECT_EQ(listed.Recipes[0].Ingredients.size(), 3u);
  EXPECT_EQ(listed.Recipes[0].Steps, (Strings{"Mix the flour."}));

  ImportedFile open = ReadCooklang("---\ntitle: Never closed\n", "open.cook");
  ASSERT_EQ(open.Problems.size(), 1u);
  // The line named is the one with the opening ---, not the end of the text, where the closing one
  // was missed.
  EXPECT_NE(open.Problems[0].find("open.cook:1:"), std::string::npos);
}

// A recipe reads the same whatever ends its lines, and a DOS editor's end of
// text mark adds nothing, as in a Meal-Master file.
TEST(CooklangReader, EveryKindOfLineEnd) {
  // The empty line parts the two steps, so a reader that took "\r\n" for two line ends or did not
  // know a lone "\r" would split the text in other places. Three line ends with and without the
  // mark make six texts, and all must give the same recipe.
  const std::string lines[] = {"---", "title: Toast", "servings: 2", "---", "Toast @bread{2%slices}.", "",
                               "Butter it."};
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    for (const std::string& tail : {std::string(), std::string("\x1A")}) {
      // Prints the line end and the mark as escapes, since the characters themselves would not
      // show in a failure message.
      SCOPED_TRACE(testing::PrintToString(end + tail));
      ImportedFile f = ReadCooklang(text + tail, "toast.cook");
      EXPECT_TRUE(f.Problems.empty());
      ASSERT_EQ(f.Recipes.size(), 1u);
      EXPECT_EQ(f.Recipes[0].Title, "Toast");
      EXPECT_EQ(f.Recipes[0].Yield, "2");
      EXPECT_EQ(Lines(f.Recipes[0]), (Strings{"2|slices|bread"}));
      EXPECT_EQ(f.Recipes[0].Steps, (Strings{"Toast bread.", "Butter it."}));
    }
  }
}

TEST(JsonLdReader, SavedPageWithGraphAndArrays) {
  ImportedFile f = ReadRecipePage(Fixture("saved_page.html"), "saved_page.html");
  ASSERT_EQ(f.Error, "");
  EXPECT_TRUE(f.Problems.empty());
  ASSERT_EQ(f.Recipes.size(), 2u);
  const ImportedRecipe& dal = f.Recipes[0];
  EXPECT_EQ(dal.Title, "Weeknight Red Lentil Dal");
  EXPECT_EQ(dal.Category, "Main Course");
  EXPECT_EQ(dal.Yield, "4");
  EXPECT_EQ(dal.SourceLine, 6);
  // Each ingredient is one piece of text in the page and is split here. The fraction sign stays
  // part of the quantity, "2 ½", and a line without an amount becomes a name as a whole.
  EXPECT_EQ(Lines(dal), (Strings{"1|cup|red lentils, rinsed", "2 ½|cups|water", "1|tbsp|ghee or oil",
                                 "1|tsp|cumin seeds", "2|cloves|garlic, crushed", "400|g|chopped tomatoes",
                                 "||Salt & pepper"}));
  // A section's name becomes a step of its own ending in a colon, followed by the steps of that
  // section, so the order of cooking is kept in one flat list.
  EXPECT_EQ(dal.Steps, (Strings{"Lentils:", "Simmer the lentils in the water for 20 minutes.", "Tadka:",
                                "Heat the ghee, fry the cumin and garlic briefly.",
                                "Stir the tomatoes in and pour over the lentils."}));
  const ImportedRecipe& dip = f.Recipes[1];
  EXPECT_EQ(dip.Title, "Crème Fraîche Dip");
  EXPECT_EQ(dip.Yield, "6");
  EXPECT_EQ(dip.Steps, (Strings{"Stir everything together.", "Chill for an hour."}));
}

TEST(PageItemsReader, MicrodataWithListsAndNestedSteps) {
  ImportedFile f = ReadRecipePage(Fixture("microdata_page.html"), "microdata_page.html");
  ASSERT_EQ(f.Error, "");
  ASSERT_EQ(f.Recipes.size(), 1u);
  const ImportedRecipe& r = f.Recipes[0];
  EXPECT_EQ(r.Title, "Pan Haggerty");  // the author's name is the nested item's, not the recipe's
  EXPECT_EQ(r.Category, "Supper");
  EXPECT_EQ(r.Yield, "4");
  EXPECT_EQ(r.SourceLine, 5);
  // A quantity may run over a word: "2 and 1/4" is kept together and "teaspoons" is still found as
  // the unit behind it.
  EXPECT_EQ(Lines(r), (Strings{"1 ½|lb|waxy potatoes", "2 and 1/4|teaspoons|salt", "2||onions, thinly sliced",
                               "100|g|mature cheddar"}));
  // Lists and nested steps come out as one flat list in the order of the page.
  EXPECT_EQ(r.Steps, (Strings{"Slice the potatoes and onions thinly.", "Layer them in a pan with the cheese.",
                              "Cover and cook gently for 30 minutes."}));
}

TEST(PageItemsReader, RdfaWithAndWithoutItsPrefix) {
  ImportedFile f = ReadRecipePage(Fixture("rdfa_page.html"), "rdfa_page.html");
  ASSERT_EQ(f.Error, "");
  ASSERT_EQ(f.Recipes.size(), 1u);
  const ImportedRecipe& r = f.Recipes[0];
  EXPECT_EQ(r.Title, "Bramborová polévka");
  EXPECT_EQ(r.Category, "Polévky");
  EXPECT_EQ(r.Yield, "6 servings");
  // "štipka" is not taken as a unit, so it stays in the name and the line keeps its 1. Nothing of
  // the text is dropped for being in another language.
  EXPECT_EQ(Lines(r), (Strings{"500|g|brambor", "1||štipka soli", "⅓|cup|smetany"}));
  EXPECT_EQ(r.Steps, (Strings{"Brambory oloupejte a nakrájejte.", "Vařte 20 minut, osolte a přidejte smetanu."}));
}

// The three faults real sites publish are repaired and named; the page's
// Microdata gives the yield its JSON-LD lacks.
TEST(JsonLdReader, LenientJsonAndTheMicrodataYield) {
  ImportedFile f = ReadRecipePage(Fixture("lenient_page.html"), "lenient_page.html");
  ASSERT_EQ(f.Error, "");
  // What could be repaired is no problem of the file; it is told in the recipe's remarks, checked
  // below.
  EXPECT_TRUE(f.Problems.empty());
  ASSERT_EQ(f.Recipes.size(), 1u);
  const ImportedRecipe& r = f.Recipes[0];
  EXPECT_EQ(r.Title, "Grandma's Scones");
  EXPECT_EQ(r.Yield, "8");
  EXPECT_EQ(Lines(r), (Strings{"2|cups|flour", "1-1/2|tsp|baking powder"}));
  EXPECT_EQ(r.Steps, (Strings{"Rub in the butter. Add milk.", "Bake."}));
  EXPECT_EQ(r.Remarks,
            (Strings{"JSON-LD repaired: invalid escapes, trailing commas, control characters in strings"}));

  const struct {
    const char* in;
    const char* out;
    const char* repairs;
  } cases[] = {
      {"{\"a\": \"it\\'s\"}", "{\"a\": \"it's\"}", "invalid escapes"},
      {"[1, 2, ]", "[1, 2 ]", "trailing commas"},
      {"{\"a\": {\"b\": 1,\n},\n}", "{\"a\": {\"b\": 1\n}\n}", "trailing commas"},
      {"{\"a\": \"x,]\"}", "{\"a\": \"x,]\"}", ""},  // inside a string nothing is a fault
      {"{\"a\": \"1\x01\t2\"}", "{\"a\": \"1\\u0001\\t2\"}", "control characters in strings"},
      {"{\"a\": \"q\\\"\\n\"}", "{\"a\": \"q\\\"\\n\"}", ""},  // valid escapes stay
  };
  for (const auto& c : cases) {
    JsonRepair fixed = RepairJson(c.in);
    EXPECT_EQ(fixed.Text, c.out) << c.in;
    EXPECT_EQ(fixed.Repairs, c.repairs) << c.in;
  }
}

TEST(JsonLdReader, BadInput) {
  // `html` chooses the reader: true for a page, false for bare JSON. The row of 100000 brackets
  // asks that depth be limited, as a parser that calls itself for each level could run out of
  // stack before it could report anything.
  struct Case {
    const char* what;
    std::string text;
    bool html;
    const char* error;  // part of the message
  } cases[] = {
      {"a page without a recipe in any form", "<html><body><p>Hello</p></body></html>", true,
       "no schema.org Recipe in the page"},
      {"JSON-LD without a recipe", "<script type='application/ld+json'>{\"@type\":\"Person\"}</script>", true,
       "no schema.org Recipe"},
      {"not JSON", "{\"name\": ", false, "not valid JSON"},
      {"JSON without a recipe", "[1, 2, 3]", false, "no schema.org Recipe"},
      {"deeply nested JSON", std::string(100000, '[') + std::string(100000, ']'), false, "nested deeper"},
  };
  for (const Case& c : cases) {
    ImportedFile f = c.html ? ReadRecipePage(c.text, "bad") : ReadJsonLd(c.text, "bad");
    EXPECT_TRUE(f.Recipes.empty()) << c.what;
    // `error` is matched as a part, so a message may say more around it.
    EXPECT_NE(f.Error.find(c.error), std::string::npos) << c.what << ": " << f.Error;
  }
  // The type written with its vocabulary.
  for (const char* type : {"schema:Recipe", "https://schema.org/Recipe"}) {
    ImportedFile typed = ReadJsonLd(std::string("{\"@type\":\"") + type + "\",\"name\":\"T\"}", "t.json");
    EXPECT_EQ(typed.Recipes.size(), 1u) << type;
  }
  // A category text naming several: the first.
  ImportedFile two = ReadJsonLd("{\"@type\":\"Recipe\",\"name\":\"X\",\"recipeCategory\":\"Dinner, Main\"}", "c.json");
  ASSERT_EQ(two.Recipes.size(), 1u);
  // The text is cut at the comma: "Dinner, Main" gives "Dinner".
  EXPECT_EQ(two.Recipes[0].Category, "Dinner");
  // A broken block in a page is reported with its line; the good one is read.
  ImportedFile mixed = ReadRecipePage(
      "<html>\n<script type=\"application/ld+json\">{oops</script>\n"
      "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Ok\"}</script></html>",
      "mixed.html");
  ASSERT_EQ(mixed.Recipes.size(), 1u);
  ASSERT_EQ(mixed.Problems.size(), 1u);
  EXPECT_NE(mixed.Problems[0].find("mixed.html:2:"), std::string::npos) << mixed.Problems[0];
}

TEST(FormatChoice, ByContentThenExtension) {
  // Content comes first: a Meal-Master header is found behind junk, even after 20000 other
  // characters, in a file named .txt. A byte order mark or spaces before the JSON do not hide it.
  // "Bake it." shows no format, so .cook decides, while "-" has no extension and is known by its
  // @salt. With neither sign the answer is Unknown.
  struct Case {
    const char* name;
    std::string text;
    ImportFormat format;
  } cases[] = {
      {"x.txt", "junk\nMMMMM----- Recipe via Meal-Master (tm) v8.05\n", ImportFormat::MealMaster},
      {"long.txt", std::string(20000, 'x') + "\n---------- Recipe via Meal-Master (tm) v8.0\n",
       ImportFormat::MealMaster},
      {"x.json", "  {\"@type\": \"Recipe\"}", ImportFormat::JsonLd},
      {"x", "\xEF\xBB\xBF[{}]", ImportFormat::JsonLd},
      {"x.txt", "<!DOCTYPE html>", ImportFormat::Html},
      {"pie.cook", "Bake it.", ImportFormat::Cooklang},
      {"-", "Add @salt.", ImportFormat::Cooklang},
      {"notes.txt", "Just text.", ImportFormat::Unknown},
  };
  // The text is cut to 40 characters so that the long case does not fill the failure message.
  for (const Case& c : cases) EXPECT_EQ(DetectFormat(c.name, c.text), c.format) << c.name << ": " << c.text.substr(0, 40);
}

}  // namespace
