// Every export format of the starter book, imported again into an empty
// book, gives the same recipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "exchange/command_fixture.h"
#include "grocery/grocery_list.h"
#include "support/rig.h"

namespace fs = std::filesystem;

namespace {

// The raw bytes of a book's two files, decoded one slot at a time. Slots count from 1. The index
// has 2 bytes before its 49-byte entries, while the data file starts straight with 1480-byte
// records: slot 3 is at 2 + 98 = 100 in the index and at 2960 in the data.
struct Book {
  std::string indexBytes;
  std::string dataBytes;
  RecipeIndexEntry Entry(int slot) const {
    return DecodeRecipeIndexEntry(reinterpret_cast<const uint8_t*>(indexBytes.data()) + 2 + 49 * (slot - 1));
  }
  RecipeRecord Record(int slot) const {
    return DecodeRecipeRecord(reinterpret_cast<const uint8_t*>(dataBytes.data()) + 1480 * (slot - 1));
  }
};

Book ReadBook(const fs::path& dir) { return Book{ReadFile(dir / "RECIPE.INX"), ReadFile(dir / "RECIPE1.DAT")}; }

// The instructions as the cook reads them: the words, whatever the line breaks.
std::string Words(const RecipeRecord& r) {
  // Each word is followed by one space, so the lines "Mix well" and "and fry" give the same text
  // as "Mix well and fry" on one line.
  std::string all;
  for (const std::string& line : r.Instructions) {
    std::istringstream words(line);
    for (std::string w; words >> w;) all += w + " ";
  }
  return all;
}

// The quantity is compared by its value, so a format may write the same amount in another way and
// still pass.
std::string Describe(const IngredientLine& l) {
  return std::to_string(LineQuantity(l)) + " unit " + std::to_string(l.Unit) + " " + l.Name;
}

class RoundTripTest : public CommandTest {
 protected:
  // Exports the starter book in `format` into a directory, empties the book
  // and imports every file written. Returns the import's result.
  CommandResult ExportAndImport(const std::string& format) {
    // The first Install lays out the directory; the starter book's files then replace the ones it
    // wrote.
    Install();
    for (const char* name : {"RECIPE.INX", "RECIPE1.DAT"})
      fs::copy_file(fs::path(CVN_PROGRAM_DISK) / name, root.path() / "C/CALVORNA" / name,
                    fs::copy_options::overwrite_existing);
    const fs::path dir = out.path() / format;
    // The closing slash asks for a directory, which the export has to make itself: nothing here
    // creates it.
    CommandResult exported = RunCommand({"export", "--format", format, "--out", dir.string() + "/"});
    EXPECT_EQ(exported.code, 0) << exported.err;
    // The store is emptied and its index copied to the fixture before Install writes the files
    // again. Otherwise the import would find the old recipes.
    ResetRecipeStore();
    index = RecipeStore.Index;
    Install();  // the empty book
    // A directory is listed in no fixed order. Recipes are later compared slot by slot, so the
    // files must be imported in the order of their slots.
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());  // slot order, as exported
    std::vector<std::string> args{"import"};
    args.insert(args.end(), files.begin(), files.end());
    return RunCommand(args);
  }

  // With exactBytes, each slot's index entry and record must match byte for byte. Without it only
  // the decoded fields count, and instructions may break into lines elsewhere.
  void ExpectSameRecipes(bool exactBytes) {
    const Book before = ReadBook(CVN_PROGRAM_DISK);
    const Book after = ReadBook(root.path() / "C/CALVORNA");
    // All slots are compared, the empty ones too, so a recipe too many is noticed as well as a
    // missing one.
    for (int slot = 1; slot <= RecipeSlots; ++slot) {
      const RecipeIndexEntry a = before.Entry(slot), b = after.Entry(slot);
      SCOPED_TRACE("slot " + std::to_string(slot) + " " + a.Title);
      if (exactBytes) {
        EXPECT_EQ(after.indexBytes.substr(2 + 49 * (slot - 1), 49), before.indexBytes.substr(2 + 49 * (slot - 1), 49));
        EXPECT_EQ(after.dataBytes.substr(1480 * (slot - 1), 1480), before.dataBytes.substr(1480 * (slot - 1), 1480));
        continue;
      }
      EXPECT_EQ(b.Title, a.Title);
      EXPECT_EQ(b.Category, a.Category);
      EXPECT_EQ(b.ServingSize, a.ServingSize);
      const RecipeRecord ra = before.Record(slot), rb = after.Record(slot);
      // Ingredients are compared by position: the right lines in another order fail.
      for (int k = 0; k < IngredientLines; ++k) EXPECT_EQ(Describe(rb.Ingredients[k]), Describe(ra.Ingredients[k])) << k;
      EXPECT_EQ(Words(rb), Words(ra));
    }
  }

  TempDir out;
};

TEST_F(RoundTripTest, OurJsonGivesTheSameBytes) {
  CommandResult r = ExportAndImport("json");
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  ExpectSameRecipes(true);
}

TEST_F(RoundTripTest, MealMaster) {
  CommandResult r = ExportAndImport("mmf");
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  ExpectSameRecipes(false);
}

TEST_F(RoundTripTest, Cooklang) {
  CommandResult r = ExportAndImport("cook");
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  ExpectSameRecipes(false);
}

TEST_F(RoundTripTest, JsonLd) {
  CommandResult r = ExportAndImport("jsonld");
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  ExpectSameRecipes(false);
}

}  // namespace
