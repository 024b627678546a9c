/*
 * Reads Meal-Master text line by line into ImportedRecipe values. ReadMealMaster brings the text
 * to UTF-8 and feeds the lines in order to Reader, which moves from header fields to ingredients
 * to method. A header line opens a recipe and an end line stores it; one without an end line is
 * reported and left out. Ingredient lines are cut at fixed places by ReadIngredientColumn, as one
 * column or two, and wait in left and right until a blank line, a heading, the method or the end
 * of the recipe flushes them.
 */
#include "exchange/mealmaster_read.h"

#include <cctype>
#include <vector>

#include "exchange/convert_text.h"
#include "exchange/convert_units.h"
#include "platform/dos.h"

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  // The casts are needed because tolower is undefined for negative char values, which UTF-8 bytes
  // can be.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

bool ContainsNoCase(std::string_view s, std::string_view word) {
  // Written as a sum because s.size() - word.size() would wrap around when the word is the longer
  // one.
  for (size_t i = 0; i + word.size() <= s.size(); ++i)
    if (StartsWithNoCase(s.substr(i), word)) return true;
  return false;
}

bool IsHeader(std::string_view line) {
  return (line.substr(0, 5) == "MMMMM" || line.substr(0, 5) == "-----") && ContainsNoCase(line, "meal-master");
}

bool IsEnd(std::string_view line) {
  // The whole trimmed line must be the mark, so a heading that merely begins with it does not end
  // the recipe.
  const std::string t = Trim(line);
  return t == "MMMMM" || t == "-----";
}

// "MMMMM-----SAUCE-----" or "-----SAUCE-----": the text between the dashes.
bool IsSection(std::string_view line, std::string& name) {
  if (!(line.substr(0, 5) == "MMMMM" || line.substr(0, 5) == "-----")) return false;
  std::string_view rest = line.substr(5);
  size_t a = rest.find_first_not_of("-M");
  if (line.substr(0, 5) == "-----") a = rest.find_first_not_of('-');
  if (a == std::string_view::npos) return false;
  // Cuts the closing dashes: "SAUCE-----" leaves "SAUCE".
  size_t b = rest.find_last_not_of('-');
  name = Trim(rest.substr(a, b - a + 1));
  return !name.empty();
}

bool IsDirectionsHeading(const std::string& name) {
  // Matched anywhere in the heading and without case, so "Cooking Method" counts as well.
  static const char* const words[] = {"DIRECTIONS", "INSTRUCTIONS", "METHOD", "PREPARATION", "PROCEDURE"};
  for (const char* w : words)
    if (ContainsNoCase(name, w)) return true;
  return false;
}

bool QuantityField(std::string_view field) {
  // Checks just the characters, not that they form a number: "1 1/2" and "2-3" pass. A blank field
  // passes too, which lets through ingredients without an amount.
  for (char c : field)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == ' ' || c == '/' || c == '.' || c == '-' || c == ','))
      return false;
  return true;
}

// A field value "Title: ..." (key matched without case); empty when not one.
bool HeaderField(std::string_view line, const char* key, std::string& value) {
  const std::string t = Trim(line);
  std::string k = std::string(key) + ":";
  // When the key does not match, value is left as it was; callers go by the result.
  if (!StartsWithNoCase(t, k)) return false;
  value = Trim(std::string_view(t).substr(k.size()));
  return true;
}

std::string FirstCategory(const std::string& list) {
  size_t comma = list.find(',');
  return Trim(std::string_view(list).substr(0, comma));
}

// Holds the state between lines. It keeps a reference to the file name, which must outlive it.
struct Reader {
  explicit Reader(const std::string& name) : fileName(name) {}
  const std::string& fileName;
  ImportedFile out;
  bool inRecipe = false;
  bool inSteps = false;
  bool headerDone = false;
  bool afterIngredient = false;  // the line before was an ingredient line
  ImportedRecipe recipe;
  std::string paragraph;
  // The two-column block being read: left and right columns.
  std::vector<ImportedIngredient> left, right;

  void Problem(int line, const std::string& text) {
    out.Problems.push_back(fileName + ":" + std::to_string(line) + ": " + text);
  }

  // Two columns are read down, not across: rows "flour | eggs" and "sugar | milk" are stored as
  // flour, sugar, eggs, milk.
  void FlushBlock() {
    for (auto& i : left) recipe.Ingredients.push_back(std::move(i));
    for (auto& i : right) recipe.Ingredients.push_back(std::move(i));
    left.clear();
    right.clear();
  }

  void FlushParagraph() {
    if (!paragraph.empty()) recipe.Steps.push_back(paragraph);
    paragraph.clear();
  }

  void Begin(int line) {
    recipe = ImportedRecipe{};
    recipe.SourceFile = fileName;
    recipe.SourceLine = line;
    inRecipe = true;
    inSteps = headerDone = afterIngredient = false;
  }

  void Finish() {
    // The last block and paragraph may have no blank line or heading after them, so they are
    // stored here before the recipe is moved out.
    FlushBlock();
    FlushParagraph();
    out.Recipes.push_back(std::move(recipe));
    inRecipe = false;
  }

  void Abandon(int endLine) {
    // Reported at the recipe's own header line; an endLine of 0 stands for the end of the file.
    Problem(recipe.SourceLine, "recipe \"" + recipe.Title + "\" has no end line (MMMMM or -----) before " +
                                   (endLine > 0 ? "line " + std::to_string(endLine) : "the end of the file") +
                                   "; left out");
    inRecipe = false;
  }

  // Adds one column's ingredient to a column of the block.
  static void Add(std::vector<ImportedIngredient>& column, ImportedIngredient item, bool continues) {
    // A continuation lengthens the name of the column's last item. With nothing before it, it
    // becomes an item itself.
    if (continues && !column.empty()) {
      column.back().Name += " " + item.Name;
      return;
    }
    column.push_back(std::move(item));
  }

  // A line edited by hand, its columns a place or two off: read as if they
  // were where they belong.
  static bool ReadShifted(const std::string& line, ImportedIngredient& out, bool& continues) {
    for (size_t k = 1; k <= 2; ++k) {
      // Tries one place off before two, first taking blanks away and then adding them. The compare
      // makes sure that what is removed is blank. Continuations are not accepted from a shifted
      // line.
      if (line.compare(0, k, std::string(k, ' ')) == 0 && ReadIngredientColumn(line.substr(k), out, continues) &&
          !continues)
        return true;
      if (ReadIngredientColumn(std::string(k, ' ') + line, out, continues) && !continues) return true;
    }
    return false;
  }

  bool IngredientLine(const std::string& line, std::vector<ImportedIngredient>& lastColumn) {
    // Two columns: the right one starts where a column layout fits. A right
    // column with a quantity or unit pins its start (tried from the right);
    // one with neither is found from the left.
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t k = 0; k <= 10; ++k) {
        // The first pass tries starts 46 down to 36, the second 36 up to 46.
        size_t p = pass == 0 ? 46 - k : 36 + k;
        // The right column needs at least 12 characters, a blank before it and a name that starts
        // exactly at its place 11. For p = 41 that means a blank at 40 and the name at 52. The
        // length test comes first and keeps the indexes inside the line.
        if (p + 12 > line.size() || line[p - 1] != ' ' || line[p + 11] == ' ') continue;
        ImportedIngredient a, b;
        bool ca = false, cb = false;
        if (!ReadIngredientColumn(std::string_view(line).substr(p), b, cb)) continue;
        if (pass == 0 && b.Quantity.empty() && b.Unit.empty()) continue;
        if (!ReadIngredientColumn(std::string_view(line).substr(0, p), a, ca)) continue;
        // Nothing is added until both halves have been read, so a failed start leaves the columns
        // unchanged.
        Add(left, std::move(a), ca);
        Add(right, std::move(b), cb);
        return true;
      }
    }
    ImportedIngredient one;
    bool continues = false;
    if (!ReadIngredientColumn(line, one, continues) && !ReadShifted(line, one, continues)) return false;
    // A right-hand continuation stands alone on its line, far to the right.
    bool rightSide = continues && !right.empty() && line.find_first_not_of(' ') >= 36;
    Add(rightSide ? right : lastColumn, std::move(one), continues);
    return true;
  }

  void Line(const std::string& raw, int number) {
    std::string line = raw;
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    // Tested before anything else, so a new header inside an unfinished recipe ends that one and
    // starts the next.
    if (IsHeader(line)) {
      if (inRecipe) Abandon(number);
      Begin(number);
      return;
    }
    if (!inRecipe) return;
    if (IsEnd(line)) {
      Finish();
      return;
    }
    std::string value;
    // Header fields are taken only before the first ingredient or heading, so a later line such as
    // "Yield: ..." is ordinary text.
    if (!headerDone && !inSteps) {
      if (HeaderField(line, "Title", value)) {
        recipe.Title = value;
        return;
      }
      if (HeaderField(line, "Categories", value)) {
        recipe.Category = FirstCategory(value);
        return;
      }
      if (HeaderField(line, "Yield", value) || HeaderField(line, "Servings", value)) {
        recipe.Yield = value;
        return;
      }
    }
    if (IsSection(line, value)) {
      FlushBlock();
      FlushParagraph();
      // After the method began, a heading is the method's own.
      if (inSteps && !IsDirectionsHeading(value)) {
        // Kept as a step of its own, so the heading "Glaze" becomes "Glaze:".
        recipe.Steps.push_back(value + ":");
        return;
      }
      headerDone = true;
      inSteps = IsDirectionsHeading(value);
      if (!inSteps) {
        ImportedIngredient heading;
        heading.Name = value;
        heading.Heading = true;
        // FlushBlock has already run, so the heading lands after the ingredients above it.
        recipe.Ingredients.push_back(heading);
      }
      return;
    }
    if (Trim(line).empty()) {
      // A blank line ends a paragraph of the method or a block of ingredients. Before the first
      // ingredient it does nothing.
      if (inSteps) FlushParagraph();
      else if (headerDone) FlushBlock();
      afterIngredient = false;
      return;
    }
    if (!inSteps) {
      headerDone = true;
      if (IngredientLine(line, left)) {
        afterIngredient = true;
        return;
      }
      // A line inside the block that is no ingredient starts the method, as
      // the format has it; one that starts with an amount was meant as an
      // ingredient, and the cook hears of it.
      const std::string text = Trim(line);
      // "2 large eggs" right after an ingredient does not fit the columns and is reported. After a
      // blank line afterIngredient is false and the same text starts the method without a message.
      if (afterIngredient && (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        Problem(number, "not read as an ingredient, so the method starts here: " + text);
      FlushBlock();
      // Stays set for the rest of the recipe, so later lines are not tried as ingredients.
      inSteps = true;
    }
    const std::string text = Trim(line);
    // Successive lines are joined with a blank into one step, until FlushParagraph stores it.
    if (!paragraph.empty()) paragraph += ' ';
    paragraph += text;
  }
};

}  // namespace

bool HasMealMasterHeader(const std::string& text) {
  // A collection may open with a long note before its first recipe.
  size_t limit = std::min<size_t>(text.size(), 65536);
  for (size_t start = 0; start < limit;) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (IsHeader(std::string_view(text).substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

bool ReadIngredientColumn(std::string_view column, ImportedIngredient& out, bool& continues) {
  continues = false;
  if (column.size() < 12) return false;
  // Places 0 to 6 hold the quantity, 8 and 9 the unit, and the name runs from 11; 7 and 10 must be
  // blank. A blank unit passes, an unknown one refuses the column. out is not touched until these
  // checks have passed.
  std::string_view qty = column.substr(0, 7);
  if (!QuantityField(qty) || column[7] != ' ' || column[10] != ' ') return false;
  const std::string unit = Trim(column.substr(8, 2));
  if (!unit.empty() && MatchUnit(unit).Found == UnitMatch::None) return false;
  std::string name = Trim(column.substr(11));
  if (name.empty()) return false;
  out = ImportedIngredient{};
  out.Quantity = Trim(qty);
  out.Unit = unit;
  // A dash counts as a continuation mark only when quantity and unit are both blank; it is dropped
  // from the name.
  if (out.Quantity.empty() && out.Unit.empty() && name.front() == '-') {
    continues = true;
    name = Trim(std::string_view(name).substr(1));
  }
  out.Name = name;
  return true;
}

ImportedFile ReadMealMaster(const std::string& text, const std::string& fileName) {
  // Text that is valid UTF-8 is kept as it is; anything else is taken as bytes of the book's code
  // page and converted.
  const std::string utf8 = IsValidUtf8(text) ? text : BookToUtf8(text, ControlBytes::Controls);
  Reader reader(fileName);
  std::vector<std::string> lines = dos::SplitTextLines(utf8);
  for (size_t i = 0; i < lines.size(); ++i) reader.Line(lines[i], static_cast<int>(i + 1));
  // A recipe still open after the last line had no end line.
  if (reader.inRecipe) reader.Abandon(0);
  return std::move(reader.out);
}
