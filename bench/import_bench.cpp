// Importing a Meal-Master collection of 1,000 recipes into an empty book:
// reading and converting every recipe, storing the first 99 in one save of
// the book (index, data file and mark staged, synced and renamed through the
// journal), and listing the 901 that did not fit. One iteration is one whole
// `calvorna import` run, the lock and the start's recovery included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/empty_book.h"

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

// state.range(0): 1 for a dry run, which reads, converts and places every
// recipe but writes nothing: what the save itself costs is the difference.
void BM_ImportThousandMealMasterRecipes(benchmark::State& state) {
  const bool dryRun = state.range(0) == 1;
  EmptyBook book("import-bench");
  const std::string input = (book.dir / "in.mmf").string();
  std::ofstream(input, std::ios::binary) << Collection(1000);
  const std::vector<std::string> args =
      dryRun ? std::vector<std::string>{"--dry-run", input} : std::vector<std::string>{input};
  const ImportOutcome run = TimeImports(state, book, args);
  const std::string& out = run.out;
  int stored = 0;
  const std::string slot = dryRun ? ": would go to slot " : ": slot ";
  for (size_t at = out.find(slot); at != std::string::npos; at = out.find(slot, at + 1)) ++stored;
  state.counters["stored"] = stored;
  // What the report's own "book full: N recipes not imported" line says.
  const size_t full = out.find("\nbook full: ");
  state.counters["not_imported"] = full == std::string::npos ? -1 : std::atof(out.c_str() + full + 12);
  state.counters["exit"] = run.code;
  state.counters["report_lines"] = static_cast<double>(std::count(out.begin(), out.end(), '\n'));
}
BENCHMARK(BM_ImportThousandMealMasterRecipes)->ArgName("dry_run")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
