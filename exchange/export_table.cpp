// The formats --format names.
#include "exchange/export_formats.h"

// A single recipe goes through the same writer as a whole book, as a list of one.
std::string BookJsonRecipe(const BookRecipe& recipe) { return WriteBookJson({recipe}); }
std::string BookJsonFile(const std::vector<BookRecipe>& recipes) { return WriteBookJson(recipes); }

namespace {

// The last column is null where a format has no form for several recipes, so a caller tests it
// before calling.
constexpr ExportFormat Formats[] = {
    {"mmf", "mmf", MealMasterRecipe, MealMasterFile},
    {"cook", "cook", CooklangRecipe, nullptr},  // a Cooklang file is one recipe
    {"jsonld", "jsonld", JsonLdRecipe, JsonLdFile},
    {"json", "json", BookJsonRecipe, BookJsonFile},
    {"md", "md", MarkdownRecipe, MarkdownFile},
};

}  // namespace

const ExportFormat* FindExportFormat(const std::string& name) {
  // The match is exact, so "MD" finds nothing and gives null.
  for (const ExportFormat& f : Formats)
    if (name == f.name) return &f;
  return nullptr;
}
