/*
 * Runs the import command inside the benchmark process against a throwaway book on drive C:. The
 * constructor makes the scratch directory and sets up the global host, drive and program paths;
 * the destructor withdraws the host and deletes the directory. TimeImports rebuilds the book
 * before each run, so no import meets recipes stored by the one before.
 */
#include "support/empty_book.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "common/program_state.h"
#include "exchange/commands.h"
#include "exchange/import_recipe.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"
#include "recipes/records.h"

EmptyBook::EmptyBook(const std::string& name) {
  std::string templ = (std::filesystem::temp_directory_path() / ("cvn-" + name + "-XXXXXX")).string();
  dir = mkdtemp(templ.data());
  InstallHost(&host);
  dos::ResetDrives();
  dos::MountDrive('C', (dir / "C").string());
  Program.ProgramPath = "C:\\";
  Program.DataPath = "C:\\";
}

EmptyBook::~EmptyBook() {
  InstallHost(nullptr);
  std::filesystem::remove_all(dir);
}

void EmptyBook::Empty() {
  std::filesystem::remove_all(dir / "C");
  std::filesystem::create_directories(dir / "C");
  RecipeIndexRecord index;
  // Slot n points at record n from the start, with its other fields left at their defaults.
  for (int n = 1; n <= RecipeSlots; ++n) index.Slots[n - 1].RecordNumber = static_cast<int16_t>(n);
  std::string inx(RecipeIndexRecordSize, '\0');
  EncodeRecipeIndexRecord(index, reinterpret_cast<uint8_t*>(inx.data()));
  std::ofstream(dir / "C" / "RECIPE.INX", std::ios::binary) << inx;
  std::string record(RecipeRecordSize, '\0');
  EncodeRecipeRecord(RecipeRecord{}, reinterpret_cast<uint8_t*>(record.data()));
  std::ofstream dat(dir / "C" / "RECIPE1.DAT", std::ios::binary);
  for (int r = 0; r < DataFileRecords; ++r) dat << record;
}

ImportOutcome TimeImports(benchmark::State& state, EmptyBook& book, const std::vector<std::string>& args) {
  ImportOutcome last;
  for (auto _ : state) {
    // Rebuilding the files stays off the clock. The streams are new in each round, so the outcome
    // returned holds the last run's output alone.
    state.PauseTiming();
    book.Empty();
    state.ResumeTiming();
    std::ostringstream o, e;
    std::istringstream in;
    CommandIo io{o, e, in, book.dir.string()};
    last.code = RunImport(args, io);
    last.out = o.str();
    last.err = e.str();
  }
  return last;
}
