// calvorna import stores all its recipes in one save of the book: a save
// that cannot be made stores none and reports no slot, and the commands read
// the book only after a save a killed run left has been finished.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "book/book_journal.h"
#include "exchange/command_fixture.h"
#include "platform/dos.h"

namespace {

using ImportSaveTest = CommandTest;

std::string ThreeRecipes() {
  std::string text;
  for (const char* title : {"Lemon Tart", "Pear Tart", "Plum Tart"})
    text += std::string("MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: ") + title +
            "\n Categories: Dessert\n      Yield: 6 servings\n\n      2 c  Flour\n\n  Bake it.\n\nMMMMM\n\n";
  return text;
}

TEST_F(ImportSaveTest, ADataFileThatCannotBeWrittenStoresNoRecipeAndReportsNoSlot) {
  PutSmallBook();
  Install();
  const std::string input = root.Write("in/tarts.mmf", ThreeRecipes()).string();
  const std::string inx = BookFile("RECIPE.INX"), dat = BookFile("RECIPE1.DAT");
  CommandResult r;
  {
    DiskFullAfter full(20000);  // the index fits, the data file does not
    r = RunCommand({"import", input});
  }
  EXPECT_EQ(r.code, exitcode::SomeFailed);
  EXPECT_NE(r.err.find("cannot write RECIPE1.DAT (DOS error 101); nothing stored"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("slot"), std::string::npos) << "a slot reported for a recipe not stored:\n" << r.out;
  EXPECT_TRUE(BookFile("RECIPE.INX") == inx) << "the index names recipes whose records were never written";
  EXPECT_TRUE(BookFile("RECIPE1.DAT") == dat);

  r = RunCommand({"import", input});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("slot 2 LEMON TART"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("slot 6 PLUM TART"), std::string::npos) << r.out;
}

// A save killed right after its commit: the next command, a reader, finds
// the journal, finishes the save (nobody holds the lock) and lists the new book.
TEST_F(ImportSaveTest, AReadingCommandFinishesASaveAKilledRunCommitted) {
  PutSmallBook();
  Install();
  const pid_t child = fork();
  if (child == 0) {
    dos::ResetDrives();
    dos::MountDrive('C', Home());
    RecipeIndexRecord renamed = index;
    renamed.Slots[0].Title = "RENAMED";
    std::string bytes(RecipeIndexRecordSize, '\0');
    EncodeRecipeIndexRecord(renamed, reinterpret_cast<uint8_t*>(bytes.data()));
    BookSave save;
    save.BookDir = "C:\\CALVORNA\\";
    bookjournal::SetWhole(save, "C:\\CALVORNA\\RECIPE.INX", bytes);
    static int renames = 0;
    dos::ReplaceSteps.beforeStep = [](const char* step, const char*) {
      if (std::string(step) == "rename" && ++renames == 2) raise(SIGKILL);  // the first is the commit
    };
    bookjournal::Commit(save);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(std::filesystem::exists(root.path() / "C/CALVORNA/.calvorna-journal"));
  CommandResult r = RunCommand({"list"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("RENAMED"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(root.path() / "C/CALVORNA/.calvorna-journal"));
}

}  // namespace
