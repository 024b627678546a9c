// Import reads regular files (and "-") only: a FIFO nobody writes to, a
// device or a directory is refused at once, file by file, and the run goes
// on with the other files and lets the book go when it ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "exchange/command_fixture.h"
#include "exchange/program_run.h"

namespace {

// The fixture lays out a small book, one plain recipe file and a FIFO that no process opens for
// writing. The command runs through RunProgram, whose result tells a run that timed out from one
// that ended, so an import that blocks on opening or reading shows as a failed test.
class ImportSpecialFiles : public CommandTest {
 protected:
  ImportSpecialFiles() {
    PutSmallBook();
    Install();
    recipe = root.Write("lemonade.cook", "---\ntitle: Lemonade\n---\nSqueeze @lemons{6}.\n").string();
    fifo = (root.path() / "pipe.cook").string();
    // The ASSERT_ macros cannot be used in a constructor, so a failed mkfifo is recorded as a
    // failure while the test body still runs.
    EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  }
  ProgramRun Import(std::vector<std::string> files, const std::string& input = "") {
    std::vector<std::string> args = {"import", "--drive", "C=" + Home()};
    args.insert(args.end(), files.begin(), files.end());
    ProgramStart start;
    start.input = input;
    return RunProgram(args, Home(), start);
  }
  std::string recipe, fifo;
};

TEST_F(ImportSpecialFiles, AFifoWithoutAWriterIsRefusedAtOnceAndTheOtherFileImported) {
  const std::string before = BookFile("RECIPE.INX");
  ProgramRun alone = Import({fifo});
  ASSERT_FALSE(alone.timedOut) << "the import waited on the FIFO";
  EXPECT_EQ(alone.code, 1);
  EXPECT_NE(alone.err.find("calvorna import: " + fifo + ": is a named pipe (FIFO), not a file; not read\n"),
            std::string::npos)
      << alone.err;
  EXPECT_TRUE(BookFile("RECIPE.INX") == before);

  ProgramRun both = Import({fifo, recipe});
  ASSERT_FALSE(both.timedOut);
  EXPECT_EQ(both.code, 1) << "one file was refused";
  EXPECT_NE(both.err.find(fifo + ": is a named pipe"), std::string::npos) << both.err;
  // The small book fills slots 1, 3, 5 and 7, so the first new recipe goes into the gap at slot 2.
  // The refusal of one file changes the exit code but does not stop the other from being stored.
  EXPECT_NE(both.out.find("lemonade.cook:1: slot 2 LEMONADE"), std::string::npos) << both.out;
}

TEST_F(ImportSpecialFiles, DevicesAndDirectoriesAreNoFiles) {
  struct Case {
    const char* what;
    std::string path;
    const char* message;
  } cases[] = {
      {"a device that never ends", "/dev/zero", "/dev/zero: is a device, not a file; not read"},
      {"a directory", root.path().string(), ": is a directory"},
  };
  for (const Case& c : cases) {
    ProgramRun r = Import({c.path});
    ASSERT_FALSE(r.timedOut) << c.what;
    EXPECT_EQ(r.code, 1) << c.what;
    // The device's message is matched with its path, the directory's only from the text after the
    // path, because the temporary root differs from run to run.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
  }
}

TEST_F(ImportSpecialFiles, StandardInputMayStillBeAPipe) {
  ProgramRun r = Import({"-"}, "---\ntitle: Lemonade\n---\nSqueeze @lemons{6}.\n");
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("standard input:1: slot 2 LEMONADE"), std::string::npos) << r.out;
}

}  // namespace
