/*
 * Selects recipes from the loaded index and prints one line for each, in slot order. RunList
 * checks the arguments, SelectSlots returns matching slot numbers, and ListLine formats each as
 * aligned columns or tab-separated fields. Slot numbers count from 1 while the index array counts
 * from 0, so both functions that read it subtract one.
 */
#include "exchange/cmd_list.h"

#include <ostream>

#include "exchange/convert_text.h"
#include "exchange/export_text.h"
#include "platform/printable.h"
#include "recipes/recipe_store.h"

// An empty filter accepts everything. The category must match whole, the title only needs to
// contain the fragment, and both comparisons are case-sensitive.
std::vector<int> SelectSlots(const std::string& category, const std::string& titleFragment) {
  // Typed as UTF-8 on a command line, compared as the book's entry fields hold it.
  const std::string wantCategory = ToBookText(category).Text;
  const std::string wantTitle = ToBookText(titleFragment).Text;
  std::vector<int> slots;
  for (int n = 1; n <= RecipeSlots; ++n) {
    const RecipeIndexEntry& e = RecipeStore.Index.Slots[n - 1];
    if (e.Title == "NONAME") continue;
    if (!wantCategory.empty() && e.Category != wantCategory) continue;
    if (!wantTitle.empty() && e.Title.find(wantTitle) == std::string::npos) continue;
    slots.push_back(n);
  }
  return slots;
}

namespace {

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string ListLine(int slot, const RecipeIndexEntry& e, bool tsv) {
  if (tsv)
    return std::to_string(slot) + "\t" + Printable(BookToUtf8(e.Category)) + "\t" + Printable(BookToUtf8(e.Title)) +
           "\t" + Printable(BookToUtf8(e.ServingSize)) + "\n";
  // Slot 7 becomes " 7", in line with two-digit numbers.
  std::string number = std::to_string(slot);
  if (number.size() < 2) number = " " + number;
  // Padding is done on the book's bytes, before conversion: a character may take several bytes in
  // UTF-8, and counting those would shift the columns.
  return Printable(number + "  " + BookToUtf8(Padded(e.Category, 20)) + "  " + BookToUtf8(Padded(e.Title, 20)) + "  " +
                   BookToUtf8(e.ServingSize)) +
         "\n";
}

}  // namespace

int RunList(const std::vector<std::string>& args, CommandIo& io) {
  ParsedArgs parsed = ParseArgs(args, {{"--category", true}, {"--tsv", false}});
  if (parsed.error.empty() && !parsed.operands.empty()) parsed.error = "unexpected argument " + parsed.operands[0];
  if (!parsed.error.empty()) return UsageError(io, "list", parsed.error);
  const bool tsv = parsed.Has("--tsv");
  for (int slot : SelectSlots(parsed.Value("--category"), ""))
    io.out << ListLine(slot, RecipeStore.Index.Slots[slot - 1], tsv);
  return exitcode::Done;
}
