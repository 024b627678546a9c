/*
 * Collects the contents of the program disk in memory and then writes them to a directory.
 * BuildProgramDisk runs one Add step per kind of file; each step appends finished files to one
 * shared list and problems to another, and a failed step does not stop the next. Recipe, help and
 * glossary sources are parsed and encoded, while programs and the logo are copied as they are. The
 * result is handed to WriteDiskFiles only when the error list stayed empty.
 */
#include "tools/mkdisk/disk_image.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

#include "book/book_files.h"
#include "recipes/records.h"
#include "tools/mkdisk/glossary_source.h"
#include "tools/mkdisk/help_source.h"
#include "tools/mkdisk/recipe_source.h"

namespace fs = std::filesystem;

namespace {

constexpr int SlotCount = RecipeSlots;

// Runs a record encoder over a zero-filled buffer and returns it as a string. The encoder is given
// only a pointer, so size must cover everything it writes; the result is exactly size bytes long,
// which BuildDataFile relies on for its record positions.
template <typename Record, typename Encoder>
std::string Encoded(const Record& record, int size, Encoder encode) {
  std::string bytes(static_cast<size_t>(size), '\0');
  encode(record, reinterpret_cast<uint8_t*>(bytes.data()));
  return bytes;
}

bool ReadSource(const fs::path& path, std::vector<std::string>& lines, std::vector<SourceError>& errors) {
  std::string text;
  if (!ReadTextFile(path.string(), text)) {
    errors.push_back({path.string(), 0, "cannot be read"});
    return false;
  }
  lines = SplitLines(text);
  return true;
}

bool ReadBinary(const fs::path& path, std::string& bytes, std::vector<SourceError>& errors) {
  if (fs::is_regular_file(path) && ReadTextFile(path.string(), bytes)) return true;
  errors.push_back({path.string(), 0, "cannot be read"});
  return false;
}

// Recipe sources sorted by file name, so errors come in a stable order.
std::vector<fs::path> RecipeSourceFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With an error code, a directory that cannot be opened gives an empty loop instead of an
  // exception; ReadRecipes then reports the empty list.
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Keeps going after a bad source so that one run reports the problems of all of them. The error
// list may already hold entries from earlier steps, so success means that it did not grow here,
// not that it is empty.
bool ReadRecipes(const fs::path& dir, std::map<int, RecipeSource>& bySlot, std::vector<SourceError>& errors) {
  std::map<int, std::string> slotFile;
  size_t before = errors.size();
  auto files = RecipeSourceFiles(dir);
  if (files.empty()) errors.push_back({dir.string(), 0, "holds no recipe sources (*.txt)"});
  for (const auto& path : files) {
    std::vector<std::string> lines;
    if (!ReadSource(path, lines, errors)) continue;
    RecipeSource recipe;
    SourceError error;
    if (!ParseRecipeSource(path.string(), lines, recipe, error)) {
      errors.push_back(error);
    } else if (slotFile.count(recipe.Slot)) {
      // The first file in sorted order keeps the slot: if a.txt and b.txt both ask for slot 7,
      // b.txt gets the error and the message names a.txt.
      errors.push_back({path.string(), 0, "SLOT " + std::to_string(recipe.Slot) + " is taken by " + slotFile[recipe.Slot]});
    } else {
      slotFile[recipe.Slot] = path.string();
      bySlot[recipe.Slot] = recipe;
    }
  }
  return errors.size() == before;
}

RecipeRecord ClearedRecipe() {
  RecipeRecord record;
  for (auto& line : record.Ingredients) line = ClearedIngredientLine();
  for (auto& line : record.Instructions) line.clear();
  return record;
}

// Slot n lives on data disk 1, record n: the placement every reader expects.
RecipeIndexRecord BuildIndex(const std::map<int, RecipeSource>& bySlot) {
  RecipeIndexRecord index;
  index.Reserved = 0;
  for (int slot = 1; slot <= SlotCount; ++slot) {
    // Slots count from 1 and the array from 0, so slot 12 fills Slots[11] and points to record 12.
    // Unused slots get a disk and record number as well, so no entry is left without a placement.
    RecipeIndexEntry& entry = index.Slots[slot - 1];
    auto found = bySlot.find(slot);
    bool used = found != bySlot.end();
    // The recipe parser refuses NONAME as a title or category, so a used slot cannot be mistaken
    // for an empty one.
    entry.Category = used ? found->second.Category : "NONAME";
    entry.Title = used ? found->second.Title : "NONAME";
    entry.ServingSize = used ? found->second.ServingSize : "0";
    entry.DataDisk = 1;
    entry.RecordNumber = static_cast<int16_t>(slot);
  }
  return index;
}

// Lays out RecordsPerDataFile records back to back, with a cleared record wherever the map has no
// recipe. All have the same length, so record n starts at (n - 1) * RecipeRecordSize and a gap
// must be filled, not skipped. An empty map gives a file of cleared records only.
std::string BuildDataFile(const std::map<int, RecipeSource>& bySlot) {
  std::string bytes;
  const std::string cleared = Encoded(ClearedRecipe(), RecipeRecordSize, EncodeRecipeRecord);
  for (int record = 1; record <= RecordsPerDataFile; ++record) {
    auto found = bySlot.find(record);
    bytes += found == bySlot.end() ? cleared : Encoded(found->second.Record, RecipeRecordSize, EncodeRecipeRecord);
  }
  return bytes;
}

void AddRecipeFiles(const fs::path& dataDir, std::vector<DiskFile>& files, std::vector<SourceError>& errors) {
  std::map<int, RecipeSource> bySlot;
  // Index and data file come from the same map, and neither is added when any recipe is bad, so
  // they cannot disagree.
  if (!ReadRecipes(dataDir / "recipes", bySlot, errors)) return;
  files.push_back({bookfile::Index, Encoded(BuildIndex(bySlot), RecipeIndexRecordSize, EncodeRecipeIndexRecord)});
  files.push_back({DataFileName(1), BuildDataFile(bySlot)});
  // The index places every slot on data disk 1, so disks 2 and 3 start out with cleared records
  // only.
  files.push_back({DataFileName(2), BuildDataFile({})});
  files.push_back({DataFileName(3), BuildDataFile({})});
}

void AddHelpFiles(const fs::path& dataDir, std::vector<DiskFile>& files, std::vector<SourceError>& errors) {
  for (const std::string& name : bookfile::HelpPages()) {
    // Cutting four characters replaces the extension, so each page name must end in a dot and
    // three characters.
    fs::path source = dataDir / "help" / (name.substr(0, name.size() - 4) + ".txt");
    std::vector<std::string> lines;
    if (!ReadSource(source, lines, errors)) continue;
    DiskFile file{name, ""};
    SourceError error;
    if (BuildHelpPage(source.string(), lines, file.bytes, error))
      files.push_back(file);
    else
      errors.push_back(error);
  }
}

void AddGlossary(const fs::path& dataDir, std::vector<DiskFile>& files, std::vector<SourceError>& errors) {
  fs::path source = dataDir / "glossary.txt";
  std::vector<std::string> lines;
  if (!ReadSource(source, lines, errors)) return;
  GlossaryRecord glossary;
  SourceError error;
  if (!ParseGlossarySource(source.string(), lines, glossary, error)) {
    errors.push_back(error);
    return;
  }
  files.push_back({bookfile::Glossary, Encoded(glossary, GlossaryRecordSize, EncodeGlossaryRecord)});
}

void AddCopy(const fs::path& source, const std::string& name, std::vector<DiskFile>& files,
             std::vector<SourceError>& errors) {
  DiskFile file{name, ""};
  if (ReadBinary(source, file.bytes, errors)) files.push_back(file);
}

}  // namespace

// BuildProgramDisk produces the same names but puts the data files right after the index, ahead of
// the help pages, so the two lists must be matched by name and not by position.
std::vector<std::string> ProgramDiskFileNames(bool withSetup) {
  std::vector<std::string> names;
  if (withSetup) names.push_back(bookfile::SetupExe);
  for (const char* name : {bookfile::ProgramExe, bookfile::Logo, bookfile::Index}) names.push_back(name);
  for (const std::string& name : bookfile::HelpPages()) names.push_back(name);
  names.push_back(bookfile::Glossary);
  for (int disk = 1; disk <= 3; ++disk) names.push_back(DataFileName(disk));
  return names;
}

bool BuildProgramDisk(const DiskSources& sources, std::vector<DiskFile>& files, std::vector<SourceError>& errors) {
  files.clear();
  errors.clear();
  if (!sources.setupExe.empty()) AddCopy(sources.setupExe, bookfile::SetupExe, files, errors);
  AddCopy(sources.programExe, bookfile::ProgramExe, files, errors);
  AddCopy(sources.dataDir / bookfile::Logo, bookfile::Logo, files, errors);
  AddRecipeFiles(sources.dataDir, files, errors);
  AddHelpFiles(sources.dataDir, files, errors);
  AddGlossary(sources.dataDir, files, errors);
  // The steps that succeeded have already added their files; dropping them keeps a partial set
  // from reaching WriteDiskFiles.
  if (!errors.empty()) files.clear();
  return errors.empty();
}

bool WriteDiskFiles(const std::vector<DiskFile>& files, const fs::path& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return error = dir.string() + ": " + ec.message(), false;
  for (const DiskFile& file : files) {
    fs::path target = dir / file.name, temp = dir / (file.name + ".new");
    {
      // The inner block closes the stream before the file is renamed, which Windows would
      // otherwise refuse.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
      // A failed open also ends up here: the stream is then in a failed state, the write does
      // nothing and the flush reports it.
      if (!out.flush()) return error = temp.string() + ": cannot be written", false;
    }
    // The two programs on the disk must stay runnable from it.
    if (file.name.size() > 4 && file.name.compare(file.name.size() - 4, 4, ".EXE") == 0)
      fs::permissions(temp, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::add, ec);
    // The temporary file lies in the target's own directory, so the rename stays within one file
    // system and replaces an older file of that name.
    fs::rename(temp, target, ec);
    if (ec) return error = target.string() + ": " + ec.message(), false;
  }
  return true;
}
