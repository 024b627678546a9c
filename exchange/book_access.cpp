#include "exchange/book_access.h"

#include <cstdlib>
#include <filesystem>

#include "book/book_lock.h"
#include "planner/meal_plan.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"
#include "screen/record_file_exists.h"
#include "common/program_state.h"
#include "shell/installation.h"
#include "shell/startup.h"

namespace {

bool IsBookOption(const std::string& arg, const std::string& name) {
  return arg == name || arg.rfind(name + "=", 0) == 0;
}

}  // namespace

// The program's own parser reads them, so the options mean and refuse the
// same here as there.
std::string TakeBookOptions(std::vector<std::string>& args, BookOptions& out) {
  std::vector<std::string> taken;
  for (size_t i = 0; i < args.size();) {
    if (args[i] == "--") break;  // what follows is the command's own
    if (!IsBookOption(args[i], "--drive") && !IsBookOption(args[i], "--dir")) {
      ++i;
      continue;
    }
    const bool separateValue = args[i].find('=') == std::string::npos && i + 1 < args.size();
    taken.insert(taken.end(), args.begin() + i, args.begin() + i + (separateValue ? 2 : 1));
    args.erase(args.begin() + i, args.begin() + i + (separateValue ? 2 : 1));
  }
  CommandLine line = ParseCommandLine(taken);
  if (!line.error.empty()) return line.error;
  out.drives.insert(out.drives.end(), line.drives.begin(), line.drives.end());
  if (!line.dir.empty()) out.dir = line.dir;
  return {};
}

std::string HostPathOf(const std::string& dosName) {
  dos::DosName name;
  if (dos::NormalizeName(dosName, dos::Dos, name) != doserr::None) return dosName;
  std::filesystem::path path = dos::HostRoot(name.drive);
  if (path.empty()) return dosName;
  for (const std::string& part : name.parts) path /= part;
  return path.string();
}

BookAccessState BookAccess;

std::string OpenBook(const BookOptions& options, const std::string& home, const std::string& workingDir,
                     bool withPlan) {
  std::error_code ec;
  std::string start = options.dir.empty() ? workingDir : std::filesystem::absolute(options.dir, ec).string();
  if (!std::filesystem::is_directory(start, ec)) return "--dir: no directory " + options.dir;
  StartRequest request{{}, start, home, install_record::PathFor(home, std::getenv("XDG_CONFIG_HOME"))};
  for (const DriveOption& d : options.drives) request.drives.push_back(DriveMapping{d.letter, d.dir});
  StartPlace place;
  if (std::string err = FindInstallation(request, &place); !err.empty()) return err;
  start = place.startDir.empty() ? start : place.startDir;

  BookAccess = BookAccessState{};
  auto config = LoadConfiguration();
  if (!config) return "no CALVORNA.CFG in " + start + " (run the command where the program starts, or give --dir)";
  BookAccess.ConfigDir = dos::CurrentDir();  // before the configuration moves it
  ApplyConfiguration(*config);
  const std::string index = Program.ProgramPath + "RECIPE.INX";
  if (!RecordFileExists(index, RecipeIndexRecordSize))
    return "recipe index missing: " + index + " (" + HostPathOf(index) + ")";
  ResetRecipeStore();
  // Reading the plan creates a missing MENU.DAT, a write: only under the
  // book's lock. Refused it, the plan is an empty one in memory and the open
  // program creates the file itself.
  if (withPlan && !RecordFileExists(Program.ProgramPath + "MENU.DAT", MealPlanRecordSize) &&
      !booklock::Take(Program.ProgramPath, BookAccess.ConfigDir).Taken())
    BookLock.readOnly = true;
  // As the program wires it at start, or nothing read with the index.
  if (withPlan) ReadMealPlanWithIndex();
  else ResetRecipeStoreHooks();
  LoadRecipeIndex();
  return {};
}

std::string RequireDataFile(int dataDisk) {
  const std::string name = Program.DataPath + DataFileName(dataDisk);
  if (RecordFileExists(name, RecipeRecordSize)) return {};
  return "data file missing: " + name + " (" + HostPathOf(name) + ")";
}
