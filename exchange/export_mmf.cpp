// Meal-Master export.
#include "exchange/export_formats.h"
#include "exchange/export_text.h"

namespace {

struct MmUnit {
  int unit;
  const char* code;
};
// The two-letter unit codes of the format for the units that have one; every
// other unit's name goes in front of the ingredient, where a cook reads it.
constexpr MmUnit MealMasterUnits[] = {
    {10, "bn"}, {13, "cn"}, {14, "ct"}, {17, "c"},  {18, "ds"}, {20, "dr"}, {23, "ga"},
    {29, "lg"}, {33, "md"}, {34, "oz"}, {35, "pk"}, {37, "pn"}, {38, "pt"}, {39, "lb"},
    {40, "qt"}, {44, "sl"}, {45, "sm"}, {50, "tb"}, {52, "ts"},
};

const char* MealMasterCode(int unit) {
  for (const MmUnit& u : MealMasterUnits)
    if (u.unit == unit) return u.code;
  return nullptr;
}

// Quantity right-aligned in columns 1-7, unit code in 9-10, text from 12.
std::string IngredientRow(const IngredientLine& line) {
  std::string quantity = QuantityText(line);
  if (quantity.size() < 7) quantity.insert(0, 7 - quantity.size(), ' ');
  const char* code = MealMasterCode(line.Unit);
  std::string unit = code ? code : "";
  unit.resize(2, ' ');
  std::string text = line.Name;
  if (!code && line.Unit != NoUnit) text = UnitWord(line.Unit) + " " + text;
  return quantity + " " + unit + " " + BookToUtf8(text) + "\n";
}

}  // namespace

std::string MealMasterRecipe(const BookRecipe& r) {
  std::string text = "MMMMM----- Meal-Master format, written by Calvorna Kitchen\n\n";
  text += "      Title: " + BookToUtf8(r.entry.Title) + "\n";
  text += " Categories: " + BookToUtf8(r.entry.Category) + "\n";
  text += "      Yield: " + BookToUtf8(r.entry.ServingSize) + " servings\n\n";
  for (const IngredientLine& line : r.record.Ingredients)
    if (HasIngredient(line)) text += IngredientRow(line);
  text += "\n";
  const int used = UsedInstructionLines(r.record);
  for (int k = 0; k < used; ++k) text += "  " + BookToUtf8(Trimmed(r.record.Instructions[k])) + "\n";
  if (used > 0) text += "\n";
  return text + "MMMMM\n";
}

std::string MealMasterFile(const std::vector<BookRecipe>& recipes) {
  std::string text;
  for (size_t i = 0; i < recipes.size(); ++i) text += (i ? "\n" : "") + MealMasterRecipe(recipes[i]);
  return text;
}
