/*
 * Runs a command line inside the test process and supplies a small book for it to work on.
 * RunCommand gives the command an empty input, collects its two output streams as strings and
 * returns them with the exit code.
 */
#include "exchange/command_fixture.h"

#include "common/program_state.h"
#include "grocery/grocery_list.h"

CommandResult CommandTest::RunCommand(std::vector<std::string> args, const std::string& workingDir, bool mapDrive) {
  const SubCommand* command = args.empty() ? nullptr : FindSubCommand(args[0]);
  // An unknown or missing command gets no --drive, so it sees its arguments exactly as given.
  if (mapDrive && command && (command->needs & needs::Book)) {
    args.push_back("--drive");
    args.push_back("C=" + Home());
  }
  std::ostringstream out, err;
  std::istringstream in;
  CommandIo io{out, err, in, workingDir.empty() ? Home() : workingDir};
  CommandResult result;
  // If the command waits for a key, Run gives false, the assignment never happens and code keeps
  // its initial -1.
  bool returned = Run([&] { result.code = RunSubCommand(args, io, home.empty() ? Home() : home); });
  EXPECT_TRUE(returned) << "the command waited for a key";
  result.out = out.str();
  result.err = err.str();
  return result;
}

void CommandTest::PutSmallBook() {
  Put(1, "BREAKFAST", "PANCAKES", "4",
      {Ingredient("2", '0', '1', 17, "FLOUR"), Ingredient("0", '1', '2', 52, "SALT"),
       Ingredient("2", '0', '1', 55, "EGGS")},
      {"Whisk the flour and salt.", "Beat in the eggs.", "", "Fry in a hot pan."});
  Put(3, "SOUPS", "TOMATO SOUP", "6",
      {Ingredient("1", '0', '1', 13, "TOMATOES"), Ingredient("1", '1', '2', 17, "STOCK"),
       Ingredient("0", '3', 'X', 52, "PEPPER"), Ingredient("1", '0', '1', 4, "NOODLES")},
      {"Simmer everything for 20 minutes."});
  Put(5, "BREADS", "GARLIC BREAD", "8", {Ingredient("2", '0', '1', 15, "GARLIC"), Ingredient("1", '0', '1', 32, "BREAD")});
  Put(7, "DRINKS", "CAF\x90 AU LAIT", "2", {Ingredient("1", '0', '1', 17, "MILK")});
}
