// Our own JSON form of recipes: every field of the index entry and of the
// record, as the book's decoders read them, so that a book written from it
// holds the same bytes. Text is the glyphs of the book's code page in UTF-8
// (byte 0 as U+0000), every ingredient line and instruction line is kept,
// cleared ones included, and the unit is its number.
//
//   {"calvorna-recipes": 1,
//    "recipes": [{"slot": 7, "category": "SOUPS", "title": "...",
//                 "servingSize": "6", "dataDisk": 1, "recordNumber": 7,
//                 "ingredients": [{"quantity": "2", "numerator": "1",
//                                  "denominator": "2", "unit": 50,
//                                  "name": "BUTTER"}, ... 20 lines],
//                 "instructions": ["...", ... 10 lines]}]}
//
// slot, dataDisk and recordNumber say where the recipe came from; a book that
// takes the recipe in gives it its own place.
#pragma once
#include <string>
#include <vector>

#include "exchange/import_recipe.h"
#include "recipes/records.h"

struct BookRecipe {
  int slot = 0;
  RecipeIndexEntry entry;
  RecipeRecord record;
  int line = 0;  // where the recipe starts in the file it was read from
  // The notes file's lines after its heading (recipe_notes.h), when it names
  // this recipe; our JSON carries them as "notes".
  std::vector<std::string> notes = {};
};

// The document for these recipes, indented, ending in a line end.
std::string WriteBookJson(const std::vector<BookRecipe>& recipes);

// True when the text is a document of this form (its marker key is there);
// cheap enough to decide which reader a file goes to.
bool LooksLikeBookJson(const std::string& text);

struct BookJsonResult {
  std::vector<BookRecipe> recipes;
  // Problems, each "FILE:LINE: what"; a recipe with a problem is left out.
  std::vector<std::string> errors;
  bool readable = false;  // false: not a document of this form at all
};
BookJsonResult ReadBookJson(const std::string& text, const std::string& fileName);

// The same, as the importer takes every reader's result (import_formats.h):
// each recipe with its title, category and serving size in UTF-8 like every
// reader's text, and its exact entry and record, to be stored byte for byte.
ImportedFile ReadBookJsonFile(const std::string& text, const std::string& fileName);
