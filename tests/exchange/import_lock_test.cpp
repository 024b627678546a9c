// The import command writes the book, so it refuses while a program has the
// book open, naming that process, and writes nothing; once the program has
// ended it imports.
#include <gtest/gtest.h>

#include "exchange/command_fixture.h"
#include "support/book_holder.h"

namespace {

using ImportLockTest = CommandTest;

TEST_F(ImportLockTest, RefusesWhileTheBookIsOpenAndImportsOnceItIsClosed) {
  PutSmallBook();
  Install();
  const std::string recipe = root.Write("lemonade.cook", "---\ntitle: Lemonade\n---\nSqueeze @lemons{6}.\n").string();
  // The full-screen program's start: the lock of the directory it starts in.
  BookHolder program([&] { return TakeAsProgramStartedIn(Home()); });
  ASSERT_TRUE(program.Holds());

  const std::string before = BookFile("RECIPE.INX");
  // The second line's "--dry-run" is the category's value, so it writes: refused too.
  for (const std::vector<std::string>& line : {std::vector<std::string>{"import", recipe},
                                                std::vector<std::string>{"import", "--category", "--dry-run", recipe}}) {
    SCOPED_TRACE(line[1]);
    CommandResult refused = RunCommand(line);
    EXPECT_NE(refused.code, 0);
    EXPECT_NE(refused.err.find("the recipe book is open in another program (process " + std::to_string(program.pid())),
              std::string::npos)
        << refused.err;
    EXPECT_TRUE(BookFile("RECIPE.INX") == before) << "nothing was written";
  }

  program.LetGo();

  CommandResult imported = RunCommand({"import", recipe});
  EXPECT_EQ(imported.code, 0) << imported.err;
  EXPECT_NE(BookFile("RECIPE.INX").find("LEMONADE"), std::string::npos);
}

}  // namespace
