// A command that writes the book checks first that it can, and takes the
// program's lock: with the book open in another process, or its files not
// writable, it refuses and changes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "book/book_lock.h"
#include "exchange/command_fixture.h"
#include "exchange/json_record.h"
#include "platform/dos.h"
#include "support/book_holder.h"

namespace {

class CommandLockTest : public CommandTest {
 protected:
  CommandLockTest() { booklock::Release(); }
  ~CommandLockTest() override { booklock::Release(); }

  // A file of one recipe in our JSON, to import.
  std::string RecipeFile() {
    BookRecipe r;
    r.slot = 1;
    r.entry.Title = "APPLE CRISP";
    r.entry.Category = "DESSERTS";
    r.entry.ServingSize = "6";
    r.record.Ingredients[0] = Ingredient("4", '0', '1', 55, "APPLES");
    return root.Write("crisp.json", WriteBookJson({r})).string();
  }
};

TEST_F(CommandLockTest, ImportRefusesWhileAnotherProcessHoldsTheBook) {
  Install();
  const std::string file = RecipeFile();
  const std::string indexBefore = BookFile("RECIPE.INX");
  const std::string dataBefore = BookFile("RECIPE1.DAT");
  BookHolder child([&] {  // the program with the book open
    dos::ResetDrives();
    dos::MountDrive('C', Home());
    return booklock::Take("C:\\").Taken();
  });
  ASSERT_TRUE(child.Holds());

  CommandResult r = RunCommand({"import", file});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("calvorna import: the recipe book is open in another program (process " +
                            std::to_string(child.pid()),
                        0),
            0u)
      << r.err;
  EXPECT_NE(r.err.find("); nothing written\n"), std::string::npos) << r.err;
  EXPECT_EQ(BookFile("RECIPE.INX"), indexBefore);
  EXPECT_EQ(BookFile("RECIPE1.DAT"), dataBefore);

  child.LetGo();

  // Its holder gone, the book takes the recipe; the command lets the lock go.
  CommandResult again = RunCommand({"import", file});
  EXPECT_EQ(again.code, 0) << again.out << again.err;
  EXPECT_NE(BookFile("RECIPE.INX"), indexBefore);
  EXPECT_EQ(BookLock.fds[0], -1);
}

TEST_F(CommandLockTest, ListTakesNoLock) {
  Install();
  CommandResult r = RunCommand({"list"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(BookLock.fds[0], -1);
}

}  // namespace

namespace {

// A book whose files the cook may not write (a read-only copy, say).
class ReadOnlyBookTest : public CommandTest {
 protected:
  void MakeReadOnly() {
    for (const char* name : {"RECIPE.INX", "RECIPE1.DAT"})
      std::filesystem::permissions(root.path() / "C/CALVORNA" / name, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::remove);
  }
  std::string RecipeFile() {
    BookRecipe r;
    r.slot = 1;
    r.entry.Title = "APPLE CRISP";
    r.record.Ingredients[0] = Ingredient("4", '0', '1', 55, "APPLES");
    return root.Write("crisp.json", WriteBookJson({r})).string();
  }
};

TEST_F(ReadOnlyBookTest, ImportRefusesBeforeWritingADryRunStillReports) {
  Install();
  MakeReadOnly();
  const std::string file = RecipeFile();
  CommandResult refused = RunCommand({"import", file});
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.err.rfind("calvorna import: cannot write ", 0), 0u) << refused.err;
  EXPECT_NE(refused.err.find("RECIPE.INX; nothing written\n"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");

  CommandResult dryRun = RunCommand({"import", "--dry-run", file});
  EXPECT_EQ(dryRun.code, 0) << dryRun.err;
  EXPECT_NE(dryRun.out.find("would go to slot 1 APPLE CRISP"), std::string::npos) << dryRun.out;
}

}  // namespace
