// The import command writes the book, so it refuses while a program has the
// book open, naming that process, and writes nothing; once the program has
// ended it imports.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "book/book_lock.h"
#include "exchange/command_fixture.h"
#include "platform/dos.h"

namespace {

using ImportLockTest = CommandTest;

TEST_F(ImportLockTest, RefusesWhileTheBookIsOpenAndImportsOnceItIsClosed) {
  PutSmallBook();
  Install();
  const std::string recipe = root.Write("lemonade.cook", "---\ntitle: Lemonade\n---\nSqueeze @lemons{6}.\n").string();
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t program = fork();
  if (program == 0) {
    // The full-screen program's start: the lock of the directory it starts in.
    dos::ResetDrives();
    dos::MountDrive('C', Home());
    dos::SetStartDirectory(Home());
    const char ok = booklock::Take("").Taken() ? 'L' : 'X';
    (void)!write(ready[1], &ok, 1);
    char c;
    (void)!read(release[0], &c, 1);
    _exit(0);
  }
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  ASSERT_EQ(got, 'L');

  const std::string before = BookFile("RECIPE.INX");
  // The second line's "--dry-run" is the category's value, so it writes: refused too.
  for (const std::vector<std::string>& line : {std::vector<std::string>{"import", recipe},
                                                std::vector<std::string>{"import", "--category", "--dry-run", recipe}}) {
    SCOPED_TRACE(line[1]);
    CommandResult refused = RunCommand(line);
    EXPECT_NE(refused.code, 0);
    EXPECT_NE(refused.err.find("the recipe book is open in another program (process " + std::to_string(program)),
              std::string::npos)
        << refused.err;
    EXPECT_TRUE(BookFile("RECIPE.INX") == before) << "nothing was written";
  }

  (void)!write(release[1], "E", 1);
  waitpid(program, nullptr, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);

  CommandResult imported = RunCommand({"import", recipe});
  EXPECT_EQ(imported.code, 0) << imported.err;
  EXPECT_NE(BookFile("RECIPE.INX").find("LEMONADE"), std::string::npos);
}

}  // namespace
