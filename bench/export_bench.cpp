// Export formats and our JSON reader on a full book: 99 recipes, each with
// twenty ingredient lines and ten instruction lines of full width. Reports
// the bytes each document holds beside the time it takes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "exchange/export_formats.h"
#include "exchange/json_record.h"

namespace {

// Slots and record numbers run from 1 while the vector counts from 0, so recipe n sits at index n
// - 1 with both numbers set to n.
std::vector<BookRecipe> FullBook() {
  std::vector<BookRecipe> book(99);
  for (int n = 1; n <= 99; ++n) {
    BookRecipe& r = book[n - 1];
    r.slot = n;
    r.entry.Title = "RECIPE NUMBER " + std::to_string(n);
    r.entry.Category = "MAIN DISHES";
    r.entry.ServingSize = "12";
    r.entry.RecordNumber = static_cast<int16_t>(n);
    for (int k = 0; k < 20; ++k) {
      IngredientLine& line = r.record.Ingredients[k];
      line.Quantity = std::to_string(k + 1);
      line.Numerator = '1';
      // Odd and even lines take different denominators: k = 3 gives quantity 4, '1' over '2' and
      // unit 7, while k = 4 gives quantity 5, '1' over 'X' and unit 9.
      line.Denominator = k % 2 ? '2' : 'X';
      line.Unit = static_cast<int16_t>(k * 2 + 1);
      line.Name = "INGREDIENT, CHOPPED " + std::to_string(k);
    }
    // Each line comes to 77 characters, 76 letters and the full stop.
    for (std::string& step : r.record.Instructions) step = std::string(76, 'w') + ".";
  }
  return book;
}

// Times any writer of this signature. The book is built before the loop, so only the writing is
// measured, and DoNotOptimize keeps the compiler from dropping text that nothing else uses.
void Document(benchmark::State& state, std::string (*write)(const std::vector<BookRecipe>&)) {
  const std::vector<BookRecipe> book = FullBook();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = write(book);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_WriteBookJson(benchmark::State& state) { Document(state, WriteBookJson); }
void BM_WriteMealMaster(benchmark::State& state) { Document(state, MealMasterFile); }
void BM_WriteJsonLd(benchmark::State& state) { Document(state, JsonLdFile); }
void BM_WriteMarkdown(benchmark::State& state) { Document(state, MarkdownFile); }

// The JSON comes from our own writer, made once outside the timed loop. A recipes count below 99
// would mean the reader did not take back all that was written.
void BM_ReadBookJson(benchmark::State& state) {
  const std::string text = WriteBookJson(FullBook());
  size_t recipes = 0;
  for (auto _ : state) {
    BookJsonResult read = ReadBookJson(text, "book.json");
    recipes = read.recipes.size();
    benchmark::DoNotOptimize(read.recipes.data());
  }
  state.counters["recipes"] = static_cast<double>(recipes);
  state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(BM_WriteBookJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBookJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMealMaster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteJsonLd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteMarkdown)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
