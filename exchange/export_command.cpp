/*
 * Exports the chosen recipes of the book, either as one file each in a directory or as a single
 * text to a file or standard output. RunExport drives the stages in order: ReadRequest checks the
 * options, SelectSlots gives the slot numbers, ReadChosen loads those recipes, and
 * WriteToDirectory or WriteToFile writes them. A count of failures travels along with the recipes,
 * so one bad recipe does not stop the others but still turns the exit code into SomeFailed.
 */
#include "exchange/export_command.h"

#include <cstring>
#include <filesystem>
#include <ostream>

#include "exchange/book_access.h"
#include "exchange/cmd_list.h"
#include "exchange/convert_text.h"
#include "exchange/export_formats.h"
#include "exchange/export_text.h"
#include "exchange/recipe_notes.h"
#include "platform/dos.h"
#include "platform/host_save.h"
#include "platform/printable.h"
#include "recipes/recipe_store.h"

namespace fs = std::filesystem;

namespace {

struct ExportRequest {
  const ExportFormat* format = nullptr;
  std::string category;
  std::string title;
  std::string out;  // empty: standard output
  bool toDirectory = false;
};

// Returns an empty string when the request is complete, otherwise the message RunExport passes to
// UsageError; on an error the request may be only partly filled.
std::string ReadRequest(const ParsedArgs& parsed, const std::string& workingDir, ExportRequest& request) {
  if (!parsed.operands.empty()) return "unexpected argument " + parsed.operands[0];
  std::string name = parsed.Value("--format", "json");
  request.format = FindExportFormat(name);
  if (!request.format) return "--format: mmf, cook, jsonld, json or md, not " + name;
  request.category = parsed.Value("--category");
  request.title = parsed.Value("--title");
  request.out = parsed.Value("--out");
  // An empty request.out means standard output, so an option given with an empty value is refused
  // here and not mistaken for that.
  if (parsed.Has("--out") && request.out.empty()) return "--out wants a directory or a file";
  if (!request.out.empty()) {
    std::error_code ec;
    fs::path out = fs::path(workingDir) / request.out;
    // A trailing slash means a directory even if it does not exist yet: "new/" is one, while "new"
    // is one only when it is already there. The test needs the text as typed, so it comes before
    // the joined path replaces it. With the error code, a missing path gives false and does not
    // throw.
    request.toDirectory = request.out.back() == '/' || fs::is_directory(out, ec);
    request.out = out.string();
  }
  return {};
}

// Replaced whole through the safe host write (synced, never through a link),
// so a failed write leaves an older file as it was.
std::string WriteWhole(const fs::path& path, const std::string& text) {
  std::string error;
  int why = 0;
  // A nonzero code in why is worded by strerror; with zero the error text is used.
  if (host_save::SaveWhole(path.string(), text, error, {}, &why)) return {};
  return "cannot write " + path.string() + (why ? std::string(": ") + std::strerror(why) : ": " + error);
}

// Reads the chosen recipes; a recipe that cannot be read is reported and
// left out.
std::vector<BookRecipe> ReadChosen(const std::vector<int>& slots, CommandIo& io, int& failed) {
  std::vector<BookRecipe> recipes;
  for (int slot : slots) {
    // Slots count from 1 and the index array from 0.
    const RecipeIndexEntry& entry = RecipeStore.Index.Slots[slot - 1];
    RecipeRecord record;
    std::string problem;
    // The range of the record number is looked at only when the read reported no error, so a
    // recipe gets one reason at most.
    if (ReadRecipeRecordFile(entry.DataDisk, entry.RecordNumber, record) != doserr::None)
      problem = DataFileMissing(DataDiskNumber(entry.DataDisk));
    else if (entry.RecordNumber < 1 || entry.RecordNumber > DataFileRecords)
      problem = "record number " + std::to_string(entry.RecordNumber) + " names no record of a data file";
    if (!problem.empty()) {
      PrintLine(io.err, "calvorna export: slot " + std::to_string(slot) + " " + BookToUtf8(entry.Title) +
                            ": skipped: " + problem);
      ++failed;
      continue;
    }
    BookRecipe r{slot, entry, record, 0, {}};
    r.notes = ReadSlotNotes(slot, entry.Title);
    recipes.push_back(std::move(r));
  }
  return recipes;
}

int WriteToDirectory(const ExportRequest& request, const std::vector<BookRecipe>& recipes, CommandIo& io,
                     int failed) {
  std::error_code ec;
  fs::create_directories(request.out, ec);
  // Success is judged by whether the directory is there afterwards; the code from
  // create_directories only adds its message.
  if (std::error_code isDir; !fs::is_directory(request.out, isDir)) {
    PrintLine(io.err, "calvorna export: cannot make the directory " + request.out + (ec ? ": " + ec.message() : std::string()));
    return exitcode::SomeFailed;
  }
  for (const BookRecipe& r : recipes) {
    fs::path path = fs::path(request.out) / (RecipeFileStem(r.slot, r.entry.Title) + "." + request.format->extension);
    if (std::string err = WriteWhole(path, request.format->one(r)); !err.empty()) {
      PrintLine(io.err, "calvorna export: slot " + std::to_string(r.slot) + " " + BookToUtf8(r.entry.Title) + ": " + err);
      ++failed;
      continue;
    }
    PrintLine(io.out, "slot " + std::to_string(r.slot) + " " + BookToUtf8(r.entry.Title) + ": " + path.string());
  }
  // Markdown also gets a contents page. Its links are relative, built from the same slot and title
  // stem as the file names above.
  if (std::string(request.format->name) == "md") {
    fs::path index = fs::path(request.out) / "index.md";
    if (std::string err = WriteWhole(index, MarkdownContents(recipes, true)); !err.empty()) {
      PrintLine(io.err, "calvorna export: " + err);
      ++failed;
    } else {
      PrintLine(io.out, "contents: " + index.string());
    }
  }
  return failed ? exitcode::SomeFailed : exitcode::Done;
}

// Needs at least one recipe, and a many function when there are several; RunExport sees to both. A
// single recipe goes through one, so JSON-LD then gives an object and not an array of one.
std::string OneText(const ExportRequest& request, const std::vector<BookRecipe>& recipes) {
  if (request.format->many && recipes.size() > 1) return request.format->many(recipes);
  return request.format->one(recipes.front());
}

int WriteToFile(const ExportRequest& request, const std::vector<BookRecipe>& recipes, CommandIo& io, int failed) {
  const std::string text = OneText(request, recipes);
  if (request.out.empty()) {
    // Standard output carries the export text alone, without the slot lines, so it can be piped
    // on.
    io.out << text;
  } else if (std::string err = WriteWhole(request.out, text); !err.empty()) {
    PrintLine(io.err, "calvorna export: " + err);
    return exitcode::SomeFailed;
  } else {
    for (const BookRecipe& r : recipes)
      PrintLine(io.out, "slot " + std::to_string(r.slot) + " " + BookToUtf8(r.entry.Title) + ": " + request.out);
  }
  return failed ? exitcode::SomeFailed : exitcode::Done;
}

}  // namespace

int RunExport(const std::vector<std::string>& args, CommandIo& io) {
  ParsedArgs parsed =
      ParseArgs(args, {{"--format", true}, {"--category", true}, {"--title", true}, {"--out", true}});
  ExportRequest request;
  if (parsed.error.empty()) parsed.error = ReadRequest(parsed, io.workingDir, request);
  if (!parsed.error.empty()) return UsageError(io, "export", parsed.error);
  const std::vector<int> slots = SelectSlots(request.category, request.title);
  if (slots.empty()) {
    io.err << "calvorna export: no recipe is chosen\n";
    return exitcode::SomeFailed;
  }
  // This counts the chosen slots before any is read: with three chosen and a format without a many
  // function, the command stops here even if two of them would turn out unreadable.
  if (!request.toDirectory && !request.format->many && slots.size() > 1)
    return UsageError(io, "export",
                      std::string(request.format->name) + " holds one recipe a file and " +
                          std::to_string(slots.size()) + " are chosen; give --out DIR");
  int failed = 0;
  const std::vector<BookRecipe> recipes = ReadChosen(slots, io, failed);
  // With nothing readable no output is touched, and OneText can rely on a first recipe.
  if (recipes.empty()) return exitcode::SomeFailed;
  if (request.toDirectory) return WriteToDirectory(request, recipes, io, failed);
  return WriteToFile(request, recipes, io, failed);
}
