// A recipe as a reader found it, before it is fitted into the book's small
// fields. Text is UTF-8 and kept whole; the conversion (convert_recipe.h)
// decides what fits, what is rounded and what goes to the notes file.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "recipes/records.h"

struct ImportedIngredient {
  std::string Quantity;  // as written: "1 1/2", "0,75", "½", "2-3"; empty for none
  std::string Unit;      // as written: "c", "tbsp", "g"; empty for none
  std::string Name;      // the rest of the line
  bool Heading = false;  // a section heading inside the list ("SAUCE")
};

struct ImportedRecipe {
  std::string Title;
  std::string Category;  // the first category the source names; may be empty
  std::string Yield;     // as written: "4 servings", "6", "Makes 12"
  std::vector<ImportedIngredient> Ingredients;
  std::vector<std::string> Steps;  // one paragraph or step each
  std::string SourceFile;          // for messages
  int SourceLine = 0;              // line where the recipe starts (1-based, 0 unknown)
  std::vector<std::string> Remarks;  // what the reader did that the cook hears of ("JSON-LD repaired: ...")
  // A reader of our own lossless form fills these; the conversion then takes
  // the entry's title, category and serving size and the record byte for byte.
  std::optional<RecipeIndexEntry> ExactEntry;
  std::optional<RecipeRecord> ExactRecord;
  std::vector<std::string> ExactNotes;  // its notes file's lines after the heading
};

// What a reader gives back for one input.
struct ImportedFile {
  std::vector<ImportedRecipe> Recipes;
  std::vector<std::string> Problems;  // "FILE:LINE: text"; reading went on
  std::string Error;                  // not empty: the file could not be read at all
};

struct CommandIo;
struct OptionRule;
// `calvorna import [--category NAME] [--dry-run] FILE...`; the book has been
// found and its paths set up by the caller. Returns the exit status.
int RunImport(const std::vector<std::string>& args, CommandIo& io);
// Its options, for the command table as for the command.
extern const std::vector<OptionRule> ImportOptions;
