// calvorna import: every recipe of every file, converted and stored in the
// first empty slots, one report line each.
#include <filesystem>
#include <istream>
#include <ostream>

#include "book/book_files.h"
#include "book/record_file_exists.h"
#include "exchange/book_access.h"
#include "exchange/commands.h"
#include "exchange/convert_recipe.h"
#include "exchange/convert_text.h"
#include "exchange/import_book.h"
#include "exchange/import_formats.h"
#include "exchange/import_recipe.h"
#include "exchange/url_fetch.h"
#include "platform/dos.h"
#include "platform/printable.h"
#include "recipes/recipe_store.h"

namespace {

// What the steps of one import share. ReadInput fills `inputs`, ImportOne turns them into changes
// in `plan` and `save`, and CommitRun writes these at the end. `failed` only sets the exit status
// and lets the run go on, while `stopped` also keeps the save from being committed.
struct ImportRun {
  explicit ImportRun(CommandIo& out) : io(out) {}
  CommandIo& io;
  std::string category;
  bool dryRun = false;
  std::vector<ImportedFile> inputs;  // every file read before the book is touched
  BookPlan plan;
  BookSave save;                     // all the run's recipes: one save of the book
  struct Line {
    bool stored;  // a "slot N" line: printed only once the save is done
    std::string text;
  };
  std::vector<Line> lines;
  std::vector<std::string> notImported;  // "FILE:LINE TITLE", book full
  bool failed = false;                   // a file unreadable, a recipe skipped
  bool stopped = false;                  // a recipe cannot be stored: nothing is
};

std::string Where(const ImportedRecipe& r) {
  // Gives "soup.mmf:12", or just the name when the line is unknown (0).
  return Printable(r.SourceFile + (r.SourceLine > 0 ? ":" + std::to_string(r.SourceLine) : ""));
}

// Book text (code page 437) as the terminal shows it, in UTF-8, its control
// bytes escaped.
std::string Shown(const std::string& bookText) { return Printable(BookToUtf8(bookText, ControlBytes::Controls)); }

std::string Joined(const std::vector<std::string>& remarks) {
  std::string text;
  for (const std::string& r : remarks) text += (text.empty() ? "" : "; ") + r;
  return Shown(text);
}

// A recipe with an exact record counts as filled even if both lists are empty, since its content
// is in the record.
bool Empty(const ImportedRecipe& r) { return r.Ingredients.empty() && r.Steps.empty() && !r.ExactRecord; }

// Lines are kept back because a "slot N" line is true only once the commit has succeeded.
void Report(ImportRun& run, bool stored, const std::string& text) { run.lines.push_back({stored, text}); }

void ImportOne(ImportRun& run, const ImportedRecipe& recipe) {
  if (Empty(recipe)) {
    Report(run, false, Where(recipe) + ": skipped " + (recipe.Title.empty() ? "a recipe" : Printable(recipe.Title)) +
                           ": no ingredients and no instructions\n");
    run.failed = true;
    return;
  }
  ConvertedRecipe converted = ConvertRecipe(recipe, run.category);
  // A dry run places recipes too, but only in the plan in memory, so its report shows the slots
  // and titles that the same book would give.
  PlacedRecipe placed = PlaceRecipe(run.plan, converted);
  // A full book does not stop the run: later recipes are still tried, and each one left over is
  // listed at the end.
  if (placed.Slot == 0) {
    run.notImported.push_back(Where(recipe) + " " + Shown(converted.Title));
    Report(run, false, Where(recipe) + ": not imported, book full: " + Shown(converted.Title) + "\n");
    return;
  }
  if (!run.dryRun) {
    // One failure gives up the whole run. Recipes added to the save earlier are dropped with it,
    // as CommitRun does not commit a stopped run.
    if (std::string error = AddPlacedRecipe(run.save, placed); !error.empty()) {
      run.io.err << "calvorna import: " << Where(recipe) << ": " << Printable(error) << "; stopped, nothing stored\n";
      run.failed = run.stopped = true;
      return;
    }
  }
  std::string remarks = Joined(placed.Remarks);
  // A dry run's line is marked as not stored, since it makes no claim that depends on the commit.
  Report(run, !run.dryRun,
         Where(recipe) + ": " + (run.dryRun ? "would go to slot " : "slot ") + std::to_string(placed.Slot) + " " +
             Shown(placed.Entry.Title) + (remarks.empty() ? "" : " (" + remarks + ")") + "\n");
}

void ReadInput(ImportRun& run, const std::string& operand) {
  std::string text, error;
  std::string shown = operand == "-" ? "standard input" : operand;
  if (operand == "-") {
    error = ReadImportStream(run.io.in, text);
  } else if (IsUrl(operand)) {
    FetchResult page = FetchUrl(operand);
    error = page.Error;
    text = std::move(page.Body);
  } else {
    std::filesystem::path path(operand);
    // A relative name is resolved against the working directory handed in with `io`, not against
    // that of the process.
    if (path.is_relative()) path = std::filesystem::path(run.io.workingDir) / path;
    error = ReadImportFile(path.string(), text);
  }
  // Each check runs only while `error` is empty, so the first cause is the one reported.
  if (error.empty() && text.empty()) error = "empty file";
  if (error.empty() && LooksBinary(text)) error = "binary file, not a recipe text";
  ImportedFile file;
  if (error.empty()) {
    file = ReadRecipes(DetectFormat(operand, text), text, shown);
    error = file.Error;
  }
  if (error.empty() && file.Recipes.empty()) error = "no recipe found";
  // Problems do not reject the file: its recipes are still imported, but the exit status becomes
  // SomeFailed.
  for (const std::string& problem : file.Problems) PrintLine(run.io.err, "calvorna import: " + problem);
  if (!file.Problems.empty()) run.failed = true;
  if (!error.empty()) {
    // Some readers already say where in the file (NAME:LINE: ...).
    const bool placed = error.rfind(shown + ":", 0) == 0;
    PrintLine(run.io.err, "calvorna import: " + (placed ? error : shown + ": " + error));
    run.failed = true;
    return;
  }
  // Only a file that passed every check gets here; one that failed is left out while the other
  // operands go on.
  run.inputs.push_back(std::move(file));
}

// Every file the run may write must be there before the first write.
std::string CheckBookFiles() {
  if (!RecordFileExists(IndexFilePath(), RecipeIndexRecordSize)) return "recipe index missing";
  return RequireDataFile(1);
}

int ImportAll(ImportRun& run);

}  // namespace

const std::vector<OptionRule> ImportOptions = {{"--category", true}, {"--dry-run", false}};

// The order matters: arguments and book files are checked first, then all inputs are read, then
// the lock is taken, and only then does ImportAll read the index.
int RunImport(const std::vector<std::string>& args, CommandIo& io) {
  ParsedArgs parsed = ParseArgs(args, ImportOptions);
  if (!parsed.error.empty()) return UsageError(io, "import", parsed.error);
  if (parsed.operands.empty()) return UsageError(io, "import", "no file given");
  ImportRun run(io);
  run.category = parsed.Value("--category");
  run.dryRun = parsed.Has("--dry-run");
  if (std::string err = CheckBookFiles(); !err.empty()) {
    PrintLine(io.err, "calvorna import: " + err + "; nothing written");
    return exitcode::SomeFailed;
  }
  // Every input is read before the lock: a slow or endless input never
  // keeps the book locked.
  for (const std::string& operand : parsed.operands) ReadInput(run, operand);
  // A dry run writes nothing and so does without the lock.
  if (!run.dryRun) {
    if (std::string err = TakeCommandLock(); !err.empty()) {
      PrintLine(io.err, "calvorna import: " + err + "; nothing written");
      return exitcode::SomeFailed;
    }
  }
  return ImportAll(run);
}

namespace {

// The index, every record and every notes file in one save.
bool CommitRun(ImportRun& run) {
  // With nothing to write, the result is true unless the run was stopped. A dry run thus counts as
  // a success and has its lines printed.
  if (run.dryRun || run.stopped || run.save.Changes.empty()) return !run.stopped;
  std::string failed;
  // The index joins the save after all recipes are placed, so it holds their final entries and is
  // committed together with their records.
  int error = AddIndexToSave(run.save, run.plan.Index);
  if (error != doserr::None) failed = IndexFilePath();
  else error = bookjournal::Commit(run.save, &failed);
  if (error == doserr::None) return true;
  // Shows the name after the last backslash: "C:\BOOK\RECIPE.INX" becomes "RECIPE.INX". Without a
  // backslash, npos + 1 wraps to 0 and the whole text is shown.
  run.io.err << "calvorna import: cannot write " << failed.substr(failed.rfind('\\') + 1) << " (DOS error " << error
             << "); nothing stored\n";
  run.failed = true;
  return false;
}

int ImportAll(ImportRun& run) {
  CommandIo& io = run.io;
  // A real run reads the index after RunImport took the lock, so slots are chosen from its state
  // at that point and not from before a long download.
  if (int error = ReadRecipeIndexFile(run.plan.Index); error != doserr::None) {
    io.err << "calvorna import: cannot read RECIPE.INX (DOS error " << error << "); nothing written\n";
    return exitcode::SomeFailed;
  }
  run.save = NewBookSave();
  for (const ImportedFile& file : run.inputs)
    for (const ImportedRecipe& recipe : file.Recipes)
      if (!run.stopped) ImportOne(run, recipe);
  // After a failed or stopped save the "slot N" lines are left out, while lines about skipped
  // recipes and a full book are still printed.
  const bool stored = CommitRun(run);
  for (const ImportRun::Line& line : run.lines)
    if (stored || !line.stored) io.out << line.text;
  if (!run.notImported.empty()) {
    io.out << "book full: " << run.notImported.size() << " recipes not imported\n";
    for (const std::string& item : run.notImported) io.out << "  " << item << "\n";
    run.failed = true;
  }
  // SomeFailed does not mean that nothing was stored: one skipped recipe is enough, even if the
  // others went in.
  return run.failed ? exitcode::SomeFailed : exitcode::Done;
}

}  // namespace
