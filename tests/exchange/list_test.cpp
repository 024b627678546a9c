/*
 * Runs the list command on small installed books and compares its whole output, as aligned columns
 * and as tab-separated text. Each test puts its recipes first and then calls Install, which lays
 * down the book the command reads. One test also runs export and a dry-run import, to show that
 * reading leaves a missing meal plan missing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/command_fixture.h"

namespace {

using ListTest = CommandTest;

TEST_F(ListTest, OneLinePerRecipeWithSlotCategoryTitleAndServings) {
  PutSmallBook();
  Install();
  CommandResult r = RunCommand({"list"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Category and title are each padded to 22 columns, counted in characters and not bytes: GARLIC
  // BREAD and CAFÉ AU LAIT both have 12 characters and are followed by ten blanks, although É
  // takes two bytes in UTF-8.
  EXPECT_EQ(r.out,
            " 1  BREAKFAST             PANCAKES              4\n"
            " 3  SOUPS                 TOMATO SOUP           6\n"
            " 5  BREADS                GARLIC BREAD          8\n"
            " 7  DRINKS                CAF\u00c9 AU LAIT          2\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(ListTest, TabSeparatedAndChosenByCategoryInAnyCase) {
  PutSmallBook();
  Install();
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"list", "--tsv"}, "1\tBREAKFAST\tPANCAKES\t4\n3\tSOUPS\tTOMATO SOUP\t6\n5\tBREADS\tGARLIC BREAD\t8\n"
                          "7\tDRINKS\tCAF\u00c9 AU LAIT\t2\n"},
      {{"list", "--category", "soups", "--tsv"}, "3\tSOUPS\tTOMATO SOUP\t6\n"},
      {{"list", "--category=BREADS"}, " 5  BREADS                GARLIC BREAD          8\n"},
      {{"list", "--category", "SOUP"}, ""},  // a category is matched whole
  };
  for (const Case& c : cases) {
    CommandResult r = RunCommand(c.args);
    EXPECT_EQ(r.code, 0) << c.args.back();
    EXPECT_EQ(r.out, c.out) << c.args.back();
  }
}

TEST_F(ListTest, CommandsThatOnlyReadNeverWriteAMissingMealPlan) {
  PutSmallBook();
  Install(/*withPlan=*/false);
  const std::string out = (root.path() / "out").string();
  for (const std::vector<std::string>& line : {std::vector<std::string>{"list"},
                                                std::vector<std::string>{"export", "--out", out + "/"},
                                                std::vector<std::string>{"import", "--dry-run", "-"}}) {
    SCOPED_TRACE(line[0]);
    CommandResult r = RunCommand(line);
    // MENU.DAT was left out of the installation, so if it exists now, this command or an earlier
    // one in the loop created it.
    EXPECT_FALSE(std::filesystem::exists(root.path() / "C/CALVORNA/MENU.DAT")) << r.err;
  }
}

TEST_F(ListTest, AnEmptyBookListsNothing) {
  Install();
  CommandResult r = RunCommand({"list"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
}

// The title alone decides that a slot is left out: slot 4 has a category and servings, and still
// gives no line.
TEST_F(ListTest, ASlotWhoseTitleIsNonameIsNotListedEvenWithACategory) {
  Put(4, "SOUPS", "NONAME", "4", {});
  Install();
  EXPECT_EQ(RunCommand({"list", "--tsv"}).out, "");
}

}  // namespace
