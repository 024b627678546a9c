// Cooklang export.
#include "exchange/export_formats.h"
#include "exchange/export_text.h"

namespace {

// Braces always: a name of several words needs them, and the reference ends
// at the closing one.
std::string Reference(const IngredientLine& line) {
  std::string amount = QuantityText(line);
  std::string unit = UnitWord(line.Unit);
  if (!unit.empty()) amount += "%" + unit;
  return "@" + BookToUtf8(Trimmed(line.Name)) + "{" + amount + "}";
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
