// What the next start does with what a save left behind, and a save that
// fails: the book is afterwards the old one or the new one, never a mixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "book/book_journal.h"
#include "book/book_version.h"
#include "book/journal_steps.h"
#include "platform/dos.h"
#include "support/drives.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;

// A book on two disks: the index on A:, the recipes on B:, both with old contents that a test can
// tell from a save's new ones.
class BookJournalTest : public HeadlessTest {
 protected:
  BookJournalTest() {
    program.Write("RECIPE.INX", "old index");
    data.Write("RECIPE1.DAT", "old data");
  }
  // The data file is added first and is therefore Changes[0], which the failed-write test relies
  // on. Nothing reaches the disks until the save is committed.
  BookSave TwoDrives() {
    BookSave save;
    save.BookDir = "A:\\";
    bookjournal::SetWhole(save, "B:\\RECIPE1.DAT", "new data");
    bookjournal::SetWhole(save, "A:\\RECIPE.INX", "new index");
    return save;
  }
  // Searching backwards from position 0 can match only at the start of the name, so this is a
  // prefix test.
  bool Any(const TempDir& dir, const std::string& prefix) const {
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
  }
  // Declared before the drives, which hold pointers to them: members are destroyed in reverse
  // order, so the drives go first.
  TempDir program, data;
  MountedDrives drives{{'A', &program}, {'B', &data}};
};

// A save killed right after its commit, on two drives, and what a start
// with each drive as it is then makes of it.
TEST_F(BookJournalTest, AStartFinishesACommittedSaveAcrossDrivesOrGivesItUpWithoutTheDataDisk) {
  struct Case {
    const char* what;
    bool dataDiskIn;
    const char* index;
    const char* record;
  } cases[] = {
      {"both disks in: finished", true, "new index", "new data"},
      {"another data disk in B: given up, the index stays old", false, "old index", "old data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The round before may have left the new contents in place, so both files are made old again.
    program.Write("RECIPE.INX", "old index");
    data.Write("RECIPE1.DAT", "old data");
    // Killed before the first rename after the commit.
    static int renames;
    // The counter is static so that the hook can use it without a capture. It therefore outlives
    // the round and has to start again from 0.
    renames = 0;
    dos::ReplaceSteps.beforeStep = [](const char* step, const char*) {
      if (std::string(step) == "rename" && ++renames == 2) throw 1;  // the journal's own rename is the first
    };
    // The int thrown by the hook comes out through Commit and plays the kill: the journal is in
    // place, but neither book file has been replaced yet.
    EXPECT_THROW(bookjournal::Commit(TwoDrives()), int);
    // The hook is shared by the whole process, so it is cleared before Recover and later tests do
    // their own file steps.
    dos::ReplaceSteps = dos::ReplaceProbe{};
    EXPECT_FALSE(bookversion::Read("A:\\").settled);
    TempDir other;
    // An empty disk takes the place of B:, so the staged data file cannot be found. The directory
    // is declared outside the condition because it must exist for as long as it is mounted.
    if (!c.dataDiskIn) MountTempDrive('B', other);
    // The result is false whether the save is finished or given up, so the outcome is read from
    // the mark and the files below.
    EXPECT_FALSE(bookjournal::Recover("A:\\", {"B:\\"}));
    EXPECT_TRUE(bookversion::Read("A:\\").settled);
    EXPECT_EQ(program.Read("RECIPE.INX"), c.index);
    EXPECT_EQ(data.Read("RECIPE1.DAT"), c.record);
    EXPECT_FALSE(Any(program, ".cvn-")) << "a staged file left on the program disk";
    MountTempDrive('B', data);
    // In the case given up, the staged file stayed on the absent disk. This second start must
    // delete it and not rename it into place, or the new data would stand beside the old index.
    bookjournal::Recover("A:\\", {"B:\\"});
    EXPECT_FALSE(Any(data, ".cvn-")) << "the data disk's staged file, once it is back";
    EXPECT_EQ(data.Read("RECIPE1.DAT"), c.record) << "a save given up stays given up";
  }
}

TEST_F(BookJournalTest, StagedFilesWithoutAJournalAndADamagedJournalAreUndone) {
  const char* journals[] = {nullptr, "calvorna book journal 1\ntag\t1-x\nhere\tRECIPE.INX\tRECIPE.INX\n"};
  for (const char* journal : journals) {
    SCOPED_TRACE(journal ? "a journal cut short" : "no journal");
    // Staged files are written by hand here, as no Commit runs. Without a complete journal they
    // must be deleted, never moved over the book.
    program.Write(".cvn-new-RECIPE.INX", "new index");
    data.Write(".cvn-new-RECIPE1.DAT", "new data");
    if (journal) program.Write(".calvorna-journal", journal);
    bookjournal::Recover("A:\\", {"B:\\"});
    EXPECT_EQ(program.Read("RECIPE.INX"), "old index");
    EXPECT_EQ(data.Read("RECIPE1.DAT"), "old data");
    EXPECT_FALSE(Any(program, ".cvn-") || Any(data, ".cvn-") || Any(program, ".calvorna-journal"));
  }
}

TEST_F(BookJournalTest, AFailedWriteLeavesTheOldBookAndNamesTheFile) {
  struct Case {
    const char* what;
    // With 12 the 9 bytes of the new index would fit but not the 100 of the data; with 4 neither
    // fits. Both cases name the data file.
    uint64_t diskBytes;  // what a file may grow to
    const char* failed;
  } cases[] = {
      {"the data file does not fit", 12, "B:\\RECIPE1.DAT"},
      {"no file fits", 4, "B:\\RECIPE1.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BookSave save = TwoDrives();
    save.Changes[0].Bytes = std::string(100, 'd');
    std::string failed;
    const bookversion::Mark before = bookversion::Read("A:\\");
    {
      // The limit ends with this block, before the files are read and the next round begins.
      DiskFullAfter full(c.diskBytes);
      EXPECT_EQ(bookjournal::Commit(save, &failed), doserr::DiskWrite);
    }
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(program.Read("RECIPE.INX"), "old index");
    EXPECT_EQ(data.Read("RECIPE1.DAT"), "old data");
    EXPECT_EQ(bookversion::Read("A:\\"), before) << "a failed save changed the mark";
    EXPECT_FALSE(Any(program, ".cvn-") || Any(data, ".cvn-") || Any(program, ".calvorna-journal"));
  }
}

// The file holds the 8 bytes "old data". Offset 4 gives "old NEW!", then offset 0 gives "OLD
// NEW!". Three bytes at offset 6 would end at 9 and are refused whole.
TEST_F(BookJournalTest, PatchNeverGrowsAFileAndTouchReadsItOnce) {
  BookSave save;
  save.BookDir = "A:\\";
  EXPECT_EQ(bookjournal::Patch(save, "B:\\RECIPE1.DAT", 4, "NEW!", 4), 0);
  EXPECT_EQ(bookjournal::Patch(save, "B:\\RECIPE1.DAT", 0, "OLD", 3), 0);
  EXPECT_EQ(bookjournal::Patch(save, "B:\\RECIPE1.DAT", 6, "xyz", 3), doserr::DiskWrite) << "past the end";
  EXPECT_EQ(bookjournal::Patch(save, "B:\\RECIPE9.DAT", 0, "x", 1), doserr::FileNotFound);
  // Both patches went into one staged copy; had the second read the disk again, the result would
  // be "OLD data". The two refused patches added no change.
  ASSERT_EQ(save.Changes.size(), 1u);
  EXPECT_EQ(save.Changes[0].Bytes, "OLD NEW!");
}

}  // namespace
