// Meal-Master export.
#include "exchange/convert_text.h"
#include "exchange/export_formats.h"
#include "exchange/export_text.h"
#include "exchange/recipe_notes.h"

#include <algorithm>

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

// The format's codes for units the book keeps in front of the name.
struct MmForeign {
  const char* unit;  // as PartsOf gives it
  const char* code;
};
constexpr MmForeign MealMasterForeign[] = {
    {"g", "g"},   {"kg", "kg"}, {"mg", "mg"}, {"cg", "cg"}, {"dg", "dg"}, {"ml", "ml"},
    {"cl", "cl"}, {"dl", "dl"}, {"l", "l"},   {"cc", "cb"}, {"fl oz", "fl"},
};

const char* MealMasterCode(const IngredientLine& line, const IngredientParts& parts) {
  if (parts.ForeignUnit) {
    for (const MmForeign& f : MealMasterForeign)
      if (parts.Unit == f.unit) return f.code;
    return nullptr;
  }
  for (const MmUnit& u : MealMasterUnits)
    if (u.unit == line.Unit) return u.code;
  return nullptr;
}

// Quantity right-aligned in columns 1-7, unit code in 9-10, text from 12.
std::string IngredientRow(const IngredientLine& line) {
  const IngredientParts parts = PartsOf(line);
  std::string quantity = parts.Quantity;
  if (quantity.size() < 7) quantity.insert(0, 7 - quantity.size(), ' ');
  const char* code = MealMasterCode(line, parts);
  std::string unit = code ? code : "";
  unit.resize(2, ' ');
  std::string text = code || parts.Unit.empty() ? parts.Name : parts.Unit + " " + parts.Name;
  if (parts.ForeignUnit && !code) text = Trim(line.Name, BookBlank);
  return quantity + " " + unit + " " + BookToUtf8(text) + "\n";
}

// A step as lines of the format's width, indented; a blank line after it.
std::string Paragraph(const std::string& step) {
  std::string text, line;
  std::string rest = step;
  constexpr size_t Width = 77;
  while (!rest.empty()) {
    size_t cut = rest.size() <= Width ? rest.size() : rest.rfind(' ', Width);
    if (cut == std::string::npos || cut == 0) cut = std::min(rest.size(), Width);
    text += "  " + BookToUtf8(Trim(rest.substr(0, cut), BookBlank)) + "\n";
    rest = Trim(rest.substr(cut), BookBlank);
  }
  return text + "\n";
}

}  // namespace

std::string MealMasterRecipe(const BookRecipe& r) {
  std::string text = "MMMMM----- Meal-Master format, written by Calvorna Kitchen\n\n";
  text += "      Title: " + BookToUtf8(r.entry.Title) + "\n";
  text += " Categories: " + BookToUtf8(r.entry.Category) + "\n";
  text += "      Yield: " + BookToUtf8(r.entry.ServingSize) + " servings\n\n";
  for (const IngredientLine& line : WholeIngredients(r)) text += IngredientRow(line);
  text += "\n";
  for (const std::string& step : WholeSteps(r)) text += Paragraph(step);
  return text + "MMMMM\n";
}

std::string MealMasterFile(const std::vector<BookRecipe>& recipes) {
  std::string text;
  for (size_t i = 0; i < recipes.size(); ++i) text += (i ? "\n" : "") + MealMasterRecipe(recipes[i]);
  return text;
}
