// One keystroke of the text area with the notepad's parameters: a letter or
// blank typed into the middle of a long text of full-width prose, so that
// word wrap runs every few keys, with the redraw into the console included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/text_area.h"

namespace {

const TextAreaParams Notepad{79, 800, 22, 23, true, nullptr};
constexpr int TextLines = 780;  // room for the lines that wrapping adds
constexpr int KeysPerText = 256;
const std::string Typing = "the cook stirs the sauce slowly ";

std::vector<std::string> Prose() {
  const char* const words[] = {"simmer", "onions", "in", "butter", "until", "soft", "and", "golden",
                                "then", "add", "the", "stock", "a", "pinch", "of", "salt"};
  std::vector<std::string> lines;
  std::string line;
  for (size_t w = 0; static_cast<int>(lines.size()) < TextLines; ++w) {
    const std::string word = words[w % std::size(words)];
    if (line.size() + 1 + word.size() > 79) {
      lines.push_back(line);
      line.clear();
    }
    line += line.empty() ? word : " " + word;
  }
  return lines;
}

void StartText(TextAreaState& s, const std::vector<std::string>& text) {
  s = TextAreaState{};
  s.Lines = text;
  s.LineCount = TextLines;
  s.CursorLine = 400;
  s.CursorColumn = 30;
  s.TopLine = 390;
  TextAreaStart(s, Notepad);
  con::Reset();
  con::Window(1, 2, 80, 24);
  con::TextColor(color::Yellow);
  con::TextBackground(color::Blue);
  TextAreaRedraw(s, Notepad);
}

int CellsDiffering(const ScreenBuffer& a, const ScreenBuffer& b) {
  int n = 0;
  for (int r = 0; r < ScreenRows; ++r)
    for (int c = 0; c < ScreenCols; ++c) n += a.cells[r][c] == b.cells[r][c] ? 0 : 1;
  return n;
}

void BM_TypeInTheMiddle(benchmark::State& state) {
  const auto text = Prose();
  TextAreaState s;
  StartText(s, text);
  int64_t keys = 0, cells = 0, full = 0;
  size_t next = 0;
  for (auto _ : state) {
    if (next == KeysPerText) {
      state.PauseTiming();
      StartText(s, text);
      next = 0;
      state.ResumeTiming();
    }
    const TextAreaOutcome out = TextArea(s, Notepad, PlainKey(static_cast<uint8_t>(Typing[next % Typing.size()])));
    ++next;
    ++keys;
    cells += out.CellsWritten;
    full += out.Full ? 1 : 0;
    benchmark::DoNotOptimize(out);
  }
  state.counters["cells_written_per_key"] = benchmark::Counter(static_cast<double>(cells) / keys);
  state.counters["refused_keys"] = benchmark::Counter(static_cast<double>(full));
}
BENCHMARK(BM_TypeInTheMiddle);

// Not a timing: what one key changes on the screen, compared cell by cell,
// next to what the editor itself wrote, for plain keys and for keys that
// wrapped a word (CarriedText is left set by the key that wrapped).
void BM_CellsChangedPerKey(benchmark::State& state) {
  const auto text = Prose();
  TextAreaState s;
  int64_t keys = 0, wraps = 0, changed = 0, maxChanged = 0, moved = 0;
  int64_t writtenPlain = 0, writtenWrap = 0;
  for (auto _ : state) {
    StartText(s, text);
    for (int k = 0; k < KeysPerText; ++k) {
      const ScreenBuffer before = Console.screen;
      const TextAreaOutcome out = TextArea(s, Notepad, PlainKey(static_cast<uint8_t>(Typing[k % Typing.size()])));
      const int diff = CellsDiffering(before, Console.screen);
      const bool wrapped = !s.CarriedText.empty();
      changed += diff;
      maxChanged = std::max<int64_t>(maxChanged, diff);
      moved += out.RowsScrolled;
      (wrapped ? writtenWrap : writtenPlain) += out.CellsWritten;
      wraps += wrapped ? 1 : 0;
      ++keys;
    }
  }
  auto per = [](int64_t a, int64_t b) { return benchmark::Counter(b ? static_cast<double>(a) / b : 0.0); };
  state.counters["wrapping_keys"] = per(wraps, keys);
  state.counters["written_plain_key"] = per(writtenPlain, keys - wraps);
  state.counters["written_wrap_key"] = per(writtenWrap, wraps);
  state.counters["changed_per_key"] = per(changed, keys);
  state.counters["changed_max"] = benchmark::Counter(static_cast<double>(maxChanged));
  state.counters["rows_moved_per_key"] = per(moved, keys);
}
BENCHMARK(BM_CellsChangedPerKey)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
