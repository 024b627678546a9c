// schema.org Recipe as JSON-LD.
#include <nlohmann/json.hpp>

#include "exchange/convert_text.h"
#include "exchange/export_formats.h"
#include "exchange/export_text.h"
#include "exchange/recipe_notes.h"

using Json = nlohmann::ordered_json;

namespace {

// Joins the parts that are not empty with single blanks: "2", "cups", "FLOUR" gives "2 cups
// FLOUR", and without a unit "2 FLOUR".
std::string IngredientText(const IngredientLine& line) {
  const IngredientParts parts = PartsOf(line);
  std::string text;
  for (const std::string& part : {parts.Quantity, parts.Unit, BookToUtf8(parts.Name)})
    if (!part.empty()) text += (text.empty() ? "" : " ") + part;
  return text;
}

// Keys appear in the order they are set here, because ordered_json keeps insertion order.
Json RecipeObject(const BookRecipe& r) {
  Json j;
  j["@context"] = "https://schema.org";
  j["@type"] = "Recipe";
  j["name"] = BookToUtf8(r.entry.Title);
  j["recipeCategory"] = BookToUtf8(r.entry.Category);
  std::string yield = Trim(r.entry.ServingSize, BookBlank);
  if (!yield.empty()) j["recipeYield"] = BookToUtf8(yield);
  // Set before the loop so that a recipe without ingredients still has the key, with an empty
  // array.
  j["recipeIngredient"] = Json::array();
  for (const IngredientLine& line : WholeIngredients(r)) j["recipeIngredient"].push_back(IngredientText(line));
  j["recipeInstructions"] = Json::array();
  for (const std::string& step : WholeSteps(r))
    j["recipeInstructions"].push_back({{"@type", "HowToStep"}, {"text", BookToUtf8(step)}});
  return j;
}

}  // namespace

// By default dump throws on invalid UTF-8, which is why book text passes through BookToUtf8 first.
std::string JsonLdRecipe(const BookRecipe& r) { return RecipeObject(r).dump(2) + "\n"; }

std::string JsonLdFile(const std::vector<BookRecipe>& recipes) {
  Json all = Json::array();
  for (const BookRecipe& r : recipes) all.push_back(RecipeObject(r));
  return all.dump(2) + "\n";
}
