// SAVE CHANGES writes the index and the record as one save of the book: a
// signal during the pauses, a full disk, and the floppy layouts with the data
// disk prompted for in between never leave an index entry whose record was
// not written, while the cook sees the same boxes and pauses as ever.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/book_fixture.h"

namespace {

using SaveAsOneTest = RecipeBookTest;

// A new recipe in the first empty slot, as NEW RECIPE and the editors leave it.
void NewRecipeInMemory() {
  LoadRecipeIndex();
  OpenFirstEmptySlot();
  RecipeStore.CurrentEntry.Title = RecipeStore.CurrentEntry.Category = "FRESH";
  RecipeStore.CurrentEntry.ServingSize = "4";
  RecipeStore.Index.Slots[RecipeStore.CurrentSlot - 1] = RecipeStore.CurrentEntry;
  RecipeStore.CurrentRecord.Ingredients[0].Name = "FRESH FLOUR";
  RecipeStore.Saved = false;
}

bool AnyHidden(const TempDir& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind(".cvn-", 0) == 0 || e.path().filename() == ".calvorna-journal") return true;
  return false;
}

TEST_F(SaveAsOneTest, ASignalDuringEitherPauseLeavesTheOldBook) {
  struct Case {
    const char* what;
    int signal;
    int pauseMs;
  } cases[] = {
      {"SIGTERM while saving the indexes", SIGTERM, 1000},
      {"SIGTERM while saving the recipe data", SIGTERM, 1500},
      {"the terminal closed while saving the recipe data", SIGHUP, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteMarkedBook(EmptyIndex());
    const std::string indexBefore = File("RECIPE.INX"), dataBefore = File("RECIPE1.DAT");
    const pid_t child = fork();
    if (child == 0) {
      signal(c.signal, SIG_DFL);
      NewRecipeInMemory();
      host.onSleep = [&](int ms) {
        if (ms == c.pauseMs) raise(c.signal);
      };
      Run([] { SaveRecipe(); });
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
    EXPECT_TRUE(File("RECIPE.INX") == indexBefore) << "the index took an entry whose record was never written";
    EXPECT_TRUE(File("RECIPE1.DAT") == dataBefore);
    EXPECT_FALSE(AnyHidden(dir)) << "nothing was begun";
  }
}

TEST_F(SaveAsOneTest, AFullDiskSaysRecipeNotSavedAndTheIndexIsUnchanged) {
  struct Case {
    const char* what;
    uint64_t fileBytes;  // what a file may grow to
    const char* file;    // named in the message
  } cases[] = {
      {"the index does not fit", 4000, "RECIPE.INX"},
      {"the data file does not fit", 6000, "RECIPE1.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    WriteMarkedBook(EmptyIndex());
    const std::string indexBefore = File("RECIPE.INX"), dataBefore = File("RECIPE1.DAT");
    NewRecipeInMemory();
    host.PressAfter(100000, PlainKey(' '));
    bool saved = true;
    {
      DiskFullAfter full(c.fileBytes);
      ASSERT_TRUE(Run([&] { saved = SaveRecipe(); })) << Dump();
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(RecipeStore.Saved);
    EXPECT_NE(FindOnRow(13, std::string("ERROR writing ") + c.file + ", recipe NOT saved"), 0) << Dump();
    EXPECT_TRUE(File("RECIPE.INX") == indexBefore) << "recipe NOT saved, yet the index names it";
    EXPECT_TRUE(File("RECIPE1.DAT") == dataBefore);
    EXPECT_FALSE(AnyHidden(dir)) << "the failed save left a file behind";
  }
}

class FloppySaveTest : public RecipeBookTest {
 protected:
  FloppySaveTest() {
    programDisk.Write("RECIPE.INX", IndexBytes(EmptyIndex()));
    dataDisk.Write("RECIPE1.DAT", DataBytes(1, 99));
  }
  std::string IndexTitle(int slot) const {
    const std::string bytes = programDisk.Read("RECIPE.INX");
    return DecodeRecipeIndexRecord(reinterpret_cast<const uint8_t*>(bytes.data())).Slots[slot - 1].Title;
  }
  std::string RecordName(int record) const {
    const std::string bytes = dataDisk.Read("RECIPE1.DAT").substr((record - 1) * RecipeRecordSize, RecipeRecordSize);
    return DecodeRecipeRecord(reinterpret_cast<const uint8_t*>(bytes.data())).Ingredients[0].Name;
  }
  TempDir programDisk, dataDisk;
};

// Two drives: the data disk is missing when the save begins and the cook
// puts it in at the prompt; the index changes only with the record.
TEST_F(FloppySaveTest, TwoDrivesTheIndexWaitsForTheRecordOfTheDataDiskPromptedFor) {
  MountTempDrive('A', programDisk);
  MountTempDrive('B', dataDisk);
  Program.ProgramPath = "A:\\";
  Program.DataPath = "B:\\";
  NewRecipeInMemory();
  std::filesystem::rename(dataDisk.path() / "RECIPE1.DAT", dataDisk.path() / "SHELF.DAT");  // the disk taken out
  std::string prompt, indexAtPrompt;
  host.onKey = [&] {
    prompt = RowText(10);
    indexAtPrompt = IndexTitle(1);
    std::filesystem::rename(dataDisk.path() / "SHELF.DAT", dataDisk.path() / "RECIPE1.DAT");
  };
  host.PressAfter(100000, PlainKey(' '));
  bool saved = false;
  ASSERT_TRUE(Run([&] { saved = SaveRecipe(); })) << Dump();
  EXPECT_TRUE(saved);
  EXPECT_NE(prompt.find("Insert DATA DISK1 into drive B and strike any key..."), std::string::npos) << prompt;
  EXPECT_EQ(indexAtPrompt, "NONAME") << "the index never names a record that was not written";
  EXPECT_EQ(IndexTitle(1), "FRESH");
  EXPECT_EQ(RecordName(1), "FRESH FLOUR");
  EXPECT_NE(FindOnRow(13, "Saving RECIPE DATA to disk..."), 0) << Dump();
  EXPECT_FALSE(AnyHidden(programDisk) || AnyHidden(dataDisk));
}

// One drive: the cook swaps the program disk for the data disk at the
// prompt; the record goes to the data disk first, and the index to the
// program disk once it is back.
TEST_F(FloppySaveTest, OneDriveTheRecordGoesFirstAndTheIndexOnceTheProgramDiskIsBack) {
  MountTempDrive('A', programDisk);
  Program.ProgramPath = Program.DataPath = "A:\\";
  std::filesystem::remove(dataDisk.path() / "RECIPE1.DAT");
  programDisk.Write("RECIPE1.DAT", DataBytes(1, 99));  // loaded while it was there
  NewRecipeInMemory();
  std::filesystem::remove(programDisk.path() / "RECIPE1.DAT");
  dataDisk.Write("RECIPE1.DAT", DataBytes(1, 99));
  std::vector<std::string> prompts;
  std::string indexAtSecondPrompt, recordAtSecondPrompt;
  host.onKey = [&] {
    prompts.push_back(RowText(10));
    if (prompts.size() == 1) {
      MountTempDrive('A', dataDisk);
      return;
    }
    indexAtSecondPrompt = IndexTitle(1);
    recordAtSecondPrompt = RecordName(1);
    MountTempDrive('A', programDisk);
  };
  host.PressAfter(100000, PlainKey(' '));
  host.PressAfter(100000, PlainKey(' '));
  bool saved = false;
  ASSERT_TRUE(Run([&] { saved = SaveRecipe(); })) << Dump();
  EXPECT_TRUE(saved);
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_NE(prompts[0].find("Insert DATA DISK1 into drive A"), std::string::npos) << prompts[0];
  EXPECT_NE(prompts[1].find("Insert Calvorna Recipe PROGRAM disk into drive A"), std::string::npos) << prompts[1];
  EXPECT_EQ(recordAtSecondPrompt, "FRESH FLOUR");
  EXPECT_EQ(indexAtSecondPrompt, "NONAME");
  EXPECT_EQ(IndexTitle(1), "FRESH");
  EXPECT_FALSE(AnyHidden(programDisk) || AnyHidden(dataDisk));
}

}  // namespace
