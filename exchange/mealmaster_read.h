// Meal-Master text files: recipes between a header line ("MMMMM----- Recipe
// via Meal-Master ..." or "---------- Recipe via Meal-Master ...") and an end
// line ("MMMMM" or "-----"), with Title/Categories/Yield lines, ingredient
// lines in fixed columns (one or two columns a line), section lines
// ("MMMMM-----SAUCE-----") and the directions as free text.
//
// Ingredient columns, counted from 0 within a column: quantity 0-6, unit
// 8-9 (Meal-Master's two-letter codes), name from 11. A line with neither
// quantity nor unit whose name starts with "-" continues the name above it.
// In a two-column block the left column is read first, then the right.
// A file that is not UTF-8 is taken as code page 437, as DOS wrote it.
// A recipe without its end line is left out with a message: the file was
// cut short and the recipe may be incomplete.
#pragma once
#include <string>
#include <string_view>

#include "exchange/import_recipe.h"

bool HasMealMasterHeader(const std::string& text);

// One ingredient column; false when the text is not laid out as one.
// `continues` tells a continuation line ("-finely chopped").
bool ReadIngredientColumn(std::string_view column, ImportedIngredient& out, bool& continues);

ImportedFile ReadMealMaster(const std::string& text, const std::string& fileName);
