// Markdown export: a page per recipe and a table of contents.
#include "exchange/convert_text.h"
#include "exchange/export_formats.h"
#include "exchange/export_text.h"
#include "exchange/recipe_notes.h"

namespace {

// Book text with the characters Markdown would read as markup escaped.
std::string Md(const std::string& bookText) {
  std::string out;
  for (char c : BookToUtf8(bookText)) {
    // Scanning single bytes after the conversion works because the bytes of a multi-byte UTF-8
    // character are all above ASCII and match none of these. "A|B" becomes "A\|B", which keeps a
    // table row from gaining a cell.
    if (std::string("\\`*_[]<>#|~").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string Stem(const BookRecipe& r) { return RecipeFileStem(r.slot, r.entry.Title); }

std::string IngredientItem(const IngredientLine& line) {
  const IngredientParts parts = PartsOf(line);
  std::string text;
  // Each part brings its own trailing blank, so a line without amount and unit reads "- SALT".
  for (const std::string& part : {parts.Quantity, parts.Unit})
    if (!part.empty()) text += part + " ";
  return "- " + text + Md(parts.Name) + "\n";
}

}  // namespace

std::string MarkdownRecipe(const BookRecipe& r) {
  std::string text = "# " + Md(r.entry.Title) + "\n\n";
  text += "- Category: " + Md(r.entry.Category) + "\n";
  text += "- Serves: " + Md(r.entry.ServingSize) + "\n";
  text += "- Slot: " + std::to_string(r.slot) + "\n\n## Ingredients\n\n";
  for (const IngredientLine& line : WholeIngredients(r)) text += IngredientItem(line);
  text += "\n## Instructions\n\n";
  const std::vector<std::string> paragraphs = WholeSteps(r);
  // The blank line goes between paragraphs only; without it Markdown would run them together.
  for (size_t k = 0; k < paragraphs.size(); ++k) text += (k ? "\n" : "") + Md(paragraphs[k]) + "\n";
  return text;
}

std::string MarkdownContents(const std::vector<BookRecipe>& recipes, bool separateFiles) {
  std::string text = "# Recipes\n\n| Slot | Title | Category | Serves |\n|---:|---|---|---:|\n";
  for (const BookRecipe& r : recipes) {
    // The "#" form must match the id MarkdownFile writes, so both use Stem.
    std::string target = separateFiles ? Stem(r) + ".md" : "#" + Stem(r);
    text += "| " + std::to_string(r.slot) + " | [" + Md(r.entry.Title) + "](" + target + ") | " +
            Md(r.entry.Category) + " | " + Md(r.entry.ServingSize) + " |\n";
  }
  return text;
}

std::string MarkdownFile(const std::vector<BookRecipe>& recipes) {
  std::string text = MarkdownContents(recipes, false);
  // The blank line after the anchor ends the HTML, so the recipe's "# " line is read as a heading.
  for (const BookRecipe& r : recipes) text += "\n<a id=\"" + Stem(r) + "\"></a>\n\n" + MarkdownRecipe(r);
  return text;
}
