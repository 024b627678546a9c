// Finding a recipe: the search dialog, searches by category and ingredient
// fragments, the result list and the no-entries message.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "recipes/recipe_lists.h"
#include "recipes/records.h"

struct SearchCriteria {
  bool UseCategory = false;
  std::string Category;
  bool Titles = false;         // list all titles instead of searching
  std::string Fragments[3];    // upper case; 2 and 3 may be empty
};

// What the last ingredient search read from the data file, so the cost of a
// search can be checked and measured.
struct SearchReadStats {
  int RecordsRead = 0;
  long long BytesRead = 0;
};
extern SearchReadStats SearchReads;
void ResetSearchReads();

// The whole search: criteria, search, result list. Returns a slot 1..99,
// NothingFound or NothingChosen. `saved` is the caller's saved flag; the list
// colours come from the scheme, `listColor` is accepted for the callers.
int FindRecipe(bool saved, uint8_t listColor);

void EnterSearchCriteria(SearchCriteria& criteria);
void EnterIngredientStrings(std::string (&fragments)[3], std::string_view boxTitle);

// Slots, in slot order, whose ingredient names hold f1 and (when not empty) f2
// and f3, each in some name; only slots of `category` when it is not empty.
SlotList SearchByIngredients(const std::string& f1, const std::string& f2, const std::string& f3,
                             const std::string& category);
// The match of one record: f1 and (when not empty) f2 and f3 each in some
// ingredient name.
bool MatchesIngredients(const RecipeRecord& record, const std::string& f1, const std::string& f2,
                        const std::string& f3);
SlotList SearchByCategory(const std::string& category);

// Sorts the found slots by title and lets the cook choose one: the slot,
// NothingChosen for Esc, NothingFound (nothing shown) for an empty list.
int ShowFoundRecipes(SlotList found);
void ShowNoEntriesFound();
