#include "exchange/book_access.h"

#include <filesystem>

#include "planner/meal_plan.h"
#include "platform/book_lock.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"
#include "screen/record_file_exists.h"
#include "common/program_state.h"
#include "shell/startup.h"

namespace {

// "--name value" or "--name=value" at args[i]; true when it was that option.
bool TakeValue(std::vector<std::string>& args, size_t i, const std::string& name, std::string& value,
               std::string& error) {
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) {
      error = name + " wants a value";
      return true;
    }
    value = args[i + 1];
    args.erase(args.begin() + i, args.begin() + i + 2);
    return true;
  }
  if (arg.rfind(name + "=", 0) == 0) {
    value = arg.substr(name.size() + 1);
    args.erase(args.begin() + i);
    return true;
  }
  return false;
}

std::string ParseDriveValue(const std::string& value, BookOptions& out) {
  if (value.size() < 3 || value[1] != '=') return "--drive wants a letter and a directory, as in C=/home/cook";
  char letter = static_cast<char>(value[0] & ~0x20);
  if (letter < 'A' || letter > 'Z') return "--drive: '" + value.substr(0, 1) + "' is not a drive letter";
  out.drives.push_back(DriveOption{letter, value.substr(2)});
  return {};
}

}  // namespace

std::string TakeBookOptions(std::vector<std::string>& args, BookOptions& out) {
  for (size_t i = 0; i < args.size();) {
    if (args[i] == "--") break;  // what follows is the command's own
    std::string value, error;
    if (TakeValue(args, i, "--drive", value, error)) {
      if (error.empty()) error = ParseDriveValue(value, out);
    } else if (TakeValue(args, i, "--dir", value, error)) {
      if (error.empty() && value.empty()) error = "--dir wants a directory";
      out.dir = value;
    } else {
      ++i;
      continue;
    }
    if (!error.empty()) return error;
  }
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

std::string OpenBook(const BookOptions& options, const std::string& home, const std::string& workingDir) {
  std::error_code ec;
  std::string start = options.dir.empty() ? workingDir : std::filesystem::absolute(options.dir, ec).string();
  if (!std::filesystem::is_directory(start, ec)) return "--dir: no directory " + options.dir;
  CommandLine line;
  line.drives = options.drives;
  if (std::string err = SetUpDrives(line, home, start); !err.empty()) return err;

  auto config = LoadConfiguration();
  if (!config) return "no CALVORNA.CFG in " + start + " (run the command where the program starts, or give --dir)";
  // Taken where the configuration was found, before it moves the current
  // directory: the same book the full-screen program locks.
  if (options.forWriting) {
    if (const pid_t holder = booklock::Take()) {
      const std::string name = booklock::ProcessName(holder);
      return "the book is open in process " + std::to_string(static_cast<long>(holder)) +
             (name.empty() ? "" : " (" + name + ")") + "; close it there first, nothing written";
    }
  }
  ApplyConfiguration(*config);
  const std::string index = Program.ProgramPath + "RECIPE.INX";
  if (!RecordFileExists(index, RecipeIndexRecordSize))
    return "recipe index missing: " + index + " (" + HostPathOf(index) + ")";
  ResetRecipeStore();
  ReadMealPlanWithIndex();  // as the program wires it at start
  LoadRecipeIndex();
  return {};
}

std::string RequireDataFile(int dataDisk) {
  const std::string name = Program.DataPath + DataFileName(dataDisk);
  if (RecordFileExists(name, RecipeRecordSize)) return {};
  return "data file missing: " + name + " (" + HostPathOf(name) + ")";
}
