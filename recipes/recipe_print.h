// One recipe printed as a page of plain text through the printer channel.
#pragma once
#include <string>

#include "recipes/records.h"

// Prints the recipe for `multiplier` times its servings with `footerLabel` at
// the left of the footer. Nothing happens for an empty ("NONAME") title, and
// `abort` is then left as it came; otherwise it tells whether the cook aborted.
void PrintRecipe(bool& abort, const RecipeRecord& record, const RecipeIndexEntry& entry, int multiplier,
                 const std::string& footerLabel);

// The printed pieces, each with its line feed (the form feed for the footer).
std::string RecipeTitleLine(const std::string& title);
std::string IngredientPrintLine(const IngredientLine& line, int multiplier);
std::string RecipeFooter(const std::string& footerLabel, const std::string& servingSize, int multiplier);
