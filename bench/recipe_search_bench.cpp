// Ingredient search over a full book of 99 recipes with twenty ingredient
// lines each: one pass over RECIPE1.DAT, one positioned read per candidate.
// Besides the time it reports the bytes the search read: as the search counts
// them, and as the kernel counted read() bytes for the process (/proc/self/io).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/program_state.h"
#include "platform/dos.h"
#include "platform/headless/headless_host.h"
#include "recipes/recipe_search.h"
#include "recipes/recipe_store.h"
#include "recipes/records.h"

namespace {

const char* const Pantry[] = {"FLOUR", "SUGAR", "BUTTER", "MILK", "SALT", "PEPPER", "OLIVE OIL", "GARLIC",
                              "ONIONS", "TOMATOES", "BASIL", "CHICKEN", "RICE", "BEANS", "CARROTS", "CELERY",
                              "LEMONS", "PARSLEY", "CHEESE", "CREAM", "EGGS", "EGGPLANT", "HONEY", "VANILLA"};
constexpr int PantrySize = sizeof(Pantry) / sizeof(Pantry[0]);

// The file holds pairs of a name and a number, read until rchar turns up. That count includes
// reads served from the page cache, so it shows bytes asked for, not disk traffic. Returns -1 when
// the file cannot be read or has no such entry.
long long ProcessReadBytes() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

struct FullBook {
  std::filesystem::path dir;
  HeadlessHost host;

  // The host and drive C: are in place before any search runs. The index is filled only in memory;
  // the data file alone is written to disk.
  FullBook() {
    std::string templ = (std::filesystem::temp_directory_path() / "cvn-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a string it may change.
    dir = mkdtemp(templ.data());
    InstallHost(&host);
    dos::ResetDrives();
    dos::MountDrive('C', dir.string());
    Program.ProgramPath = Program.DataPath = "C:\\";
    ResetRecipeStore();
    std::string dat(static_cast<size_t>(RecipeRecordSize) * RecipeSlots, '\0');
    for (int n = 1; n <= RecipeSlots; ++n) {
      RecipeIndexEntry& e = RecipeStore.Index.Slots[n - 1];
      e.Title = "RECIPE " + std::to_string(n);
      // Every third recipe is a dessert, 33 of the 99.
      e.Category = n % 3 == 0 ? "DESSERT" : "MAINS";
      e.RecordNumber = static_cast<int16_t>(n);
      RecipeRecord r;
      // Each recipe takes a run of neighbouring names, wrapping at the end of the 24. Recipe 1
      // starts at index 7, GARLIC, and its twenty lines end at index 2, BUTTER, leaving out MILK,
      // SALT, PEPPER and OLIVE OIL.
      for (int k = 0; k < IngredientLines; ++k) r.Ingredients[k].Name = Pantry[(n * 7 + k) % PantrySize];
      EncodeRecipeRecord(r, reinterpret_cast<uint8_t*>(dat.data()) + (n - 1) * RecipeRecordSize);
    }
    // The unnamed stream closes at the end of this statement, so the whole file is written before
    // the first search opens it.
    std::ofstream(dir / "RECIPE1.DAT", std::ios::binary) << dat;
  }
  // The host is a member and is destroyed after this body, so it is withdrawn first.
  ~FullBook() {
    InstallHost(nullptr);
    dos::ResetDrives();
    std::filesystem::remove_all(dir);
  }
};

void Search(benchmark::State& state, const char* f1, const char* f2, const char* f3, const char* category) {
  FullBook book;
  size_t found = 0;
  long long before = ProcessReadBytes(), searches = 0;
  for (auto _ : state) {
    found = SearchByIngredients(f1, f2, f3, category).size();
    benchmark::DoNotOptimize(found);
    ++searches;
  }
  // The average for one search, with the divisor kept from being zero. It also carries the few
  // bytes that the first look at /proc/self/io cost.
  const long long kernelBytes = (ProcessReadBytes() - before) / (searches ? searches : 1);
  state.counters["found"] = static_cast<double>(found);
  state.counters["records_read"] = SearchReads.RecordsRead;
  state.counters["bytes_counted"] = static_cast<double>(SearchReads.BytesRead);
  state.counters["bytes_read_syscalls"] = static_cast<double>(kernelBytes);
}

void BM_IngredientSearch_OneFragment(benchmark::State& s) { Search(s, "EGG", "", "", ""); }
void BM_IngredientSearch_ThreeFragments(benchmark::State& s) { Search(s, "FLOUR", "SUGAR", "EGGS", ""); }
// No Pantry name contains TRUFFLE, so this is the case without a hit.
void BM_IngredientSearch_NoMatch(benchmark::State& s) { Search(s, "TRUFFLE", "", "", ""); }
void BM_IngredientSearch_InOneCategory(benchmark::State& s) { Search(s, "EGG", "", "", "DESSERT"); }

}  // namespace

BENCHMARK(BM_IngredientSearch_OneFragment);
BENCHMARK(BM_IngredientSearch_ThreeFragments);
BENCHMARK(BM_IngredientSearch_NoMatch);
BENCHMARK(BM_IngredientSearch_InOneCategory);
BENCHMARK_MAIN();
