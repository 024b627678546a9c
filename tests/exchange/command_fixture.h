// A hard-disk installation in a TempDir, laid out as the installer leaves it
// (CALVORNA.CFG in C:\, the book in C:\CALVORNA), and a way to run the
// commands on it with their output captured.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "common/config_record.h"
#include "exchange/commands.h"
#include "planner/meal_plan.h"
#include "recipes/recipe_store.h"
#include "recipes/records.h"
#include "support/book_files.h"
#include "support/drives.h"
#include "support/installed_book.h"
#include "support/rig.h"

struct CommandResult {
  int code = -1;
  std::string out;
  std::string err;
};

class CommandTest : public InstalledBookTest {
 protected:
  // Four recipes in slots 1, 3, 5 and 7 (slot 2 empty), one of them with an
  // accented title in the book's code page.
  void PutSmallBook();
  // Writes CALVORNA.CFG, RECIPE.INX, RECIPE1.DAT (240 records) and, when a
  // plan is given, MENU.DAT.
  void Install(bool withPlan = true) { WriteInstallation(withPlan); }
  // Runs "calvorna ARGS" in C:\ (the start directory) with C: mapped here
  // (unless mapDrive is false: then as the command line gives it).
  CommandResult RunCommand(std::vector<std::string> args, const std::string& workingDir = "", bool mapDrive = true);
  std::string Home() const { return (root.path() / "C").string(); }
  std::string BookFile(const std::string& name) const { return root.Read("C/CALVORNA/" + name); }

  std::string home;  // the host home directory the command sees; empty: Home()
};
