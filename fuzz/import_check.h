// What every imported recipe must satisfy once converted, whatever the
// reader was given: fields within their widths, only printable bytes, units
// and fractions the record can hold.
#pragma once
#include <string>

#include "exchange/convert_recipe.h"
#include "exchange/import_recipe.h"
#include "fuzz_input.h"

inline bool PrintableBookText(const std::string& text) {
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127 || b == 255) return false;
  }
  return true;
}

inline void CheckConverted(const ImportedFile& file) {
  for (const ImportedRecipe& recipe : file.Recipes) {
    ConvertedRecipe c = ConvertRecipe(recipe, "");
    FUZZ_CHECK(!c.Title.empty() && c.Title.size() <= 20 && PrintableBookText(c.Title));
    FUZZ_CHECK(!c.Category.empty() && c.Category.size() <= 20 && PrintableBookText(c.Category));
    FUZZ_CHECK(!c.ServingSize.empty() && c.ServingSize.size() <= 2);
    for (const IngredientLine& line : c.Ingredients) {
      FUZZ_CHECK(!line.Name.empty() && line.Name.size() <= 26 && PrintableBookText(line.Name));
      FUZZ_CHECK(!line.Quantity.empty() && line.Quantity.size() <= 3);
      FUZZ_CHECK(line.Numerator >= '0' && line.Numerator <= '9');
      FUZZ_CHECK((line.Denominator >= '1' && line.Denominator <= '9') || line.Denominator == 'X');
      FUZZ_CHECK(line.Unit >= 1 && line.Unit <= 55);
    }
    for (const std::string& text : c.Instructions) FUZZ_CHECK(text.size() <= 77 && PrintableBookText(text));
  }
}
