// The small pieces every export format shares: quantities, unit words, names
// for files, ingredient lines and steps as the world writes them. Book text
// becomes UTF-8 through BookToUtf8 (convert_text.h).
#pragma once
#include <string>
#include <vector>

#include "recipes/records.h"

// An ingredient's quantity as a cook writes it: "2", "1/2", "1 1/2", "3/16";
// empty when there is none. The fraction keeps the recipe's denominator.
std::string QuantityText(const IngredientLine& line);

// The unit as a word: "tsp", "tbsp", "cup", "oz", "lb" ... and the book's own
// name, in lower case, for units with no common short form; empty for no unit.
std::string UnitWord(int unit);

// A file name part from a title: lower-case letters and digits, blanks and
// other runs become one "-"; "recipe" when nothing is left.
std::string Slug(const std::string& title);
// "07-chicken-noodle-soup" for slot 7.
std::string RecipeFileStem(int slot, const std::string& title);

// An ingredient line as the world writes it: quantity, unit word, name. A
// unit the book has no entry for, kept in front of the name with the no-unit
// entry ("250", " - ", "G FLOUR"), is the unit again: "250", "g", "FLOUR".
struct IngredientParts {
  std::string Quantity;  // QuantityText
  std::string Unit;      // UnitWord, or the foreign unit in lower case
  std::string Name;      // book text, trimmed
  bool ForeignUnit = false;
};
IngredientParts PartsOf(const IngredientLine& line);

// The number of instruction lines up to the last one that is not blank.
int UsedInstructionLines(const RecipeRecord& record);
// The instructions as paragraphs: the book wraps its text into lines, so
// lines that follow one another are one paragraph; an empty line ends it,
// and so does a line break that is no word wrap (the next line's first word
// would have fitted on the line before, and that line ends a sentence): there
// a new step started.
std::vector<std::string> InstructionParagraphs(const RecipeRecord& record);
// True when the line holds an ingredient (a name).
inline bool HasIngredient(const IngredientLine& line) { return !line.Name.empty(); }
