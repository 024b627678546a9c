// The commands as a cook's script runs them: the built program, no terminal
// (standard input from /dev/null, output into files).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "exchange/command_fixture.h"
#include "exchange/json_record.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProgramTest : public CommandTest {
 protected:
  // Runs the program in `dir` with HOME there too.
  CommandResult Program(const std::vector<std::string>& args, const fs::path& dir) {
    std::string command = "cd " + Quoted(dir.string()) + " && HOME=" + Quoted(dir.string()) + " " +
                          Quoted(CVN_CALVORNA_EXE);
    for (const std::string& a : args) command += " " + Quoted(a);
    command += " </dev/null >" + Quoted((scratch.path() / "out").string()) + " 2>" +
               Quoted((scratch.path() / "err").string());
    int status = std::system(command.c_str());
    CommandResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(scratch.path() / "out");
    r.err = ReadAll(scratch.path() / "err");
    return r;
  }
  // The starter book of the program disk, installed as the installer does.
  fs::path InstallStarterBook() {
    Install();
    for (const char* name : {"RECIPE.INX", "RECIPE1.DAT", "RECIPE2.DAT", "RECIPE3.DAT"})
      fs::copy_file(fs::path(CVN_PROGRAM_DISK) / name, root.path() / "C/CALVORNA" / name,
                    fs::copy_options::overwrite_existing);
    return root.path() / "C";
  }
  TempDir scratch;
};

TEST_F(ProgramTest, HelpListsEveryCommandOfTheTable) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"help"}, {"--help"}}) {
    CommandResult r = Program(args, root.path());
    EXPECT_EQ(r.code, 0) << args[0];
    for (int i = 0; i < SubCommandCount; ++i)
      EXPECT_NE(r.out.find(std::string("  calvorna ") + SubCommands[i].name + " "), std::string::npos)
          << args[0] << " lacks " << SubCommands[i].name;
  }
  EXPECT_NE(Program({"--help"}, root.path()).out.find("--drive X=DIR"), std::string::npos);
  CommandResult one = Program({"help", "grocery"}, root.path());
  EXPECT_EQ(one.code, 0);
  EXPECT_EQ(one.out.rfind("Usage: calvorna grocery --from DAY [--days N] [--format text|md|json]\n", 0), 0u);
  EXPECT_EQ(Program({"help", "cook"}, root.path()).code, 2);
}

TEST_F(ProgramTest, ListsTheStarterBookWithoutATerminal) {
  const fs::path dir = InstallStarterBook();
  CommandResult r = Program({"list", "--tsv", "--drive", "C=" + dir.string()}, dir);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("1\tBREAKFAST\tBUTTERMILK PANCAKES\t4\n", 0), 0u) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 25);
}

TEST_F(ProgramTest, TheGroceryListReadsTheSavedPlan) {
  PutSmallBook();
  plan.Entries[1][0] = MealEntry{1, 2};
  const fs::path dir = root.path() / "C";
  Install();
  CommandResult r = Program({"grocery", "--from", "2", "--days", "1", "--drive", "C=" + dir.string()}, dir);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("      March 2 through 2 of 1993\n\n         4    N/A       EGGS\n"), std::string::npos)
      << r.out;
}

TEST_F(ProgramTest, ExitStatusTwoForAUsageErrorOneForAMissingBook) {
  const fs::path dir = InstallStarterBook();
  EXPECT_EQ(Program({"list", "--bogus", "--drive", "C=" + dir.string()}, dir).code, 2);
  EXPECT_EQ(Program({"export", "--format", "doc", "--drive", "C=" + dir.string()}, dir).code, 2);
  CommandResult missing = Program({"list", "--drive", "C=" + scratch.path().string()}, scratch.path());
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err.rfind("calvorna list: no CALVORNA.CFG in ", 0), 0u) << missing.err;
}

// Our JSON of the starter book holds every index entry and record byte for
// byte as they lie in the program disk's files.
TEST_F(ProgramTest, JsonOfTheStarterBookHoldsItsEntriesAndRecordsExactly) {
  const fs::path dir = InstallStarterBook();
  const fs::path out = scratch.path() / "book.json";
  CommandResult r = Program({"export", "--format", "json", "--out", out.string(), "--drive", "C=" + dir.string()}, dir);
  ASSERT_EQ(r.code, 0) << r.err;
  BookJsonResult read = ReadBookJson(ReadAll(out), "book.json");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  ASSERT_EQ(read.recipes.size(), 25u);
  const std::string index = ReadAll(fs::path(CVN_PROGRAM_DISK) / "RECIPE.INX");
  const std::string data = ReadAll(fs::path(CVN_PROGRAM_DISK) / "RECIPE1.DAT");
  for (const BookRecipe& recipe : read.recipes) {
    std::string entry(RecipeIndexEntrySize, '\0'), record(RecipeRecordSize, '\0');
    EncodeRecipeIndexEntry(recipe.entry, reinterpret_cast<uint8_t*>(entry.data()));
    EncodeRecipeRecord(recipe.record, reinterpret_cast<uint8_t*>(record.data()));
    EXPECT_EQ(entry, index.substr(2 + RecipeIndexEntrySize * (recipe.slot - 1), RecipeIndexEntrySize)) << recipe.slot;
    EXPECT_EQ(record, data.substr(static_cast<size_t>(RecipeRecordSize) * (recipe.slot - 1), RecipeRecordSize))
        << recipe.slot;
  }
}

}  // namespace
