// What every import reader's result must satisfy, whatever it was given: a
// file that could not be read yields no recipe, every problem names the file,
// and every recipe it found fits the book's records once converted, so that
// storing it never cuts a field the conversion meant to keep.
#pragma once
#include <cstring>
#include <string>

#include "exchange/convert_recipe.h"
#include "exchange/import_recipe.h"
#include "fuzz_input.h"
#include "recipes/records.h"

// Only bytes a record may show: no control codes, no house, no 255.
inline bool PrintableBookText(const std::string& text) {
  for (char ch : text) {
    const unsigned char b = static_cast<unsigned char>(ch);
    if (b < 32 || b == 127 || b == 255) return false;
  }
  return true;
}

inline void CheckConvertedFits(const ConvertedRecipe& c) {
  FUZZ_CHECK(!c.Title.empty() && c.Title.size() <= 20 && PrintableBookText(c.Title));  // UNTITLED when unnamed
  FUZZ_CHECK(!c.Category.empty() && c.Category.size() <= 20 && PrintableBookText(c.Category));
  FUZZ_CHECK(!c.ServingSize.empty() && c.ServingSize.size() <= 2);
  for (const IngredientLine& line : c.Ingredients) {
    FUZZ_CHECK(line.Quantity.size() <= 3 && line.Name.size() <= 26 && PrintableBookText(line.Name));
    FUZZ_CHECK(line.Unit >= 1 && line.Unit <= NoUnit);
    FUZZ_CHECK(line.Numerator >= '0' && line.Numerator <= '9');
    FUZZ_CHECK((line.Denominator >= '1' && line.Denominator <= '9') || line.Denominator == 'X');
    // The line survives the record's bytes unchanged.
    uint8_t bytes[IngredientLineSize];
    EncodeIngredientLine(line, bytes);
    const IngredientLine back = DecodeIngredientLine(bytes);
    FUZZ_CHECK(back.Quantity == line.Quantity && back.Name == line.Name && back.Unit == line.Unit &&
               back.Numerator == line.Numerator && back.Denominator == line.Denominator);
  }
  for (const std::string& step : c.Instructions) FUZZ_CHECK(step.size() <= 77 && PrintableBookText(step));
}

inline void CheckImported(const ImportedFile& file, const std::string& fileName) {
  if (!file.Error.empty()) FUZZ_CHECK(file.Recipes.empty());
  for (const std::string& problem : file.Problems) FUZZ_CHECK(problem.rfind(fileName + ":", 0) == 0);
  for (const ImportedRecipe& recipe : file.Recipes) {
    FUZZ_CHECK(recipe.SourceLine >= 0);
    CheckConvertedFits(ConvertRecipe(recipe, ""));
  }
}
