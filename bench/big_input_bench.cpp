// Importing one file at the import's size limit, in the shapes that make a
// reader or the wrapping of instructions and notes work hardest: a single
// ingredient line, a single instruction paragraph, a list of ingredient
// lines, a Cooklang step full of references or of characters the book has no
// form for, a JSON-LD step. One iteration is one whole `calvorna import`
// run into an empty book; `peak_mb` is the process's peak resident size, so
// run one case per process (--benchmark_filter) to read it for that case.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <string>

#include "exchange/import_formats.h"
#include "support/empty_book.h"

namespace {

// Words of five letters and a blank until the text is `size` bytes long.
std::string Words(size_t size) {
  std::string text;
  text.reserve(size);
  while (text.size() + 6 <= size) text += "salt ";
  text.resize(size, 'x');
  return text;
}

// What surrounds the big part, kept well under 1 KB.
constexpr size_t Room = 1024;

std::string MealMasterHead() {
  return "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: Big One\n Categories: Bench\n"
         "      Yield: 4 servings\n\n";
}

std::string OneIngredientLine() {
  return MealMasterHead() + "      1 c  " + Words(MaxImportBytes - Room) + "\n\n  Stir.\n\nMMMMM\n";
}

std::string OneInstructionParagraph() {
  return MealMasterHead() + "      1 c  Flour\n\n  " + Words(MaxImportBytes - Room) + "\n\nMMMMM\n";
}

// "@salt " over and over: every word an ingredient reference.
std::string CooklangReferences() {
  std::string text = ">> title: Big One\n\nMix ";
  while (text.size() + 6 < MaxImportBytes - Room) text += "@salt ";
  return text + "well.\n";
}

std::string CooklangStep() { return ">> title: Big One\n\nMix @flour{1%cup} " + Words(MaxImportBytes - Room) + "\n"; }

// Line after line of ingredients, each a recipe line of its own.
std::string MealMasterIngredients() {
  std::string text = MealMasterHead();
  while (text.size() + 12 < MaxImportBytes - Room) text += "  1 c  salt\n";
  return text + "\n  Stir.\n\nMMMMM\n";
}

// Characters the book has no form for, each looked up and left out.
std::string CooklangForeignStep() {
  std::string text = ">> title: Big One\n\nMix @flour{1%cup} ";
  while (text.size() + 4 < MaxImportBytes - Room) text += "\xE6\xBC\xA2 ";
  return text + "\n";
}

std::string JsonLdStep() {
  return R"({"@context":"https://schema.org","@type":"Recipe","name":"Big One","recipeIngredient":["1 cup flour"],)"
         R"("recipeInstructions":")" +
         Words(MaxImportBytes - Room) + "\"}\n";
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One case a shape: its name, its text and the file name that tells its format.
struct BigCase {
  const char* name;
  std::string (*make)();
  const char* file;
};
const BigCase Cases[] = {
    {"mealmaster_one_ingredient_line", OneIngredientLine, "big.mmf"},
    {"mealmaster_one_paragraph", OneInstructionParagraph, "big.mmf"},
    {"mealmaster_many_ingredients", MealMasterIngredients, "big.mmf"},
    {"cooklang_foreign_step", CooklangForeignStep, "big.cook"},
    {"cooklang_references", CooklangReferences, "big.cook"},
    {"cooklang_one_step", CooklangStep, "big.cook"},
    {"jsonld_one_step", JsonLdStep, "big.json"},
};

void ImportOneBigFile(benchmark::State& state, const BigCase& c) {
  EmptyBook book("big-input-bench");
  const std::string input = (book.dir / c.file).string();
  const std::string text = c.make();
  std::ofstream(input, std::ios::binary) << text;
  const ImportOutcome run = TimeImports(state, book, {input});
  state.counters["input_mb"] = static_cast<double>(text.size()) / (1 << 20);
  state.counters["stored"] = (run.out + run.err).find(": slot ") != std::string::npos;
  state.counters["exit"] = run.code;
  state.counters["peak_mb"] = PeakMegabytes();
}

}  // namespace

int main(int argc, char** argv) {
  for (const BigCase& c : Cases)
    benchmark::RegisterBenchmark((std::string("ImportOneBigFile/") + c.name).c_str(), ImportOneBigFile, c)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
