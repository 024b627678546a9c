// One imported recipe fitted into the book's fields, with an account of
// what had to be rounded, cut or moved to the notes file.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "exchange/import_recipe.h"
#include "recipes/records.h"

struct BookLimits {
  int TitleWidth, CategoryWidth, NameWidth, InstructionWidth;
  int IngredientLines, InstructionLines, MaxServings;
  int NotesLines;  // what the notepad holds
};
extern const BookLimits Limits;

// Fallbacks for fields a source leaves out.
extern const char* const DefaultCategory;  // "IMPORTED"
extern const char* const DefaultServings;  // "1"
extern const char* const DefaultTitle;     // "UNTITLED"

struct ConvertedRecipe {
  std::string Source;    // the file (or address) the recipe came from, for the notes file
  std::string Title;     // book text, at most 20
  std::string Category;  // book text, at most 20
  std::string ServingSize;
  std::vector<IngredientLine> Ingredients;  // every line, also those beyond 20
  std::vector<std::string> Instructions;    // every wrapped line, also beyond 10
  // What the cook is told: "title cut", "2 quantities rounded" ...
  std::vector<std::string> Remarks;
  bool Cut = false;  // something did not fit whole: the notes file keeps all
  // The recipe as imported, in notes text (code page 437, case kept).
  std::vector<std::string> NotesText;
  // A recipe of our own lossless form: stored as it is.
  std::optional<RecipeRecord> Exact;
};

// Fits one ingredient; `remarks` counts what happened to it.
struct IngredientRemarks {
  int Rounded = 0, KeptInName = 0, NamesCut = 0, ForeignUnits = 0, Ranges = 0, LeftOut = 0;
  std::vector<std::string> Shortened;  // "ONION (FINELY DICED (ABOUT 1 CUP)) to ONION (FINELY DICED)"
};
// A name (book text) over `width` cut so the food's name stays: bracketed
// notes go first, the innermost and last first, only as far as needed; then
// the part on the other side of a comma from the food (after it, unless a
// single word stands before the comma: "BONE-IN, ... HAM"); then leading
// descriptive words; a cut at a word boundary last.
std::string ShortenName(const std::string& name, size_t width);
// Lines of the same name and unit, merged where their exact sum is an amount
// the book can hold (1/3 + 1/4 is not); returns how many lines went.
int MergeSameIngredients(std::vector<IngredientLine>& lines);
IngredientLine ConvertIngredient(const ImportedIngredient& in, IngredientRemarks& remarks);
// Splits a free-text line ("1 1/2 cups flour, sifted") into quantity, unit
// and name, for sources that give ingredients as plain text.
ImportedIngredient SplitIngredientText(const std::string& text);
// The first number of a yield text, as a serving size; empty when none.
std::string ServingsFromYield(const std::string& yield, bool& capped);
// Steps wrapped to the instruction width, each step on a new line.
std::vector<std::string> WrapSteps(const std::vector<std::string>& steps, int width);

// `category` from the command line wins over the recipe's own when not empty.
ConvertedRecipe ConvertRecipe(const ImportedRecipe& in, const std::string& category);
