// The shipped program disk, read the way the program reads it.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "disk_fixture.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "recipes/glossary_file.h"
#include "recipes/recipe_store.h"
#include "recipes/records.h"
#include "screen/help_viewer.h"

namespace fs = std::filesystem;

namespace {

// Digits, spaces and punctuation pass, and so does empty text; callers that need a value check for
// that separately.
bool IsUpperText(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Empty text is refused explicitly, since all_of is true for an empty range.
bool IsDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST_F(DiskTest, HoldsExactlyTheInstalledFilesAtTheirSizes) {
  ASSERT_NO_FATAL_FAILURE(BuildShipped());
  // 240 records of 1480 bytes make 355200 bytes in a data file.
  const size_t dataFile = 240 * 1480;
  struct Case {
    const char* name;
    size_t size;  // 0: any size above zero
  } cases[] = {
      {"CALVORNA.EXE", 20},       {"CVNLOG.ASC", ReadFile(DataDir() / "CVNLOG.ASC").size()},
      {"RECIPE.INX", 4853},       {"KEYBRD0.HLP", 0},  {"KEYBRD1.HLP", 0},  {"KEYBRD2.HLP", 0},
      {"KEYBRD3.HLP", 0},         {"KEYBRD4.HLP", 0},  {"KEYBRD5.HLP", 0},  {"KEYBRD6.HLP", 0},
      {"KEYBRD7.HLP", 0},         {"KEYBRD8.HLP", 0},  {"KEYBRD9.HLP", 0},  {"KEYBRD11.HLP", 0},
      {"KEYBRD12.HLP", 0},        {"GLOSSARY.DAT", 11616}, {"RECIPE1.DAT", dataFile},
      {"RECIPE2.DAT", dataFile},  {"RECIPE3.DAT", dataFile},
  };
  std::set<std::string> expected, found;
  for (const Case& c : cases) {
    expected.insert(c.name);
    size_t size = DiskFile(c.name).size();
    if (c.size == 0)
      EXPECT_GT(size, 0u) << c.name;
    else
      EXPECT_EQ(size, c.size) << c.name;
  }
  for (const auto& entry : std::filesystem::directory_iterator(DiskDir())) found.insert(entry.path().filename());
  // Comparing whole sets also catches a file on the disk that the table does not name.
  EXPECT_EQ(found, expected);
  EXPECT_EQ(DiskFile("CALVORNA.EXE"), ReadFile(programExe));
  EXPECT_EQ(DiskFile("CVNLOG.ASC"), ReadFile(DataDir() / "CVNLOG.ASC"));
}

// The installer ships on the same disk once it is built; the program files
// stay as they were.
TEST_F(DiskTest, InstallerJoinsTheDiskWhenGiven) {
  // The content is a marker, not a real program: the test needs to see it copied unchanged under
  // its disk name.
  fs::path setup = work.Write("cvnsetup", "stand-in installer");
  std::string errors;
  ASSERT_EQ(RunMkdisk({"--data", DataDir().string(), "--exe", programExe.string(), "--setup", setup.string(), "--out",
                       DiskDir().string()},
                      errors),
            0)
      << errors;
  EXPECT_EQ(DiskFile("CVNSETUP.EXE"), "stand-in installer");
  EXPECT_EQ(DiskFile("CALVORNA.EXE"), ReadFile(programExe));
  // The nineteen files of the table above and the installer.
  EXPECT_EQ(std::distance(fs::directory_iterator(DiskDir()), fs::directory_iterator()), 20);
}

TEST_F(DiskTest, RecipeBookOpensThroughTheProgramsLoaders) {
  ASSERT_NO_FATAL_FAILURE(BuildShipped());
  UseAsProgramDrive();
  // The index must be in memory first, as the loop below takes its entries from it.
  ASSERT_TRUE(Run([] { LoadRecipeIndex(); })) << "asked for the program disk:\n" << Dump();

  std::set<std::string> categories;
  int used = 0, highest = 0, wholes = 0, fractions = 0, mixed = 0;
  for (int slot = 1; slot <= 99; ++slot) {
    // Slots count from 1 and the array from 0, so slot 99 is element 98.
    const RecipeIndexEntry entry = RecipeStore.Index.Slots[slot - 1];
    SCOPED_TRACE("slot " + std::to_string(slot) + " " + entry.Title);
    // Slot n points to record n on data disk 1, and this holds for empty slots too, so it is
    // checked before they are skipped.
    EXPECT_EQ(entry.DataDisk, 1);
    EXPECT_EQ(entry.RecordNumber, slot);
    if (IsEmptySlot(entry)) {
      EXPECT_EQ(entry.ServingSize, "0");
      continue;
    }
    ++used;
    // Slots are visited in rising order, so the last one stored is the highest.
    highest = slot;
    categories.insert(entry.Category);
    EXPECT_FALSE(entry.Title == "NONAME" || entry.Category == "NONAME");
    EXPECT_TRUE(IsUpperText(entry.Title) && IsUpperText(entry.Category));
    // Barring a leading zero also rules out "0", the value an empty slot carries.
    EXPECT_TRUE(IsDigits(entry.ServingSize) && entry.ServingSize[0] != '0');

    // Loading replaces CurrentRecord, so the reference taken next is valid for this slot's recipe
    // until the next load.
    ASSERT_TRUE(Run([slot] { LoadRecipe(slot); })) << "asked for a data disk:\n" << Dump();
    const RecipeRecord& record = RecipeStore.CurrentRecord;
    int ingredients = 0;
    for (const IngredientLine& line : record.Ingredients) {
      if (line.Name.empty()) continue;
      ++ingredients;
      EXPECT_TRUE(IsUpperText(line.Name)) << line.Name;
      // An amount of 2 is whole, 1/2 is a fraction and 1 1/2 is mixed. With neither part set, the
      // line adds to none of the three counts.
      bool whole = line.Quantity != "0", fraction = line.Numerator != '0';
      wholes += whole && !fraction;
      fractions += fraction && !whole;
      mixed += whole && fraction;
    }
    EXPECT_GT(ingredients, 0);
    EXPECT_FALSE(record.Instructions[0].empty());
  }
  EXPECT_GE(used, 20);
  EXPECT_GE(categories.size(), 5u);
  EXPECT_EQ(RecipeStore.HighestUsedSlot, highest);
  // The shipped recipes must show all three kinds of amount at least once.
  EXPECT_GT(wholes, 0);
  EXPECT_GT(fractions, 0);
  EXPECT_GT(mixed, 0);
}

// The decoders forgive damaged bytes, so the stored bytes are checked at their
// offsets: every field must already hold what the readers expect.
TEST_F(DiskTest, EveryStoredIngredientAndInstructionFieldIsInRange) {
  ASSERT_NO_FATAL_FAILURE(BuildShipped());
  // The file's bytes need to last only for this statement, since the decoded record is kept and
  // not the pointer.
  const RecipeIndexRecord index =
      DecodeRecipeIndexRecord(reinterpret_cast<const uint8_t*>(DiskFile("RECIPE.INX").data()));
  for (const char* name : {"RECIPE1.DAT", "RECIPE2.DAT", "RECIPE3.DAT"}) {
    // Held in a variable because the record pointers below point into it.
    const std::string bytes = DiskFile(name);
    for (int r = 0; r < 240; ++r) {
      const auto* record = reinterpret_cast<const uint8_t*>(bytes.data()) + r * 1480;
      // Only the first 99 records of RECIPE1.DAT belong to slots. The test r < 99 stands before
      // the lookup so that later records never index past the slots.
      bool inBook = std::string(name) == "RECIPE1.DAT" && r < 99 && !IsEmptySlot(index.Slots[r]);
      for (int k = 0; k < 20; ++k) {
        // Twenty lines of 35 bytes fill the first 700. In a line, byte 0 is the quantity's length
        // and bytes 1 to 3 its digits, 4 and 5 are single characters, 6 and 7 the unit, and 8 the
        // length of a name of up to 26 bytes: 9 + 26 = 35.
        const uint8_t* line = record + 35 * k;
        SCOPED_TRACE(std::string(name) + " record " + std::to_string(r + 1) + " line " + std::to_string(k + 1));
        // The length is capped at the field's three bytes, so a damaged one cannot make the string
        // run into the next field; the check below still reports it.
        std::string quantity(reinterpret_cast<const char*>(line + 1), std::min<int>(line[0], 3));
        EXPECT_TRUE(line[0] >= 1 && line[0] <= 3 && IsDigits(quantity));
        EXPECT_TRUE(line[4] >= '0' && line[4] <= '9');
        EXPECT_TRUE((line[5] >= '1' && line[5] <= '9') || line[5] == 'X');
        int unit = GetInt16(line + 6);
        EXPECT_TRUE(unit >= 1 && unit <= 55) << unit;
        EXPECT_LE(line[8], 26);
        // Cleared means quantity "0", characters '0' and '1', unit 55 and no name, not a run of
        // zero bytes. Records outside the book must have all their lines in this state.
        if (!inBook || line[8] == 0) {  // a line without an ingredient is cleared
          EXPECT_EQ(quantity, "0");
          EXPECT_EQ(line[4], '0');
          EXPECT_EQ(line[5], '1');
          EXPECT_EQ(unit, 55);
          EXPECT_EQ(line[8], 0);
        }
      }
      for (int k = 0; k < 10; ++k) {
        // Ten instructions of 78 bytes follow the lines, a length byte and up to 77 of text. The
        // last begins at 700 + 78 * 9 = 1402 and ends at 1479, the record's last byte.
        uint8_t length = record[700 + 78 * k];
        EXPECT_LE(length, 77);
        if (!inBook) {
          EXPECT_EQ(length, 0) << name << " record " << r + 1 << " instruction " << k + 1;
        }
      }
    }
  }
}

TEST_F(DiskTest, GlossaryLoadsWithSixtySixTermsTheViewerCanShow) {
  ASSERT_NO_FATAL_FAILURE(BuildShipped());
  UseAsProgramDrive();
  ASSERT_TRUE(Run([] { LoadGlossary(); })) << Dump();
  ASSERT_TRUE(Glossary.Loaded);
  std::set<std::string> terms;
  for (const GlossaryEntry& entry : Glossary.Buffer.Entries) {
    SCOPED_TRACE(entry.Term);
    EXPECT_FALSE(entry.Term.empty());
    EXPECT_LE(entry.Term.size(), 22u);
    EXPECT_FALSE(entry.Line1.empty());
    // The viewer shows only line 1 when line 2 is empty, so a lone line 3 would be lost.
    if (entry.Line2.empty()) {
      EXPECT_TRUE(entry.Line3.empty());
    }
    terms.insert(entry.Term);
  }
  // A repeated term would fall together in the set and leave fewer than 66.
  EXPECT_EQ(terms.size(), 66u) << "terms repeat";
}

// Gives a page's source lines without trailing blanks or carriage returns, to match rows read from
// the screen. A blank line becomes empty, because npos + 1 wraps to 0. A newline at the very end
// adds no further line.
std::vector<std::string> SourcePage(const std::string& name) {
  std::string text = ReadFile(DataDir() / "help" / (name + ".txt"));
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    lines.push_back(line.substr(0, line.find_last_not_of(" \r") + 1));
    start = end + 1;
  }
  return lines;
}

// Each page, opened in its viewer, shows every line on its own row from the
// window's top (rows 4 to 22, columns 7 to 74), then a blank row and the footer.
TEST_F(DiskTest, EveryHelpPageFitsTheViewersWindow) {
  ASSERT_NO_FATAL_FAILURE(BuildShipped());
  UseAsProgramDrive();
  struct Set {
    int target;  // 0 to 2: HelpViewer's argument; 3: the grocery list's viewer
    std::vector<std::string> pages;
  } sets[] = {
      {0, {"KEYBRD0", "KEYBRD2", "KEYBRD3"}},
      {1, {"KEYBRD4", "KEYBRD5", "KEYBRD6"}},
      {2, {"KEYBRD7", "KEYBRD8", "KEYBRD9"}},
      {3, {"KEYBRD11", "KEYBRD12"}},
  };
  for (const Set& set : sets) {
    for (size_t page = 0; page < set.pages.size(); ++page) {
      SCOPED_TRACE(set.pages[page]);
      // All pages run in one test, so screen, keys and tones are cleared to keep one page's
      // leftovers out of the next one's checks.
      con::Reset();
      kbd::Reset();
      host.tones.clear();
      // The page is reached by paging down from the first: index 2 takes two PgDn, then Esc. The
      // first key pressed carries the delay of 5, whichever key that is.
      for (size_t i = 0; i < page; ++i) host.PressAfter(i == 0 ? 5 : 0, ExtKey(key::PgDn));
      host.PressAfter(page == 0 ? 5 : 0, PlainKey(key::Esc));
      // Esc has to end the viewer; if it did not, the keys would run out and Run would return
      // false.
      ASSERT_TRUE(Run([&] { set.target == 3 ? GroceryHelpViewer() : HelpViewer(set.target); })) << Dump();

      std::vector<std::string> lines = SourcePage(set.pages[page]);
      // Seventeen lines fill rows 4 to 20, which leaves row 21 blank and row 22 for the footer,
      // the window's last.
      ASSERT_LE(lines.size(), 17u);
      for (size_t i = 0; i < lines.size(); ++i) {
        std::string shown = Text(7, 4 + static_cast<int>(i), 68);
        // The padding to the window's edge is cut off, so a blank row compares equal to an empty
        // source line.
        EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), lines[i]) << Dump();
      }
      // The footer follows the text: a page of three lines fills rows 4 to 6, leaves 7 blank and
      // has its footer on row 8.
      int footerRow = 4 + static_cast<int>(lines.size()) + 1;
      EXPECT_EQ(Text(7, footerRow - 1, 68), std::string(68, ' ')) << Dump();
      EXPECT_NE(FindOnRow(footerRow, "\"Esc\""), 0) << Dump();
      EXPECT_EQ(host.Beeps(), 0);
    }
  }
}

// The notepad shares pages 2 and 3; its first page is read by the same reader.
TEST_F(DiskTest, EveryHelpFileReadsAsAtMostSeventeenLinesOfSixtySevenCharacters) {
  ASSERT_NO_FATAL_FAILURE(BuildShipped());
  UseAsProgramDrive();
  // There is no page 10, so the list is written out and not counted through.
  for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
    std::string name = "C:\\CALVORNA\\KEYBRD" + std::to_string(n) + ".HLP";
    std::vector<std::string> lines;
    ASSERT_EQ(dos::ReadTextLines(name, lines), 0) << name;
    EXPECT_GT(lines.size(), 0u) << name;
    EXPECT_LE(lines.size(), 17u) << name;
    // One character less than the 68 columns of the window.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 67u) << name << ": " << line;
  }
}

}  // namespace
