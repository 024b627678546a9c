#include "exchange/book_access.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>

#include "book/book_config.h"
#include "book/book_files.h"
#include "book/book_journal.h"
#include "book/book_lock.h"
#include "book/book_version.h"
#include "book/record_file_exists.h"
#include "common/config_record.h"
#include "common/program_state.h"
#include "planner/meal_plan.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "recipes/recipe_store.h"

std::string HostPathOf(const std::string& dosName) {
  dos::DosName name;
  if (dos::NormalizeName(dosName, dos::Dos, name) != doserr::None) return dosName;
  std::filesystem::path path = dos::HostRoot(name.drive);
  if (path.empty()) return dosName;
  for (const std::string& part : name.parts) path /= part;
  return path.string();
}

BookAccessState BookAccess;

namespace {

// The index without a prompt: a missing one is the caller's to report, one
// that cannot be read stops the command as it stops the program.
int LoadIndex() {
  const int error = LoadRecipeIndexFile();
  if (error != doserr::None && error != doserr::FileNotFound) RunTimeError(error, UnreadableIndex(error));
  return error;
}

// Once the book is open its index is there; one that has gone since is a
// stop like one that cannot be read, never a prompt nobody can answer.
void LoadIndexOrStop() {
  if (int error = LoadIndex(); error != doserr::None) RunTimeError(error, UnreadableIndex(error));
}

}  // namespace

std::string OpenBook(const BookOptions& options, const std::string& home, const std::string& workingDir,
                     bool withPlan) {
  BookAccess = BookAccessState{};
  FoundBook found;
  if (std::string err = FindBook(options, home, workingDir, found); !err.empty()) return err;
  BookAccess.ConfigDir = found.configDir;
  ResetRecipeStore();
  // Reading the plan creates a missing MENU.DAT, a write: only under the
  // book's lock. Refused it, the plan is an empty one in memory and the open
  // program creates the file itself.
  if (withPlan && !RecordFileExists(PlanFilePath(), MealPlanRecordSize) &&
      !booklock::Take(Program.ProgramPath, BookAccess.ConfigDir).Taken())
    BookLock.readOnly = true;
  // As the program wires it at start, or nothing read with the index.
  if (withPlan) ReadMealPlanWithIndex();
  else ResetRecipeStoreHooks();
  if (LoadIndex() == doserr::FileNotFound) {
    booklock::Release();  // the meal plan's, taken for nothing
    const std::string index = IndexFilePath();
    return "recipe index missing: " + index + " (" + HostPathOf(index) + ")";
  }
  return {};
}

namespace {

// The install directory's parts: "KITCHEN\\CALVORNA" -> KITCHEN, CALVORNA.
std::vector<std::string> InstallParts(const std::string& installDir) {
  std::vector<std::string> parts;
  for (size_t at = 0; at < installDir.size();) {
    const size_t end = std::min(installDir.find('\\', at), installDir.size());
    parts.push_back(installDir.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// The directory above dir that, as a drive's root, makes dir the install
// directory of those parts; empty when dir's name does not end so.
std::string RootBelowWhich(std::filesystem::path dir, const std::vector<std::string>& parts) {
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    std::string seen;
    if (!dos::HostNameToDos(dir.filename().string(), seen) || seen != *part) return {};
    dir = dir.parent_path();
  }
  return dir.string();
}

bool SameDirectory(const std::string& dosDir, const std::filesystem::path& hostDir) {
  std::string name = dosDir;
  if (name.size() > 3 && name.back() == '\\') name.pop_back();
  const std::string host = dos::HostPathOf(name);
  std::error_code ec;
  return !host.empty() && std::filesystem::equivalent(host, hostDir, ec);
}

}  // namespace

std::string MisplacedBookNote(const BookOptions& options) {
  if (options.dir.empty()) return {};
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::weakly_canonical(std::filesystem::absolute(options.dir, ec), ec);
  const std::optional<ConfigRecord> config = ConfigFileIn(dir.string());
  if (!config) return {};
  const std::vector<std::string> parts = InstallParts(config->InstallDir);
  std::string root = RootBelowWhich(dir, parts);
  const bool isInstallDir = !parts.empty() && !root.empty();
  // Its CALVORNA.CFG was passed over, or the install directory it names is
  // another host directory than itself.
  if (SameDirectory(BookAccess.ConfigDir, dir) && (!isInstallDir || SameDirectory(Program.ProgramPath, dir))) return {};
  std::filesystem::path below = dir;
  for (const std::string& part : parts) below /= part;
  if (root.empty() && !parts.empty() && std::filesystem::is_directory(below, ec)) root = dir.string();
  std::string book = Program.ProgramPath;
  if (book.size() > 3) book.pop_back();
  const std::string opened = dos::HostPathOf(book);
  const std::string letter(1, config->ProgramDrive);
  return options.dir + " holds an installation, but with these drives the book opened is " +
         (opened.empty() ? book : opened + " (" + book + ")") + "; give --drive " + letter + "=" +
         (root.empty() ? "DIR (the directory " + letter + ":\\ stands for)" : root) + " to open the one there";
}

std::string DataFileMissing(int dataDisk) {
  const std::string name = DataFilePath(dataDisk);
  return "data file missing: " + name + " (" + HostPathOf(name) + ")";
}

std::string RequireDataFile(int dataDisk) {
  return RecordFileExists(DataFilePath(dataDisk), RecipeRecordSize) ? std::string() : DataFileMissing(dataDisk);
}

void RecoverBook() {
  bookjournal::Recover(Program.ProgramPath, {Program.DataPath});
  for (const std::string& dir : {Program.ProgramPath, Program.DataPath}) dos::RemoveStaleTempFiles(dir);
  LoadIndexOrStop();
}

namespace {

// A journal that stays while nobody else holds the lock is a killed run's.
void FinishDeadWritersSave() {
  const bool held = BookLock.fds[0] >= 0;  // taken already, for a meal plan to create
  if (!held && !booklock::Take(Program.ProgramPath, BookAccess.ConfigDir).Taken()) return;
  if (!BookLock.readOnly) bookjournal::Recover(Program.ProgramPath, {Program.DataPath});
  if (!held) booklock::Release();
}

}  // namespace

int RunOnWholeVersion(const std::string& command, const std::function<int(CommandIo&)>& run, CommandIo& io) {
  std::string out, err;
  int code = exitcode::Done;
  auto runOnce = [&] {
    LoadIndexOrStop();
    std::ostringstream outBuffer, errBuffer;
    CommandIo buffered{outBuffer, errBuffer, io.in, io.workingDir};
    code = run(buffered);
    out = outBuffer.str();
    err = errBuffer.str();
    return true;
  };
  const bookversion::WholeReading how{200, std::chrono::milliseconds(10), true, [](int attempt) {
                                        if (attempt % 25 == 0) FinishDeadWritersSave();
                                      }};
  if (bookversion::ReadWholeVersion(Program.ProgramPath, how, runOnce)) {
    io.out << out;
    io.err << err;
    return code;
  }
  io.err << "calvorna " << command << ": the recipe book was being saved all the while; nothing read\n";
  return exitcode::SomeFailed;
}
