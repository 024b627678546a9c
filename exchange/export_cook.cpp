// Cooklang export.
#include "exchange/export_formats.h"
#include "exchange/export_text.h"

namespace {

// Braces always: a name of several words needs them, and the reference ends
// at the closing one. What follows a comma ("BUTTER, MELTED") is how the
// ingredient is prepared: the format's note in parentheses after the amount.
std::string Reference(const IngredientLine& line) {
  std::string amount = QuantityText(line);
  std::string unit = UnitWord(line.Unit);
  if (!unit.empty()) amount += "%" + unit;
  std::string name = Trimmed(line.Name), note;
  if (size_t comma = name.find(','); comma != std::string::npos) {
    note = Trimmed(name.substr(comma + 1));
    name = Trimmed(name.substr(0, comma));
  }
  std::string text = "@" + BookToUtf8(name) + "{" + amount + "}";
  return note.empty() ? text : text + "(" + BookToUtf8(note) + ")";
}

}  // namespace

std::string CooklangRecipe(const BookRecipe& r) {
  std::string text = ">> title: " + BookToUtf8(r.entry.Title) + "\n";
  text += ">> category: " + BookToUtf8(r.entry.Category) + "\n";
  text += ">> servings: " + BookToUtf8(r.entry.ServingSize) + "\n\n";
  bool any = false;
  for (const IngredientLine& line : r.record.Ingredients) {
    if (!HasIngredient(line)) continue;
    text += Reference(line) + "\n";
    any = true;
  }
  if (any) text += "\n";
  for (const std::string& step : InstructionParagraphs(r.record)) text += BookToUtf8(step) + "\n\n";
  return text;
}
