// calvorna import on a small installation: where recipes go, what the cook
// is told, the notes file, the full book, bad input and the lock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "book/book_lock.h"
#include "exchange/command_fixture.h"
#include "exchange/import_recipe.h"
#include "exchange/json_record.h"
#include "platform/dos.h"
#include "support/book_holder.h"

namespace {

std::string FixturePath(const std::string& name) { return SourcePath("tests/exchange/fixtures/" + name).string(); }

// The helpers read the book back from its files, so a test judges what the command really wrote
// and not what the fixture holds in memory.
class ImportTest : public CommandTest {
 protected:
  // The bytes are decoded while the local string still holds them. The length is not checked, so
  // the index file must be there and complete, which Install sees to.
  RecipeIndexRecord IndexNow() const {
    std::string bytes = BookFile("RECIPE.INX");
    return DecodeRecipeIndexRecord(reinterpret_cast<const uint8_t*>(bytes.data()));
  }
  // Records count from 1: record 2 starts one RecipeRecordSize into the file. Only RECIPE1.DAT is
  // read, so n must be a record of that first data file.
  RecipeRecord RecordNow(int n) const {
    std::string bytes = BookFile("RECIPE1.DAT");
    return DecodeRecipeRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + (n - 1) * RecipeRecordSize);
  }
  // Input files go to a directory of their own beside the drive, so they never mix with the book's
  // files.
  std::string Input(const std::string& name, const std::string& text) const {
    return root.Write("in/" + name, text).string();
  }
  // Compares every byte with copies taken before the command; both files matter, since a recipe is
  // spread over the index and the data file.
  bool BookUnchanged(const std::string& inx, const std::string& dat) const {
    return BookFile("RECIPE.INX") == inx && BookFile("RECIPE1.DAT") == dat;
  }
};

TEST_F(ImportTest, MealMasterRecipesGoToTheFirstEmptySlots) {
  PutSmallBook();  // slots 1, 3, 5, 7
  Install();
  // With 1, 3, 5 and 7 taken, the three recipes of the collection must fill the gaps at 2, 4 and 6
  // in file order.
  CommandResult r = RunCommand({"import", FixturePath("collection.mmf")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::istringstream lines(r.out);
  std::string first, second, third;
  std::getline(lines, first);
  std::getline(lines, second);
  std::getline(lines, third);
  // The number after the file name is the line where the recipe starts in the input.
  EXPECT_NE(first.find("collection.mmf:3: slot 2 BARLEY MUSHROOM SOUP"), std::string::npos) << first;
  // The title is cut at the 20 characters a slot can hold.
  EXPECT_NE(second.find(": slot 4 TWO COLUMN GINGERBRE"), std::string::npos) << second;
  EXPECT_NE(second.find("1 unit kept in the name"), std::string::npos) << second;
  EXPECT_NE(third.find(": slot 6 QUICK COCOA"), std::string::npos) << third;

  RecipeIndexRecord index = IndexNow();
  EXPECT_EQ(index.Slots[1].Title, "BARLEY MUSHROOM SOUP");
  EXPECT_EQ(index.Slots[1].Category, "SOUPS");
  EXPECT_EQ(index.Slots[1].ServingSize, "6");
  // The recipe goes into the record that the empty slot already points to.
  EXPECT_EQ(index.Slots[1].RecordNumber, 2);
  EXPECT_EQ(index.Slots[0].Title, "PANCAKES");  // the others are as they were

  RecipeRecord soup = RecordNow(2);
  const IngredientLine& salt = soup.Ingredients[4];
  EXPECT_EQ(salt.Quantity, "1");
  // The digits of a fraction are kept as characters, so 1 1/2 is "1", '1' and '2'.
  EXPECT_EQ(salt.Numerator, '1');
  EXPECT_EQ(salt.Denominator, '2');
  EXPECT_EQ(salt.Unit, 52);
  EXPECT_EQ(salt.Name, "SALT");
  EXPECT_EQ(soup.Instructions[0], "Rinse the barley. Simmer it in the stock for 40 minutes.");  // case kept, as typed

  RecipeRecord ginger = RecordNow(4);
  // Grams have no entry among the book's units, so the line gets the no-unit entry 55 and the G
  // moves in front of the name. This is the unit the report line mentions.
  EXPECT_EQ(ginger.Ingredients[3].Quantity, "125");
  EXPECT_EQ(ginger.Ingredients[3].Unit, 55);
  EXPECT_EQ(ginger.Ingredients[3].Name, "G BUTTER SOFTENED AND CUT");
}

TEST_F(ImportTest, AnEmptySlotWhoseRecordNoDataFileHoldsIsPassedOver) {
  PutSmallBook();                      // slot 2 empty
  // Slots counts from 0, so this damages slot 2, the first empty one. Slot 3 is taken, which
  // leaves slot 4 as the next choice.
  index.Slots[1].RecordNumber = 300;  // damaged: beyond a data file's 240 records
  Install();
  const std::string recipe = Input("lemonade.cook", "---\ntitle: Lemonade\n---\nSqueeze @lemons{6}.\n");
  CommandResult r = RunCommand({"import", recipe});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(": slot 4 LEMONADE"), std::string::npos) << r.out;
  const RecipeIndexRecord after = IndexNow();
  EXPECT_EQ(after.Slots[1].Title, "NONAME") << "the damaged slot stays empty";
  EXPECT_EQ(after.Slots[3].Title, "LEMONADE");
  // Follows the record number from the index, so the slot and its record are shown to belong
  // together.
  EXPECT_EQ(RecordNow(after.Slots[3].RecordNumber).Instructions[0].substr(0, 7), "Squeeze");
}

TEST_F(ImportTest, DryRunReportsTheSameAndWritesNothing) {
  PutSmallBook();
  Install();
  // Both copies must be taken after Install and before the command, or the comparison at the end
  // would mean nothing.
  const std::string inx = BookFile("RECIPE.INX"), dat = BookFile("RECIPE1.DAT");
  CommandResult r = RunCommand({"import", "--dry-run", FixturePath("recipes.cook")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("recipes.cook:1: would go to slot 2 SHAKSHUKA"), std::string::npos) << r.out;
  // Slot 4, not 2 again: a dry run has to count the slots it would have filled, though it fills
  // none.
  EXPECT_NE(r.out.find("recipes.cook:16: would go to slot 4 LEMONADE"), std::string::npos) << r.out;
  EXPECT_TRUE(BookUnchanged(inx, dat));
}

// A web page's JSON-LD that had to be repaired says so in its import line.
TEST_F(ImportTest, ARepairedPageSaysSo) {
  PutSmallBook();
  Install();
  CommandResult r = RunCommand({"import", "--dry-run", FixturePath("lenient_page.html")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("lenient_page.html:3: would go to slot 2 GRANDMA'S SCONES (JSON-LD repaired: invalid escapes, "
                       "trailing commas, control characters in strings"),
            std::string::npos)
      << r.out;
}

TEST_F(ImportTest, WhatDoesNotFitGoesWholeToTheSlotsNotesFile) {
  Install();
  // 24 ingredients against 20 lines leave 4 over. Of the record's 10 instruction lines the last is
  // needed for the pointer, so 9 steps fit and 24 - 9 = 15 are left over.
  std::string text = "---\ntitle: Big Feast\n---\n";
  for (int i = 1; i <= 24; ++i)
    text += "Add @spice" + std::to_string(i) + "{" + std::to_string(i) + "%g}, stir it in well and wait a while.\n\n";
  CommandResult r = RunCommand({"import", Input("feast.cook", text)});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("slot 1 BIG FEAST"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("4 ingredient lines and 15 instruction lines, the whole recipe, in RCP01.TXT"),
            std::string::npos)
      << r.out;
  RecipeRecord rec = RecordNow(1);
  EXPECT_EQ(rec.Ingredients[19].Name, "G SPICE20");
  EXPECT_EQ(rec.Instructions[8], "Add spice9, stir it in well and wait a while.");
  EXPECT_EQ(rec.Instructions[9], "... CONTINUED IN RCP01.TXT");
  std::string notes = BookFile("RCP01.TXT");
  // The notes file holds the names as typed and ends its lines with CR LF.
  EXPECT_NE(notes.find("24 g spice24\r\n"), std::string::npos);
  EXPECT_NE(notes.find("Add spice24, stir it in well and wait a while.\r\n"), std::string::npos);
}

TEST_F(ImportTest, TitlesThatCollideGetASuffix) {
  Put(1, "SOUPS", "BARLEY MUSHROOM SOUP", "4", {Ingredient("1", '0', '1', 17, "BARLEY")});
  Install();
  // The first title is already in the book. The other two differ only in words that do not fit a
  // slot, so they collide after shortening, within one import.
  std::string mmf;
  for (const char* title : {"Barley Mushroom Soup", "Chocolate Chip Cookies Deluxe", "Chocolate Chip Cookies Supreme"})
    mmf += std::string("MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: ") + title +
           "\n\n      1 c  Flour\n\nMMMMM\n";
  CommandResult r = RunCommand({"import", Input("dups.mmf", mmf)});
  EXPECT_EQ(r.code, 0) << r.err;
  RecipeIndexRecord index = IndexNow();
  // The suffix has to fit in the 20 characters too: the title is cut to 18, "BARLEY MUSHROOM SO",
  // and " 2" is added.
  EXPECT_EQ(index.Slots[1].Title, "BARLEY MUSHROOM SO 2");
  EXPECT_EQ(index.Slots[2].Title, "CHOCOLATE CHIP");
  EXPECT_EQ(index.Slots[3].Title, "CHOCOLATE CHIP 2");
  EXPECT_NE(r.out.find("title CHOCOLATE CHIP 2 (CHOCOLATE CHIP is taken)"), std::string::npos) << r.out;
}

TEST_F(ImportTest, AFullBookStopsAndListsWhatWasNotImported) {
  // 98 recipes leave slot 99, the last, as the only empty one, so just the first of the three in
  // the collection finds room.
  for (int n = 1; n <= 98; ++n) Put(n, "MISC", "R" + std::to_string(n), "1", {Ingredient("1", '0', '1', 55, "X")});
  Install();
  CommandResult r = RunCommand({"import", "--category", "Drinks", FixturePath("collection.mmf")});
  // The code is 1 although one recipe was imported, because two were left out.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("slot 99 BARLEY MUSHROOM SOUP"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("book full: 2 recipes not imported\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  " + FixturePath("collection.mmf") + ":22 TWO COLUMN GINGERBRE"), std::string::npos)
      << r.out;
  // The category given on the command line replaces the recipe's own and is stored in capitals.
  EXPECT_EQ(IndexNow().Slots[98].Category, "DRINKS");
}

TEST_F(ImportTest, BadInputGivesAMessageAndWritesNothing) {
  Install();
  const std::string inx = BookFile("RECIPE.INX"), dat = BookFile("RECIPE1.DAT");
  // Creates the file empty to get its path; the contents are written through a stream below.
  std::string big = root.Write("in/big.mmf", "").string();
  {
    // The stream lives in a block of its own, so it is flushed and closed before the command reads
    // the file. 50 chunks of 1 << 20 bytes make 50 MB, well over the limit of 16.
    std::ofstream out(big, std::ios::binary);
    std::string chunk(1 << 20, 'x');
    for (int i = 0; i < 50; ++i) out << chunk;
  }
  // Each case is input that must be refused as a whole. The picture is given with its length, 9,
  // because it has a zero byte in the middle, and 5000 open brackets test that nesting is limited
  // and does not exhaust the stack.
  struct Case {
    const char* what;
    std::string path;
    const char* message;
  } cases[] = {
      {"empty", Input("empty.mmf", ""), "empty file"},
      {"binary", Input("pic.jpg", std::string("\xFF\xD8\xFF\x00\x10JFIF", 9)), "binary file"},
      {"50 MB", big, "larger than 16 MB"},
      {"deep JSON", Input("deep.json", std::string(5000, '[') + std::string(5000, ']')), "nested deeper"},
      {"page without a recipe", Input("page.html", "<html><body>hi</body></html>"), "no schema.org Recipe"},
      {"Meal-Master without its end",
       Input("cut.mmf", "MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: Cut\n\n      1 c  Milk\n"),
       "no end line"},
      {"missing", (root.path() / "in" / "nothere.cook").string(), "no such file"},
      {"not a recipe format", Input("notes.txt", "just words\n"), "not a recipe format"},
      {"our JSON cut short", Input("cut.json", "{\n  \"calvorna-recipes\": 1,\n  \"recipes\": [\n    {\"slot\": 1,"),
       "cut.json:4: not readable as JSON\n"},
  };
  for (const Case& c : cases) {
    CommandResult r = RunCommand({"import", c.path});
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    const std::string name = std::filesystem::path(c.path).filename().string();
    EXPECT_NE(r.err.find(name), std::string::npos) << c.what;
    std::istringstream lines(r.err);
    // A message may pass through several layers before it is printed; if two of them added the
    // file name, some line would have it twice.
    for (std::string line; std::getline(lines, line);) {
      const size_t first = line.find(name);
      EXPECT_TRUE(first == std::string::npos || line.find(name, first + name.size()) == std::string::npos)
          << c.what << ", a line names the file twice: " << line;
    }
    // Checked after every case, so the one that touched the book is named.
    EXPECT_TRUE(BookUnchanged(inx, dat)) << c.what;
  }
}

TEST_F(ImportTest, TheReportShowsBookTextAsTheTerminalDoes) {
  Install();
  // The title is put in capitals. Code page 437 has É, byte 90, but no È, so the second accent is
  // lost and a plain E is stored.
  CommandResult r = RunCommand({"import", Input("cafe.cook", "---\ntitle: Café crème\n---\nStir @milk{1%cup}.\n")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("slot 1 CAFÉ CREME"), std::string::npos) << r.out;  // UTF-8, not the record's bytes
  EXPECT_EQ(IndexNow().Slots[0].Title, "CAF\x90 CREME");
}

TEST_F(ImportTest, UsageErrors) {
  Install();
  // No input at all, an unknown option and an option without its value are each errors of the
  // command line, code 2.
  EXPECT_EQ(RunCommand({"import"}).code, 2);
  EXPECT_EQ(RunCommand({"import", "--colour", "x.mmf"}).code, 2);
  EXPECT_EQ(RunCommand({"import", "--category"}).code, 2);
}

TEST_F(ImportTest, StandardInput) {
  Install();
  // RunCommand is not used here because the test has to supply the input stream itself.
  std::ostringstream out, err;
  std::istringstream in(ReadFile(FixturePath("saved_page.html")));
  CommandIo io{out, err, in, Home()};
  // Starts at a value that is not a success, so a command that never returned a code cannot pass.
  int code = -1;
  Run([&] { code = RunSubCommand({"import", "-", "--drive", "C=" + Home()}, io, Home()); });
  EXPECT_EQ(code, 0) << err.str();
  // The words "standard input" take the place of the file name, and the line number is still
  // given.
  EXPECT_NE(out.str().find("standard input:6: slot 1 WEEKNIGHT RED LENTIL"), std::string::npos) << out.str();
  // The page holds more than one recipe; the second went to slot 2.
  EXPECT_EQ(IndexNow().Slots[1].Title, "CREME FRAICHE DIP");
}

TEST_F(ImportTest, OurJsonGivesBackTheSameBytes) {
  // The recipe is odd on purpose: a lower-case accent, a leading zero in the servings, a
  // denominator that is no digit and a control byte. Our own JSON must carry them unchanged, where
  // other formats have their titles put in capitals.
  BookRecipe recipe;
  recipe.slot = 40;
  recipe.entry.Title = "CAF\x82 \xAB";
  recipe.entry.Category = "DRINKS";
  recipe.entry.ServingSize = "07";
  recipe.record.Ingredients[5] = Ingredient("12", '3', 'X', 20, "ODD \x01 BYTES");
  recipe.record.Instructions[9] = "LAST LINE";
  Install();
  CommandResult r = RunCommand({"import", Input("book.json", WriteBookJson({recipe}))});
  EXPECT_EQ(r.code, 0) << r.err;
  // Both records are encoded and compared as bytes, so every field counts, the empty ones too.
  std::vector<uint8_t> want(RecipeRecordSize), got(RecipeRecordSize);
  EncodeRecipeRecord(recipe.record, want.data());
  EncodeRecipeRecord(RecordNow(1), got.data());
  EXPECT_EQ(want, got);
  RecipeIndexEntry e = IndexNow().Slots[0];
  EXPECT_EQ(e.Title, recipe.entry.Title);
  EXPECT_EQ(e.ServingSize, "07");
  EXPECT_EQ(e.RecordNumber, 1);  // the book's own place, not the source's
}

TEST_F(ImportTest, RefusedWhileAnotherProgramHoldsTheBook) {
  Install();
  const std::string inx = BookFile("RECIPE.INX"), dat = BookFile("RECIPE1.DAT");
  // The holder is another process with its own process number, so the refusal is tested between
  // programs. It sets up drive C itself before it takes the lock, as the lock is asked for by DOS
  // path.
  BookHolder child([&] {
    dos::ResetDrives();
    dos::MountDrive('C', Home());
    return booklock::Take("C:\\").Taken();
  });
  // ASSERT, because without the lock held the import would go ahead and the checks below would say
  // nothing about the refusal.
  ASSERT_TRUE(child.Holds());
  CommandResult r = RunCommand({"import", FixturePath("collection.mmf")});
  // Let go before the checks, so the other process does not hold the book longer than the command
  // needs.
  child.LetGo();
  EXPECT_EQ(r.code, 1);
  // The message names the process that holds the book, so the cook can find the program to close.
  EXPECT_NE(r.err.find("open in another program (process " + std::to_string(child.pid())), std::string::npos) << r.err;
  EXPECT_TRUE(BookUnchanged(inx, dat));
}

}  // namespace
