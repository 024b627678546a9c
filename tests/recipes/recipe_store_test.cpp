/*
 * Loads and saves the recipe book on real files and checks both the shared RecipeStore state and
 * the bytes on disk. A typical test writes RECIPE.INX and the data files, loads the index, opens a
 * slot, changes the store and saves. The index must be loaded before a slot is opened, because the
 * slot's entry names the data file and the record to read. Missing files lead to a prompt that a
 * queued key answers, an index that is too short stops the program, and a record that cannot be
 * written leaves the recipe unsaved.
 */
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "support/book_fixture.h"

namespace {

class RecipeStoreTest : public RecipeBookTest {
 protected:
  RecipeStoreTest() { RecordRepaints(); }
};

// A full book opens slot 99, so callers cannot take the opened slot to be empty. Its result equals
// that of the case where 99 is the one empty slot; the title check tells them apart.
TEST_F(RecipeStoreTest, FirstEmptySlotIsOpened) {
  struct Case {
    const char* what;
    std::vector<int> used;
    int want;
  };
  std::vector<int> all, allButLast;
  for (int n = 1; n <= 99; ++n) all.push_back(n);
  for (int n = 1; n <= 98; ++n) allButLast.push_back(n);
  const Case cases[] = {
      {"all empty", {}, 1}, {"first three used", {1, 2, 3}, 4}, {"gap", {1, 3}, 2},
      {"only 99 empty", allButLast, 99}, {"none empty", all, 99},
  };
  for (const Case& c : cases) {
    RecipeIndexRecord index = EmptyIndex();
    for (int n : c.used) index.Slots[n - 1] = Used("DISH " + std::to_string(n), 1, n);
    WriteMarkedBook(index);
    LoadRecipeIndex();
    // Loading may have added repaints of its own; cleared here, the list holds just those of the
    // opening.
    repaints.clear();
    RecipeStore.Saved = false;
    OpenFirstEmptySlot();
    EXPECT_FALSE(RecipeStore.Saved) << "opening the first empty slot leaves the saved flag alone";
    EXPECT_EQ(RecipeStore.CurrentSlot, c.want) << c.what;
    EXPECT_EQ(RecipeStore.CurrentEntry.Title, index.Slots[c.want - 1].Title) << c.what;
    // Empty slots have a storage place too: here slot n points to record n of disk 1, and its
    // marked text proves which record was read.
    EXPECT_EQ(RecipeStore.CurrentRecord.Instructions[0], "DISK 1 RECORD " + std::to_string(c.want)) << c.what;
    EXPECT_EQ(repaints, std::vector<char>{'M'}) << c.what;
  }
}

// Slots 1 and 2 each have one of the two fields filled in, so the first slot that counts as empty
// is 3.
TEST_F(RecipeStoreTest, SlotIsEmptyOnlyWhenCategoryAndTitleBothReadNoname) {
  RecipeIndexRecord index = EmptyIndex();
  index.Slots[0].Category = "SOUPS";  // title still NONAME: not empty
  index.Slots[1].Title = "STEW";      // category still NONAME: not empty
  WriteMarkedBook(index);
  LoadRecipeIndex();
  OpenFirstEmptySlot();
  EXPECT_EQ(RecipeStore.CurrentSlot, 3);
}

// LoadRecipeIndex works this number out, 0 for a book without titles. A title is enough here,
// whatever the category says.
TEST_F(RecipeStoreTest, HighestUsedSlotGoesByTitle) {
  struct Case {
    std::vector<int> titled;
    int want;
  };
  const Case cases[] = {{{}, 0}, {{5}, 5}, {{3, 98}, 98}, {{1, 99}, 99}};
  for (const Case& c : cases) {
    RecipeIndexRecord index = EmptyIndex();
    for (int n : c.titled) index.Slots[n - 1].Title = "DISH";  // category left NONAME
    WriteMarkedBook(index);
    LoadRecipeIndex();
    EXPECT_EQ(RecipeStore.HighestUsedSlot, c.want) << "first titled " << (c.titled.empty() ? 0 : c.titled[0]);
  }
}

// Disks 1 and 2 have their own files, and every other number tried, negative ones included, goes
// to the third. Loading and saving must agree on this, or a recipe would be read from one file and
// written to another.
TEST_F(RecipeStoreTest, DataDiskNumberSelectsTheFile) {
  struct Case {
    int disk;
    int file;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 3}, {4, 3}, {-1, 3}, {-32768, 3}, {240, 3}};
  for (const Case& c : cases) {
    // Written afresh for each case, since the save below changes one of them and the comparison
    // needs all three in their first state.
    for (int d = 1; d <= 3; ++d) WriteDataFile(d, 10);
    RecipeIndexRecord index = EmptyIndex();
    index.Slots[4] = Used("ON SOME DISK", c.disk, 6);
    WriteIndex(index);
    LoadRecipeIndex();
    LoadRecipe(5);
    EXPECT_EQ(RecipeStore.CurrentRecord.Instructions[0], "DISK " + std::to_string(c.file) + " RECORD 6")
        << "disk " << c.disk;

    RecipeStore.CurrentRecord.Instructions[0] = "CHANGED";
    ASSERT_TRUE(SaveRecipe()) << "disk " << c.disk;
    for (int d = 1; d <= 3; ++d) {
      std::string name = "RECIPE" + std::to_string(d) + ".DAT";
      bool changed = File(name) != DataBytes(d, 10);
      EXPECT_EQ(changed, d == c.file) << "disk " << c.disk << ", " << name;
    }
  }
}

// Record r starts at byte (r - 1) x 1480, so record 7 starts at 8880. Slot 1 points to all three
// records in turn, which shows that the place comes from the entry and not from the slot number.
TEST_F(RecipeStoreTest, RecordNumberIsOneBasedAndWritesOnlyItsBytes) {
  for (int r : {1, 7, 99}) {
    WriteDataFile(1, 99);
    RecipeIndexRecord index = EmptyIndex();
    index.Slots[0] = Used("MOVED", 1, r);
    WriteIndex(index);
    LoadRecipeIndex();
    // Cleared first, so that the true below can only come from LoadRecipe.
    RecipeStore.Saved = false;
    LoadRecipe(1);
    EXPECT_TRUE(RecipeStore.Saved);
    EXPECT_EQ(RecipeStore.CurrentRecord.Instructions[0], "DISK 1 RECORD " + std::to_string(r));

    RecipeStore.CurrentRecord.Ingredients[3].Name = "SALT";
    ASSERT_TRUE(SaveRecipe());
    std::string before = DataBytes(1, 99), after = File("RECIPE1.DAT");
    ASSERT_EQ(after.size(), before.size()) << "record " << r;
    size_t at = static_cast<size_t>(r - 1) * 1480;
    EXPECT_EQ(after.substr(0, at), before.substr(0, at)) << "record " << r;
    EXPECT_EQ(after.substr(at + 1480), before.substr(at + 1480)) << "record " << r;
    // Ingredient lines take 35 bytes, so the fourth starts 105 bytes into the record. Its name
    // follows 8 bytes later, a length byte and then the text.
    EXPECT_EQ(after.substr(at + 3 * 35 + 8, 5), std::string("\x04SALT", 5)) << "record " << r;
  }
}

// The index record is a two-byte word, low byte first, and 99 entries of 49 bytes: 2 + 99 x 49 =
// 4853. An entry holds its title at offset 21 and its serving size at 44. Bytes behind the record
// have to survive a save.
TEST_F(RecipeStoreTest, SavingKeepsTheReservedWordAndWhateverFollowsTheIndexRecord) {
  RecipeIndexRecord index = EmptyIndex();
  index.Reserved = 0x1234;
  const std::string tail(300, 'T');
  WriteIndex(index, tail);
  WriteDataFile(1, 99);
  LoadRecipeIndex();
  EXPECT_EQ(RecipeStore.Index.Reserved, 0x1234);
  OpenFirstEmptySlot();
  RecipeStore.Index.Slots[0].Title = "NEW TITLE";
  RecipeStore.Index.Slots[40].ServingSize = "12";  // any slot's change reaches the disk
  ASSERT_TRUE(SaveRecipe());

  std::string after = File("RECIPE.INX");
  ASSERT_EQ(after.size(), 4853u + tail.size());
  EXPECT_EQ(after.substr(0, 2), std::string("\x34\x12", 2));
  EXPECT_EQ(after.substr(2 + 21, 10), std::string("\x09NEW TITLE", 10));
  // Slot 41 is entry 40 counted from 0, so its serving size is at 2 + 1960 + 44 = 2006.
  EXPECT_EQ(after.substr(2 + 49 * 40 + 44, 3), std::string("\x02" "12", 3));
  EXPECT_EQ(after.substr(4853), tail);
}

TEST_F(RecipeStoreTest, SaveShowsBothMessagesWithTheirPausesAndMarksSaved) {
  WriteMarkedBook(EmptyIndex());
  LoadRecipeIndex();
  OpenFirstEmptySlot();
  RecipeStore.Saved = false;
  ASSERT_TRUE(SaveRecipe());
  EXPECT_TRUE(RecipeStore.Saved);
  std::vector<int> pauses;
  // Shorter delays are left out; what remains is the pause of each message, in order.
  for (int ms : host.delays)
    if (ms >= 1000) pauses.push_back(ms);
  EXPECT_EQ(pauses, (std::vector<int>{1000, 1500}));
  EXPECT_EQ(host.Beeps(), 2);
  EXPECT_NE(FindOnRow(8, "Saving RECIPE DATA to disk..."), 0) << Dump();
  EXPECT_NE(FindOnRow(6, "SAVE RECIPE"), 0) << Dump();
}

// Both files have to be reachable before the first byte is written. Otherwise the record would be
// on disk while the index still described the old recipe.
TEST_F(RecipeStoreTest, SavingWithTheIndexGonePromptsForTheProgramDiskFirst) {
  RecipeIndexRecord index = EmptyIndex();
  WriteMarkedBook(index);
  LoadRecipeIndex();
  OpenFirstEmptySlot();
  RecipeStore.Index.Slots[0].Title = "FRESH";
  RecipeStore.CurrentRecord.Instructions[0] = "NEW TEXT";
  Remove("RECIPE.INX");

  std::string promptRow, dataAtPrompt;
  // Runs when the waiting prompt gets its key. It notes the screen and the data file first and
  // then restores the old index, so the new title found later must come from the save.
  host.onKey = [&] {
    promptRow = RowText(10);
    dataAtPrompt = File("RECIPE1.DAT");
    WriteIndex(index);  // the cook puts the program disk back
  };
  host.PressAfter(100000, PlainKey(' '));
  repaints.clear();
  bool saved = false;
  ASSERT_TRUE(Run([&] { saved = SaveRecipe(); })) << Dump();
  EXPECT_TRUE(saved);
  EXPECT_NE(promptRow.find("Insert Calvorna Recipe PROGRAM disk into drive C"), std::string::npos) << promptRow;
  EXPECT_EQ(dataAtPrompt, DataBytes(1, 99)) << "nothing written before the prompt";
  EXPECT_EQ(repaints, std::vector<char>{'M'});
  // The literal is split because F is a hex digit and would be read as part of the \x05 escape.
  EXPECT_EQ(File("RECIPE.INX").substr(2 + 21, 6), std::string("\x05" "FRESH", 6));
  EXPECT_EQ(ReadRecipeRecord(1, 1).Instructions[0], "NEW TEXT");
}

// The record goes to disk before the index. At the prompt the index is still the old one, although
// the store already holds the new title.
TEST_F(RecipeStoreTest, SavingWithTheDataFileGonePromptsThenWritesTheIndexWithTheRecord) {
  WriteMarkedBook(EmptyIndex());
  LoadRecipeIndex();
  OpenFirstEmptySlot();
  RecipeStore.Index.Slots[0].Title = "FRESH";
  RecipeStore.CurrentRecord.Instructions[0] = "NEW TEXT";
  Remove("RECIPE1.DAT");

  std::string promptRow, indexAtPrompt;
  host.onKey = [&] {
    promptRow = RowText(10);
    indexAtPrompt = File("RECIPE.INX");
    WriteDataFile(1, 99);  // the cook puts the data disk back
  };
  host.PressAfter(100000, PlainKey(' '));
  bool saved = false;
  ASSERT_TRUE(Run([&] { saved = SaveRecipe(); })) << Dump();
  EXPECT_TRUE(saved);
  EXPECT_NE(promptRow.find("Insert DATA DISK1 into drive C and strike any key..."), std::string::npos) << promptRow;
  EXPECT_EQ(indexAtPrompt, IndexBytes(EmptyIndex())) << "the index never names a record not yet written";
  EXPECT_EQ(File("RECIPE.INX").substr(2 + 21, 6), std::string("\x05" "FRESH", 6));
  EXPECT_EQ(ReadRecipeRecord(1, 1).Instructions[0], "NEW TEXT");
  // The neighbouring record still has its mark, so the save filled just its own place in the
  // restored file.
  EXPECT_EQ(ReadRecipeRecord(1, 2).Instructions[0], "DISK 1 RECORD 2");
  EXPECT_NE(FindOnRow(13, "Saving RECIPE DATA to disk..."), 0) << "second box at rows 10 to 16\n" << Dump();
}

// The first two keys find the index still missing and bring the prompt back, with one beep each
// time. The third key comes with the file.
TEST_F(RecipeStoreTest, DiskPromptsRepeatUntilTheFileIsThere) {
  WriteDataFile(1, 99);
  int keys = 0;
  host.onKey = [&] {
    if (++keys == 3) WriteIndex(EmptyIndex());
  };
  for (int i = 0; i < 3; ++i) host.PressAfter(1000, PlainKey('x'));
  ASSERT_TRUE(Run([] { LoadRecipeIndex(); })) << Dump();
  EXPECT_EQ(keys, 3);
  EXPECT_EQ(host.Beeps(), 3);
  EXPECT_TRUE(Exists("MENU.DAT")) << "the plan is loaded with the index";
}

// A file that exists but is too short is not prompted for, since another key press would not make
// it longer. One missing byte is enough, as 4852 shows.
TEST_F(RecipeStoreTest, AnIndexThatCannotBeReadStopsTheProgramAndSaysWhy) {
  struct Case {
    size_t bytes;
    std::string detail;
  } cases[] = {
      {4852, "C:\\RECIPE.INX: 4852 bytes, a recipe index holds 4853"},
      {100, "C:\\RECIPE.INX: 100 bytes, a recipe index holds 4853"},
      {0, "C:\\RECIPE.INX: 0 bytes, a recipe index holds 4853"},
  };
  for (const Case& c : cases) {
    dir.Write("RECIPE.INX", std::string(c.bytes, '\0'));
    // Stays 0 if nothing is thrown, which fails the check on the code below.
    int code = 0;
    std::string detail;
    try {
      LoadRecipeIndex();
    } catch (const RunTimeStop& stop) {
      code = stop.errorCode;
      detail = stop.detail;
    }
    EXPECT_EQ(code, doserr::DiskRead) << c.bytes;
    EXPECT_EQ(detail, c.detail);
  }
}

// A record is 20 ingredient lines of 35 bytes and then 10 instructions of 78, together 700 + 780 =
// 1480. With 100 bytes two lines are whole and the third is dropped; 105 completes it. The first
// instruction needs 778 bytes, and at 777 it is lost entirely.
TEST_F(RecipeStoreTest, ShortDataFileKeepsOnlyWholeLines) {
  struct Case {
    int record;
    size_t bytesOfRecord;  // how much of that record the file holds
    int linesKept;
    int instructionsKept;
  };
  const Case cases[] = {
      {2, 1480, 20, 10}, {2, 100, 2, 0}, {2, 105, 3, 0}, {2, 778, 20, 1}, {2, 777, 20, 0}, {2, 0, 0, 0}, {50, 0, 0, 0},
  };
  RecipeRecord full;
  for (int k = 0; k < 20; ++k) full.Ingredients[k] = {"1", '1', '2', 17, "LINE " + std::to_string(k + 1)};
  // 77 characters and the length byte fill all 78 bytes, so a cut of one byte removes real text.
  for (int k = 0; k < 10; ++k) full.Instructions[k] = std::string(77, static_cast<char>('A' + k));
  std::string fullBytes(RecipeRecordSize, '\0');
  EncodeRecipeRecord(full, reinterpret_cast<uint8_t*>(fullBytes.data()));

  for (const Case& c : cases) {
    dir.Write("RECIPE1.DAT", Marked(1, 1) + fullBytes.substr(0, c.bytesOfRecord));
    RecipeRecord r = ReadRecipeRecord(1, c.record);
    for (int k = 0; k < 20; ++k) {
      bool kept = k < c.linesKept;
      EXPECT_EQ(r.Ingredients[k].Name, kept ? full.Ingredients[k].Name : "") << c.bytesOfRecord << " line " << k + 1;
      // A dropped line reads as a cleared one: no name, unit 55 and quantity "0", not zero bytes.
      EXPECT_EQ(r.Ingredients[k].Unit, kept ? 17 : 55) << c.bytesOfRecord << " line " << k + 1;
      EXPECT_EQ(r.Ingredients[k].Quantity, kept ? "1" : "0") << c.bytesOfRecord << " line " << k + 1;
    }
    for (int k = 0; k < 10; ++k)
      EXPECT_EQ(r.Instructions[k], k < c.instructionsKept ? full.Instructions[k] : "")
          << c.bytesOfRecord << " instruction " << k + 1;
  }
}

// A data file has room for records 1 to 240. Outside that range a load gives a cleared record, and
// a save is refused before the number can be turned into a file position.
TEST_F(RecipeStoreTest, RecordNumberOutsideTheFilesRoomReadsClearedAndIsNotSaved) {
  for (int r : {0, -3, 241, 30000}) {
    WriteDataFile(1, 99);
    RecipeIndexRecord index = EmptyIndex();
    index.Slots[0] = Used("ODD PLACE", 1, r);
    WriteIndex(index);
    LoadRecipeIndex();
    LoadRecipe(1);
    EXPECT_EQ(RecipeStore.CurrentRecord.Instructions[0], "") << "record " << r;
    EXPECT_EQ(RecipeStore.CurrentRecord.Ingredients[0].Name, "") << "record " << r;

    RecipeStore.CurrentRecord.Instructions[0] = "WOULD GO FAR";
    RecipeStore.Saved = false;
    // A failed save waits for a key after its message; without this one Run would not finish.
    host.PressAfter(100000, PlainKey(' '));
    bool saved = true;
    ASSERT_TRUE(Run([&] { saved = SaveRecipe(); })) << "record " << r;
    EXPECT_FALSE(saved) << "record " << r;
    EXPECT_FALSE(RecipeStore.Saved) << "record " << r;
    EXPECT_EQ(File("RECIPE1.DAT"), DataBytes(1, 99)) << "record " << r;
    EXPECT_NE(FindOnRow(13, "ERROR writing RECIPE1.DAT, recipe NOT saved"), 0) << Dump();
  }
}

TEST_F(RecipeStoreTest, AFailedWriteIsReportedAndLeavesTheRecipeUnsaved) {
  WriteDataFile(1, 10);
  RecipeIndexRecord index = EmptyIndex();
  index.Slots[49] = Used("FAR OUT", 1, 7);
  WriteIndex(index);
  LoadRecipeIndex();
  LoadRecipe(50);
  RecipeStore.CurrentRecord.Instructions[0] = "NEVER WRITTEN";
  RecipeStore.Saved = false;
  host.PressAfter(100000, PlainKey(' '));
  bool saved = true;
  {
    // Record 7 starts at byte 8880, beyond the limit of 7400. The limit ends with this block,
    // before the files are checked.
    DiskFullAfter full(5 * 1480);  // the disk refuses record 7 of the ten
    ASSERT_TRUE(Run([&] { saved = SaveRecipe(); })) << Dump();
  }
  EXPECT_FALSE(saved);
  EXPECT_FALSE(RecipeStore.Saved);
  EXPECT_EQ(File("RECIPE1.DAT"), DataBytes(1, 10));
  EXPECT_NE(FindOnRow(13, "ERROR writing RECIPE1.DAT, recipe NOT saved"), 0) << Dump();
}

// A save replaces a record that is wholly in the file and does not append. The third case has 3060
// bytes where record 3 would need 4440, so a partly present record counts as missing.
TEST_F(RecipeStoreTest, ARecordPastTheEndOfTheDataFileIsAFailedWriteAndTheFileIsUntouched) {
  struct Case {
    const char* what;
    int disk;
    std::string file;  // the data file's bytes
    int record;
  };
  const Case cases[] = {
      {"record 50 of three", 3, DataBytes(3, 3), 50},
      {"the record just after the last", 1, DataBytes(1, 3), 4},
      {"a record the file holds only part of", 2, DataBytes(2, 3).substr(0, 2 * 1480 + 100), 3},
      {"an empty file", 1, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "RECIPE" + std::to_string(c.disk) + ".DAT";
    RecipeIndexRecord index = EmptyIndex();
    index.Slots[0] = Used("BEYOND", c.disk, c.record);
    WriteIndex(index);
    for (int d = 1; d <= 3; ++d) WriteDataFile(d, 3);
    // Has to follow the loop above, which would overwrite the special file with three full
    // records.
    dir.Write(name, c.file);
    LoadRecipeIndex();
    LoadRecipe(1);
    RecipeStore.Index.Slots[0].Title = "RENAMED";  // a change the index would take
    RecipeStore.CurrentRecord.Instructions[0] = "WOULD GROW THE FILE";
    const std::string indexBefore = File("RECIPE.INX");
    RecipeStore.Saved = false;
    // A new host for each case, so that no key or screen text of the last one can satisfy this
    // one. The key has to be queued after this line.
    host = HeadlessHost{};
    host.PressAfter(100000, PlainKey(' '));
    bool saved = true;
    ASSERT_TRUE(Run([&] { saved = SaveRecipe(); }));
    EXPECT_FALSE(saved);
    EXPECT_FALSE(RecipeStore.Saved);
    const std::string after = File(name);
    EXPECT_EQ(after.size(), c.file.size());
    EXPECT_TRUE(after == c.file) << "the data file is as it was";
    EXPECT_TRUE(File("RECIPE.INX") == indexBefore) << "nor is the index written for a save that cannot be made";
    EXPECT_NE(FindOnRow(13, "ERROR writing " + name + ", recipe NOT saved"), 0) << Dump();
  }
}

// Slots run from 1 to 99. A real load sets Saved to true, so the false that remains shows that
// nothing was loaded and unsaved changes are still marked as such.
TEST_F(RecipeStoreTest, LoadRecipeIgnoresNumbersThatNameNoSlot) {
  RecipeIndexRecord index = EmptyIndex();
  index.Slots[2] = Used("KEPT", 1, 3);
  WriteMarkedBook(index);
  LoadRecipeIndex();
  LoadRecipe(3);
  RecipeStore.Saved = false;
  for (int n : {0, 100, -1}) {
    LoadRecipe(n);
    EXPECT_EQ(RecipeStore.CurrentSlot, 3) << n;
    EXPECT_EQ(RecipeStore.CurrentEntry.Title, "KEPT") << n;
    EXPECT_FALSE(RecipeStore.Saved) << n;
  }
}

// Each disk takes 240 slots: the disk is (slot - 1) / 240 + 1 and the record (slot - 1) % 240 + 1.
// Slot 480 gives 479 / 240 + 1 = 2 and 239 + 1 = 240, and slot 481 starts the third disk.
TEST(StoragePlace, PlacementRuleAndFileNames) {
  struct Case {
    int slot, disk, record;
  };
  const Case cases[] = {{1, 1, 1}, {99, 1, 99}, {240, 1, 240}, {241, 2, 1}, {480, 2, 240}, {481, 3, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlacementDisk(c.slot), c.disk) << c.slot;
    EXPECT_EQ(PlacementRecord(c.slot), c.record) << c.slot;
  }
  EXPECT_EQ(DataFileName(1), "RECIPE1.DAT");
  EXPECT_EQ(DataFileName(2), "RECIPE2.DAT");
  EXPECT_EQ(DataFileName(0), "RECIPE3.DAT");
}

}  // namespace
