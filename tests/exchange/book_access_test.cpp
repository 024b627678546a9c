/*
 * Checks how a command finds the recipe book, what it reports when a part is missing, and how the
 * options that locate the book are taken out of its arguments. Most tests write an installation
 * into a temporary directory, change something about it or about the start directory, run a
 * command and judge the exit code, the captured text and the files left behind. Recipes are put in
 * before Install, which writes the book. The option table at the end calls TakeBookOptions
 * directly and needs no book.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "exchange/command_fixture.h"
#include "book/book_lock.h"
#include "common/program_state.h"
#include "exchange/book_access.h"
#include "platform/install_record.h"

namespace {

using FindBookTest = CommandTest;

TEST_F(FindBookTest, TheBookIsFoundThroughTheStartDirectorysConfigurationFile) {
  PutSmallBook();
  Install();
  CommandResult r = RunCommand({"list", "--tsv"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Program.ProgramPath, "C:\\CALVORNA\\");
  EXPECT_EQ(Program.DataPath, "C:\\CALVORNA\\");
}

TEST_F(FindBookTest, DirNamesTheStartDirectoryFromAnywhere) {
  PutSmallBook();
  Install();
  TempDir elsewhere;
  CommandResult r = RunCommand({"list", "--tsv", "--dir", Home()}, elsewhere.path().string());
  EXPECT_EQ(r.code, 0) << r.err;
  // The listing starts with slot 1, the first recipe of the small book.
  EXPECT_EQ(r.out.substr(0, 2), "1\t");
}

// The installer's record of where it installed, as the program reads it.
TEST_F(FindBookTest, WithoutDrivesOrAConfigurationHereTheRecordedInstallationIsUsed) {
  PutSmallBook();
  Install();
  const std::string config = (root.path() / "config").string();
  InstallRecord record;
  record.drives = {DriveMapping{'C', Home()}};
  record.installDir = Home();
  ASSERT_EQ(install_record::Write(install_record::PathFor("", config.c_str()), record), "");
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv. The pointer itself then
  // only tells whether the variable was set, so that an unset one is removed again and not left
  // empty.
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  TempDir elsewhere, emptyHome;
  home = emptyHome.path().string();  // C: holds no book of its own
  // With false no --drive is added, and neither the working directory nor the home holds a book,
  // so only the record leads to one.
  CommandResult r = RunCommand({"list", "--tsv"}, elsewhere.path().string(), false);
  if (old)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 2), "1\t");
}

TEST_F(FindBookTest, MissingFilesStopWithTheirNameAndNothingIsPromptedFor) {
  struct Case {
    const char* what;
    const char* remove;
    const char* message;
  } cases[] = {
      {"no configuration", "C/CALVORNA.CFG", "no CALVORNA.CFG in "},
      {"no index", "C/CALVORNA/RECIPE.INX", "recipe index missing: C:\\CALVORNA\\RECIPE.INX"},
  };
  for (const Case& c : cases) {
    // Installs again for each case, so the file removed by the case before is back and exactly one
    // is missing.
    Install();
    std::filesystem::remove(root.path() / c.remove);
    CommandResult r = RunCommand({"list"});
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_NE(r.err.find(std::string("calvorna list: ") + c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

// The grocery list would create a missing meal plan, so it takes the lock
// before the index is read; a book without an index gives it back.
TEST_F(FindBookTest, ABookWithoutItsIndexKeepsNoLockAndCreatesNoPlan) {
  Install();
  std::filesystem::remove(root.path() / "C/CALVORNA/RECIPE.INX");
  std::filesystem::remove(root.path() / "C/CALVORNA/MENU.DAT");
  CommandResult r = RunCommand({"grocery", "--from", "1"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("calvorna grocery: recipe index missing"), std::string::npos) << r.err;
  for (int fd : BookLock.fds) EXPECT_LT(fd, 0) << "a lock is still held";
  EXPECT_FALSE(std::filesystem::exists(root.path() / "C/CALVORNA/MENU.DAT"));
}

TEST_F(FindBookTest, ADriveOptionThatNamesNoDirectoryIsAFailureNamingIt) {
  Install();
  CommandResult r = RunCommand({"list", "--drive", "D=/no/such/dir"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("/no/such/dir"), std::string::npos) << r.err;
}

TEST_F(FindBookTest, BookOptionsTakenOutOfTheArguments) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> left;
    size_t drives;
    std::string dir;
    std::string error;
  } cases[] = {
      {{"--tsv", "--drive", "D=/x", "--dir=/y"}, {"--tsv"}, 1, "/y", ""},
      {{"--drive=c=/x", "a"}, {"a"}, 1, "", ""},
      {{"--drive"}, {"--drive"}, 0, "", "--drive wants a value"},
      {{"--drive", "D/x"}, {}, 0, "", "--drive wants a letter and a directory, as in C=/home/cook"},
      {{"--drive", "1=/x"}, {}, 0, "", "--drive: '1' is not a drive letter"},
      {{"--dir="}, {}, 0, "", "--dir wants a value"},
      {{"--", "--dir", "/y"}, {"--", "--dir", "/y"}, 0, "", ""},
  };
  // --drive=c=/x is split at its first '=', which leaves c=/x as the value, and a small letter is
  // accepted. After "--" nothing is taken, so --dir stays an ordinary argument.
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    BookOptions options;
    EXPECT_EQ(TakeBookOptions(args, options), c.error) << c.args[0];
    // When an error is expected, what remains in the arguments and options is not compared.
    if (!c.error.empty()) continue;
    EXPECT_EQ(args, c.left) << c.args[0];
    EXPECT_EQ(options.drives.size(), c.drives) << c.args[0];
    EXPECT_EQ(options.dir, c.dir) << c.args[0];
  }
}

}  // namespace
