// The export formats: each turns recipes of the book into the text of one
// file. A format writes either one file per recipe or, where it can hold
// several, all of them in one file.
#pragma once
#include <string>
#include <vector>

#include "exchange/json_record.h"

// Meal-Master, one-column: MMMMM header and trailer, title, categories,
// yield, the ingredient lines, the instructions. Recipes follow one another.
std::string MealMasterRecipe(const BookRecipe& recipe);
std::string MealMasterFile(const std::vector<BookRecipe>& recipes);

// Cooklang: ">> key: value" metadata, the ingredients as one step of
// @NAME{quantity%unit} references, then one step per paragraph.
std::string CooklangRecipe(const BookRecipe& recipe);

// schema.org Recipe as JSON-LD: one object, or an array of them.
std::string JsonLdRecipe(const BookRecipe& recipe);
std::string JsonLdFile(const std::vector<BookRecipe>& recipes);

// Markdown: a page per recipe, a table of contents linking them (to files
// with the given stems, or to anchors in the same file).
std::string MarkdownRecipe(const BookRecipe& recipe);
std::string MarkdownContents(const std::vector<BookRecipe>& recipes, bool separateFiles);
std::string MarkdownFile(const std::vector<BookRecipe>& recipes);

// Our own form, every byte of the recipe (json_record.h).
std::string BookJsonRecipe(const BookRecipe& recipe);
std::string BookJsonFile(const std::vector<BookRecipe>& recipes);

struct ExportFormat {
  const char* name;       // as --format names it
  const char* extension;  // of the files written into a directory
  std::string (*one)(const BookRecipe&);
  std::string (*many)(const std::vector<BookRecipe>&);  // nullptr: one recipe a file only
};
// nullptr for an unknown name.
const ExportFormat* FindExportFormat(const std::string& name);
