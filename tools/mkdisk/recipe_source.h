// Recipe sources: one plain-text file per recipe of the starter book, checked
// field by field against what the recipe records can hold.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "recipes/records.h"
#include "tools/mkdisk/source_text.h"

struct RecipeSource {
  int Slot = 0;  // 1 to 99
  std::string Title, Category, ServingSize;
  RecipeRecord Record;  // unused lines cleared
};

// Unit number 1 to 55 for a source token: the abbreviation or the name
// without its padding blanks, any case ("TSP", "lb", "POUND", "-", "N/A").
// 0 when the token names no unit.
int FindUnit(std::string_view token);

// The line every unused ingredient slot holds.
IngredientLine ClearedIngredientLine();

// One ingredient line of a source: "QTY [P/Q] UNIT NAME" or "P/Q UNIT NAME".
// False with the reason when it does not fit the record.
bool ParseIngredient(std::string_view text, IngredientLine& line, std::string& why);

bool ParseRecipeSource(const std::string& file, const std::vector<std::string>& lines, RecipeSource& recipe,
                       SourceError& error);
