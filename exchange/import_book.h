// Storing converted recipes in the book: first empty slots, unique titles,
// the notes file for what did not fit, and the book's own file writes.
#pragma once
#include <string>
#include <vector>

#include "book/book_files.h"
#include "book/book_journal.h"
#include "exchange/convert_recipe.h"
#include "recipes/records.h"

// A title not yet in `index` nor in `taken`: the title itself, or it cut
// so that " 2", " 3" ... fits behind it (the first free one).
std::string UniqueTitle(const std::string& title, const RecipeIndexRecord& index,
                        const std::vector<std::string>& taken);

struct PlacedRecipe {
  int Slot = 0;                 // 0: not placed (book full)
  RecipeIndexEntry Entry;       // with the slot's own data disk and record number
  RecipeRecord Record;
  std::vector<std::string> Notes;  // empty: no notes file
  std::vector<std::string> Remarks;
};

struct BookPlan {
  RecipeIndexRecord Index;  // as read; Place() fills it in as it goes
  std::vector<std::string> TakenTitles;
};

// Chooses the first empty slot not yet used by this run and fits the
// recipe into it; Slot stays 0 when none is left.
PlacedRecipe PlaceRecipe(BookPlan& plan, const ConvertedRecipe& recipe);

// Puts one placed recipe's record and notes file into the run's save of the
// book; nothing is written until the save is committed with the index.
// Returns an empty text or the failure.
std::string AddPlacedRecipe(BookSave& save, const PlacedRecipe& placed);
