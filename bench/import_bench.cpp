// Importing a Meal-Master collection of 1,000 recipes into an empty book:
// reading and converting every recipe, storing the first 99 in one save of
// the book (index, data file and mark staged, synced and renamed through the
// journal), and listing the 901 that did not fit. One iteration is one whole
// `calvorna import` run, the lock and the start's recovery included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/program_state.h"
#include "exchange/commands.h"
#include "exchange/import_recipe.h"
#include "platform/dos.h"
#include "platform/headless/headless_host.h"
#include "recipes/recipe_store.h"
#include "recipes/records.h"

namespace {

std::string Collection(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    text += "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: Test Recipe Number " + std::to_string(n) +
            "\n Categories: Main dish, Bench\n      Yield: 4 servings\n\n";
    text += "      2 c  Flour                            1/2 ts Salt\n";
    text += "  1 1/2 lb Chicken, cut up                    3 md Onions\n";
    text += "    250 g  Butter                              1 T  Olive oil\n";
    for (int k = 0; k < 8; ++k) text += "    1/4 ts Spice number " + std::to_string(k) + "\n";
    text += "           -ground\n\n";
    text += "  Brown the chicken in the butter and oil, then add the onions and cook until soft.\n";
    text += "  Stir in the flour and spices; simmer for forty minutes, stirring now and then.\n\nMMMMM\n\n";
  }
  return text;
}

struct Book {
  std::filesystem::path dir;
  HeadlessHost host;
  std::string input;

  Book() {
    std::string templ = (std::filesystem::temp_directory_path() / "cvn-import-bench-XXXXXX").string();
    dir = mkdtemp(templ.data());
    input = (dir / "in.mmf").string();
    std::ofstream(input, std::ios::binary) << Collection(1000);
    InstallHost(&host);
    dos::ResetDrives();
    dos::MountDrive('C', (dir / "C").string());
    Program.ProgramPath = "C:\\";
    Program.DataPath = "C:\\";
  }
  ~Book() {
    InstallHost(nullptr);
    std::filesystem::remove_all(dir);
  }

  void Empty() {
    std::filesystem::remove_all(dir / "C");
    std::filesystem::create_directories(dir / "C");
    RecipeIndexRecord index;
    for (int n = 1; n <= RecipeSlots; ++n) index.Slots[n - 1].RecordNumber = static_cast<int16_t>(n);
    std::string inx(RecipeIndexRecordSize, '\0');
    EncodeRecipeIndexRecord(index, reinterpret_cast<uint8_t*>(inx.data()));
    std::ofstream(dir / "C" / "RECIPE.INX", std::ios::binary) << inx;
    std::string record(RecipeRecordSize, '\0');
    EncodeRecipeRecord(RecipeRecord{}, reinterpret_cast<uint8_t*>(record.data()));
    std::ofstream dat(dir / "C" / "RECIPE1.DAT", std::ios::binary);
    for (int r = 0; r < DataFileRecords; ++r) dat << record;
  }
};

// state.range(0): 1 for a dry run, which reads, converts and places every
// recipe but writes nothing: what the save itself costs is the difference.
void BM_ImportThousandMealMasterRecipes(benchmark::State& state) {
  const bool dryRun = state.range(0) == 1;
  Book book;
  std::string out;
  int code = 0;
  for (auto _ : state) {
    state.PauseTiming();
    book.Empty();
    state.ResumeTiming();
    std::ostringstream o, e;
    std::istringstream in;
    CommandIo io{o, e, in, book.dir.string()};
    code = dryRun ? RunImport({"--dry-run", book.input}, io) : RunImport({book.input}, io);
    out = o.str();
  }
  int stored = 0;
  const std::string slot = dryRun ? ": would go to slot " : ": slot ";
  for (size_t at = out.find(slot); at != std::string::npos; at = out.find(slot, at + 1)) ++stored;
  state.counters["stored"] = stored;
  // What the report's own "book full: N recipes not imported" line says.
  const size_t full = out.find("\nbook full: ");
  state.counters["not_imported"] = full == std::string::npos ? -1 : std::atof(out.c_str() + full + 12);
  state.counters["exit"] = code;
  state.counters["report_lines"] = static_cast<double>(std::count(out.begin(), out.end(), '\n'));
}
BENCHMARK(BM_ImportThousandMealMasterRecipes)->ArgName("dry_run")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
