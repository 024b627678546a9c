// The site as a function of requests, on a real book on drive C: the pages,
// their parameters, escaping, versions and ETags, and that reading the book
// never changes a file of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "book/book_journal.h"
#include "exchange/commands.h"
#include "web/web_pages.h"
#include "web_fixture.h"

namespace {

// Supplies one small book for nearly all the page tests. PutBook changes only the copy in memory,
// so it must come before Install, which writes it to disk.
class WebPagesTest : public WebTest {
 protected:
  void PutBook() {
    // Each ingredient tests a form of quantity: a whole number, a half, unit 55 which is shown as
    // no unit, and 3 over X, which is 3/16.
    Put(1, "BREAKFAST", "PANCAKES", "4",
        {Ingredient("2", '0', '1', 17, "FLOUR"), Ingredient("0", '1', '2', 52, "SALT"), Ingredient("2", '0', '1', 55, "EGGS"),
         Ingredient("0", '3', 'X', 52, "PEPPER")},
        {"Whisk the flour and salt.", "Beat in the eggs.", "", "Fry in a hot pan."});
    // Slot 2 stays free, so the tests have an empty slot between two used ones.
    Put(3, "SOUPS", "TOMATO SOUP", "6", {Ingredient("1", '0', '1', 13, "TOMATOES"), Ingredient("1", '1', '2', 17, "STOCK")},
        {"Simmer everything for 20 minutes."});
    // Title, ingredient and instruction all hold characters that mean something in HTML, and the
    // last one tries to close a script element.
    Put(5, "SOUPS", "<script>\"a'&b", "2", {Ingredient("1", '0', '1', 17, "A<B & 'C'")}, {"</script><b>"});
    // The first index is the day less one, the second the place within the day: 0 is the main dish
    // of breakfast, 4 of lunch and 8 of dinner. An entry holds a slot and a multiplier.
    plan.Entries[0][0] = MealEntry{1, 2};   // day 1 breakfast: pancakes x2
    plan.Entries[1][8] = MealEntry{3, 1};   // day 2 dinner: soup
    plan.Entries[2][4] = MealEntry{1, 1};   // day 3 lunch: pancakes
  }
};

// Sends each path straight to the site, so dot segments arrive as written, with no browser or HTTP
// layer to tidy them first.
TEST_F(WebPagesTest, RoutesAndStatuses) {
  PutBook();
  Install();
  struct Case {
    std::string path;
    PageParams params;
    int status;
  };
  // The limits appear from both sides: m accepts 200 but neither 0 nor 201, and the search refuses
  // four words or 27 characters. A slot has one spelling only, so 01 and a trailing slash are not
  // found. A path that names nothing gives 404, while a known page with a bad parameter gives 400.
  const Case cases[] = {
      {"/", {}, 200},
      {"/recipe/1", {}, 200},
      {"/recipe/1", {{"m", "200"}}, 200},
      {"/recipe/2", {}, 404},  // empty slot
      {"/recipe/0", {}, 404},
      {"/recipe/100", {}, 404},
      {"/recipe/01", {}, 404},
      {"/recipe/1/", {}, 404},
      {"/recipe/-1", {}, 404},
      {"/recipe/1x", {}, 404},
      {"/recipe/../../etc/passwd", {}, 404},
      {"/recipe/..%2f..%2fetc%2fpasswd", {}, 404},
      {"/RECIPE.INX", {}, 404},
      {"/static/site.css", {}, 200},
      {"/static/../web_site.cpp", {}, 404},
      {"/static/", {}, 404},
      {"/templates/layout.mustache", {}, 404},
      {"/static/templates/layout.mustache", {}, 404},
      {"/recipe/1", {{"m", "0"}}, 400},
      {"/recipe/1", {{"m", "201"}}, 400},
      {"/recipe/1", {{"m", "abc"}}, 400},
      {"/recipe/1", {{"m", ""}}, 400},
      {"/recipe/1", {{"m", "1.5"}}, 400},
      {"/recipe/1", {{"m", "-2"}}, 400},
      {"/recipe/1", {{"m", "2"}, {"m", "3"}}, 400},
      {"/search", {{"q", "flour"}}, 200},
      {"/search", {}, 400},
      {"/search", {{"q", "   "}}, 400},
      {"/search", {{"q", "a b c d"}}, 400},
      {"/search", {{"q", std::string(27, 'A')}}, 400},
      {"/plan", {}, 200},
      {"/grocery", {}, 200},
      {"/grocery", {{"from", "1"}, {"days", "3"}}, 200},
      {"/grocery", {{"from", "0"}}, 400},
      {"/grocery", {{"from", "32"}}, 400},
      {"/grocery", {{"from", "1"}, {"days", "15"}}, 400},
      {"/grocery", {{"from", "25"}, {"days", "14"}}, 400},  // March 25 + 14 runs past the 31st
      {"/grocery", {{"from", "x"}}, 400},
      {"/glossary", {}, 200},
      {"/nothing", {}, 404},
  };
  for (const Case& c : cases) {
    const WebResponse r = Get(c.path, c.params);
    // Only for the failure message, as many cases share a path.
    std::string query;
    for (auto& [k, v] : c.params) query += " " + k + "=" + v;
    EXPECT_EQ(r.status, c.status) << c.path << query;
    // The policy header is checked before the status is looked at, so error pages must carry it as
    // well.
    EXPECT_NE(Header(r, "Content-Security-Policy"), "") << c.path;
    if (c.status >= 400) {
      EXPECT_NE(r.body.find("<main"), std::string::npos) << "the site page for " << c.path;
    }
  }
}

TEST_F(WebPagesTest, BadParameterSaysWhich) {
  PutBook();
  Install();
  EXPECT_NE(Get("/recipe/1", {{"m", "0"}}).body.find("m: a whole number from 1 to 200"), std::string::npos);
  // Days 25 to 38 would be needed. The apostrophe is sought in its escaped form, since messages
  // are escaped like any other text.
  EXPECT_NE(Get("/grocery", {{"from", "25"}, {"days", "14"}}).body.find("run past the month&apos;s last day, 31"),
            std::string::npos);
}

// Covers both kinds of escaping: HTML entities in the visible page and JSON escapes in the
// embedded data.
TEST_F(WebPagesTest, EveryTextOfTheBookIsEscaped) {
  PutBook();
  Install();
  for (const std::string& path : {std::string("/"), std::string("/recipe/5"), std::string("/plan")}) {
    const std::string body = Get(path).body;
    // The quote belongs to the search: the page has script elements of its own, and only the
    // recipe title puts a quote straight after the tag.
    EXPECT_EQ(body.find("<script>\""), std::string::npos) << path;
    EXPECT_EQ(body.find("<b>"), std::string::npos) << path;
  }
  const std::string page = Get("/recipe/5").body;
  EXPECT_NE(page.find("<h1>&lt;script&gt;&quot;a&apos;&amp;b</h1>"), std::string::npos);
  EXPECT_NE(page.find("A&lt;B &amp; &apos;C&apos;"), std::string::npos);
  // The JSON-LD keeps the text, with every < written so the element cannot end early.
  const size_t ld = page.find("<script type=\"application/ld+json\">");
  ASSERT_NE(ld, std::string::npos);
  // The first closing tag after the start is where a browser would end the element, so text that
  // broke out would cut the JSON short here.
  const size_t end = page.find("</script>", ld);
  const std::string json = page.substr(ld, end - ld);
  // The search starts at 1 to skip the bracket that opens the element itself.
  EXPECT_EQ(json.find('<', 1), std::string::npos);
  EXPECT_NE(json.find("\"name\": \"\\u003cscript>\\\"a'&b\""), std::string::npos);
  EXPECT_NE(json.find("\\u003c/script>\\u003cb>"), std::string::npos);
  // The search page repeats the words asked for, so the query needs the same escaping as the book.
  const std::string search = Get("/search", {{"q", "<i>"}}).body;
  EXPECT_EQ(search.find("<i>"), std::string::npos);
}

TEST_F(WebPagesTest, RecipeScalesWithReducedFractions) {
  PutBook();
  Install();
  // Twice the recipe: 4 servings become 8, 2 cups of flour 4, and half a teaspoon of salt 1, with
  // no fraction left over.
  const std::string page = Get("/recipe/1", {{"m", "2"}}).body;
  EXPECT_NE(page.find("Serves 8"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"qty\">4</span> <span class=\"unit\">CUP</span> <span class=\"name\">FLOUR"),
            std::string::npos);
  EXPECT_NE(page.find("<span class=\"qty\">1</span> <span class=\"unit\">TSP</span> <span class=\"name\">SALT"),
            std::string::npos);
  // 3/16 x 2 is 6/16 in the printout's form, 3/8 on the page; no unit shows no N/A.
  EXPECT_NE(page.find("<span class=\"qty\">3/8</span>"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"unit\"></span> <span class=\"name\">EGGS"), std::string::npos);
  EXPECT_EQ(page.find("N/A"), std::string::npos);
  // The buttons: - to 1, + to 3, x2 to 4.
  EXPECT_NE(page.find("href=\"/recipe/1?m=1\""), std::string::npos);
  EXPECT_NE(page.find("href=\"/recipe/1?m=3\""), std::string::npos);
  EXPECT_NE(page.find("href=\"/recipe/1?m=4\""), std::string::npos);
  // The JSON-LD stays unscaled.
  EXPECT_NE(page.find("\"recipeYield\": \"4\""), std::string::npos);
}

TEST_F(WebPagesTest, ScaleButtonsStopAtTheEnds) {
  PutBook();
  Install();
  // Without m the multiplier is 1, the lowest, so there is nothing below it to link to.
  const std::string low = Get("/recipe/1").body;
  EXPECT_NE(low.find("aria-disabled=\"true\" aria-label=\"Fewer servings\""), std::string::npos);
  // Twice 150 would be 300, so the button is held at the limit of 200 and stays usable.
  const std::string nearTop = Get("/recipe/1", {{"m", "150"}}).body;
  EXPECT_NE(nearTop.find("href=\"/recipe/1?m=200\" aria-label=\"Twice the servings\""), std::string::npos);
  // At the limit both upward buttons are off; 4 servings times 200 make the 800.
  const std::string top = Get("/recipe/1", {{"m", "200"}}).body;
  EXPECT_NE(top.find("aria-disabled=\"true\" aria-label=\"More servings\""), std::string::npos);
  EXPECT_NE(top.find("aria-disabled=\"true\" aria-label=\"Twice the servings\""), std::string::npos);
  EXPECT_NE(top.find("Serves 800"), std::string::npos);
}

TEST(PageQuantity, ReducesOnlyOnThePage) {
  struct Case {
    IngredientLine line;
    int m;
    std::string text;
  };
  // Whole part and fraction are multiplied, carried and then reduced: 3 x 1/2 is 3/2, shown as 1
  // 1/2. In the largest case 999 x 200 is 199800 and 9/16 x 200 is 112 1/2, together 199912 1/2. A
  // zero amount gives empty text, and so does a zero denominator, which must not lead to a
  // division.
  const Case cases[] = {
      {Ingredient("0", '3', 'X', 52, "P"), 2, "3/8"},    {Ingredient("0", '1', '2', 52, "P"), 3, "1 1/2"},
      {Ingredient("2", '0', '1', 52, "P"), 1, "2"},      {Ingredient("0", '0', '1', 55, "P"), 5, ""},
      {Ingredient("1", '4', '8', 52, "P"), 1, "1 1/2"},  {Ingredient("0", '2', '0', 52, "P"), 2, ""},  // damaged denominator
      {Ingredient("999", '9', 'X', 52, "P"), 200, "199912 1/2"},
  };
  for (const Case& c : cases) EXPECT_EQ(PageQuantity(c.line, c.m), c.text) << c.line.Quantity << " x" << c.m;
}

TEST_F(WebPagesTest, SearchMatchesAsTheRecipeBookDoes) {
  PutBook();
  Install();
  // All the words must be found in the same recipe, in any of its ingredients; the soup has
  // neither of these two.
  const std::string both = Get("/search", {{"q", "flour eggs"}}).body;
  EXPECT_NE(both.find("PANCAKES"), std::string::npos);
  EXPECT_EQ(both.find("TOMATO SOUP"), std::string::npos);
  const std::string part = Get("/search", {{"q", "TOMA"}}).body;  // a fragment of a name
  EXPECT_NE(part.find("TOMATO SOUP"), std::string::npos);
  // Each word occurs in the book, but in different recipes, so the result is empty and the page
  // says so.
  EXPECT_NE(Get("/search", {{"q", "flour tomatoes"}}).body.find("No recipe holds that."), std::string::npos);
}

// A 31-day month that begins on a Monday ends 30 days later, four weeks and two days on, which is
// a Wednesday.
TEST_F(WebPagesTest, PlanHasRealWeekdaysAndLinksWithMultipliers) {
  PutBook();
  Install();
  const std::string page = Get("/plan").body;
  EXPECT_NE(page.find("Meal plan, March 1993"), std::string::npos);
  // March 1 1993 was a Monday: no blank cell before it.
  EXPECT_EQ(page.find("class=\"blank\""), std::string::npos);
  EXPECT_NE(page.find("<span class=\"wd\">Monday</span> 1</h2>"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"wd\">Wednesday</span> 31</h2>"), std::string::npos);
  // The link carries the planned multiplier, so the recipe opens already scaled. Dinner below
  // shows that a multiplier of 1 is written into the link too.
  EXPECT_NE(page.find("href=\"/recipe/1?m=2\">PANCAKES <span class=\"times\">× 2</span>"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"label\">Dinner</span> <a href=\"/recipe/3?m=1\">"), std::string::npos);
}

// Runs the grocery command on the same files and uses its output as the expected list, so page and
// command cannot drift apart unnoticed.
TEST_F(WebPagesTest, GroceryListIsTheCommandsList) {
  PutBook();
  Install();
  std::ostringstream out, err;
  std::istringstream in;
  const std::string home = (root.path() / "C").string();
  CommandIo io{out, err, in, home};
  int code = -1;
  // The command writes to the string streams in io, which lets its list be read back below.
  ASSERT_TRUE(Run([&] {
    code = RunSubCommand({"grocery", "--from", "1", "--days", "3", "--format", "md", "--drive", "C=" + home}, io, home);
  }));
  ASSERT_EQ(code, 0) << err.str();
  const std::string page = Get("/grocery", {{"from", "1"}, {"days", "3"}}).body;
  // Each "- [ ] 6 CUP FLOUR" line of the command is an item of the page, in the same order.
  std::istringstream lines(out.str());
  std::string line;
  // The search resumes where the last item was found, so an item that stands earlier on the page
  // than in the command's list is not found.
  size_t at = 0;
  int items = 0;
  while (std::getline(lines, line)) {
    // Headings and blank lines of the Markdown are passed over; the item mark is 6 characters
    // long, which is what substr removes.
    if (line.rfind("- [ ] ", 0) != 0) continue;
    const std::string text = line.substr(6);
    const size_t found = page.find("data-item=\"" + text + "\"", at);
    EXPECT_NE(found, std::string::npos) << text;
    if (found != std::string::npos) at = found;
    ++items;
  }
  // The count guards the loop: with no item lines at all, it would have compared nothing and
  // passed.
  EXPECT_EQ(items, 6) << out.str();  // flour, salt, eggs, pepper (x3 over 2 plannings), tomatoes, stock
  // Pancakes are planned x2 on day 1 and x1 on day 3, so 2 cups are needed 3 times.
  EXPECT_NE(page.find("data-item=\"6 CUP FLOUR\""), std::string::npos);
}

TEST_F(WebPagesTest, NotesShownOnlyWhenTheyNameTheRecipe) {
  PutBook();
  Install();
  // The notes are written after Install, so the page must pick them up when asked, not when the
  // book was opened.
  root.Write("C/CALVORNA/RCP01.TXT", "Notes for PANCAKES, imported from brunch.mmf\r\nServe with <syrup>.\r\n");
  // This file has the right number for slot 3 but names another dish, so the soup must not show
  // it.
  root.Write("C/CALVORNA/RCP03.TXT", "Notes for OLD STEW, imported from stew.mmf\r\nLeft by a deleted recipe.\r\n");
  const std::string mine = Get("/recipe/1").body;
  EXPECT_NE(mine.find("<h2>Notes</h2>"), std::string::npos);
  EXPECT_NE(mine.find("Serve with &lt;syrup&gt;."), std::string::npos);
  // The heading line serves only to match the recipe and is not printed with the notes.
  EXPECT_EQ(mine.find("imported from brunch"), std::string::npos);
  const std::string other = Get("/recipe/3").body;
  EXPECT_EQ(other.find("Notes"), std::string::npos);
  EXPECT_EQ(other.find("deleted recipe"), std::string::npos);
  // The name has to end at the comma; otherwise a recipe would claim the notes of any other whose
  // title begins with its own.
  EXPECT_FALSE(NotesNameRecipe("Notes for PANCAKES 2, imported", "PANCAKES"));
  EXPECT_TRUE(NotesNameRecipe("Notes for PANCAKES, imported", "PANCAKES"));
}

TEST_F(WebPagesTest, ETagAnd304FollowTheBooksVersion) {
  PutBook();
  Install();
  const WebResponse first = Get("/recipe/1");
  const std::string etag = Header(first, "ETag");
  ASSERT_FALSE(etag.empty());
  // The tag includes its quotes, which the page holds as entities. substr takes off the first and
  // last character so that the escaped ones can be put in their place.
  EXPECT_NE(first.body.find("content=\"" + std::string("&quot;") + etag.substr(1, etag.size() - 2) + "&quot;\""),
            std::string::npos)
      << "the page carries its version for the script's polling";
  // The tag from a recipe page is sent for the front page: it marks the version of the book, not a
  // single page.
  EXPECT_EQ(Get("/", {}, etag).status, 304) << "every page of a version has its tag";
  const WebResponse same = Get("/recipe/1", {}, etag);
  EXPECT_EQ(same.status, 304);
  EXPECT_TRUE(same.body.empty());
  // The browser may send several tags in one header, or mark a tag as weak; either must still
  // match.
  EXPECT_EQ(Get("/recipe/1", {}, "\"other\", " + etag).status, 304);
  EXPECT_EQ(Get("/recipe/1", {}, "W/" + etag).status, 304);

  // Slots count from 0 in memory, so this is recipe 1.
  index.Slots[0].Title = "CREPES";
  Save();
  const WebResponse changed = Get("/recipe/1", {}, etag);
  EXPECT_EQ(changed.status, 200);
  // A new tag is what makes browsers give up their stored pages.
  EXPECT_NE(Header(changed, "ETag"), etag);
  EXPECT_NE(changed.body.find("<h1>CREPES</h1>"), std::string::npos);
  EXPECT_EQ(changed.body.find("PANCAKES"), std::string::npos) << "no page of the old version is served";
  EXPECT_EQ(Get("/static/site.css", {}, Header(Get("/static/site.css"), "ETag")).status, 304);
}

TEST_F(WebPagesTest, ASaveUnderWayIsNeverMixedIn) {
  PutBook();
  Install();
  // This first request is needed: it loads the whole version that the site falls back on while the
  // save is under way.
  EXPECT_NE(Get("/recipe/1").body.find("<h1>PANCAKES</h1>"), std::string::npos);
  // A save has put the new index in place but not yet the record: its journal
  // is still there, so the mark is unsettled and the last whole version stays.
  root.Write(std::string("C/CALVORNA/") + bookjournal::JournalName, "a save under way");
  index.Slots[0].Title = "CREPES";
  // Writes the index alone and leaves the recipe's record as it was, the mixed state a reader
  // could meet in the middle of a save.
  root.Write("C/CALVORNA/RECIPE.INX", IndexFileBytes(index));
  const WebResponse during = Get("/recipe/1");
  EXPECT_EQ(during.status, 200);
  EXPECT_NE(during.body.find("<h1>PANCAKES</h1>"), std::string::npos) << "the index of a save half done was used";
  // The save ends: the new version, whole.
  std::filesystem::remove(root.path() / "C" / "CALVORNA" / bookjournal::JournalName);
  // With the journal gone the site accepts the files again, and the next request already shows the
  // new title.
  EXPECT_NE(Get("/recipe/1").body.find("<h1>CREPES</h1>"), std::string::npos);
}

TEST_F(WebPagesTest, ReadingNeverWritesTheBook) {
  PutBook();
  Install(false);  // no MENU.DAT
  root.Write("C/CALVORNA/RCP01.TXT", "Notes for PANCAKES, imported from x\r\n");
  // Opening the book for writing could clear such a leftover away; a reader has to leave it alone.
  root.Write("C/CALVORNA/RECIPE.INX.tmp-stale", "left by a killed save");
  // The snapshot is taken after the book is opened, so only what the requests do can change it.
  const auto before = BookFiles();
  // All paths get the same parameters to keep the loop short, and the answers are ignored, since
  // refused requests must not write either.
  for (const char* path : {"/", "/recipe/1", "/recipe/2", "/plan", "/grocery", "/glossary", "/search"})
    Get(path, {{"q", "flour"}, {"from", "1"}});
  EXPECT_EQ(Get("/plan").status, 200);
  EXPECT_NE(Get("/plan").body.find("No meal plan is saved"), std::string::npos);
  // Comparing the maps finds changed bytes as well as files added or removed.
  EXPECT_EQ(BookFiles(), before) << "no file written, made (MENU.DAT, a lock) or swept";
}

TEST_F(WebPagesTest, OnlyGetAndHead) {
  PutBook();
  Install();
  // The refusal depends on the method alone; the path stays at its default and the host is valid,
  // so no other rule can be the cause.
  for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "CONNECT"}) {
    WebRequest request;
    request.method = method;
    request.host = "127.0.0.1:8080";
    const WebResponse r = Respond(site, request);
    EXPECT_EQ(r.status, 405) << method;
    EXPECT_EQ(Header(r, "Allow"), "GET, HEAD") << method;
  }
  WebRequest head;
  head.method = "HEAD";
  head.host = "127.0.0.1:8080";
  // HEAD must get the same status as GET would.
  EXPECT_EQ(Respond(site, head).status, 200);
}

}  // namespace
