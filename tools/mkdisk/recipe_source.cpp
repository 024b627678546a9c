/*
 * Parses a recipe source into a RecipeSource. ParseLine walks through three sections, header,
 * ingredients and instructions, and hands each line to the parser for the current one; RecipeParse
 * carries the section, the counts and the collected instructions from line to line. Header fields
 * and ingredients are stored as they are read, but instructions are gathered first and stored at
 * the end, when trailing blank lines can be recognised. The first error stops the parse, and a
 * recipe lacking a required part is refused last of all.
 */
#include "tools/mkdisk/recipe_source.h"

#include <sstream>

#include "recipes/units.h"

namespace {

constexpr int TitleWidth = 20;
constexpr int NameWidth = 26;
constexpr int InstructionWidth = 77;
constexpr int IngredientCount = IngredientLines;
constexpr int InstructionCount = InstructionLines;

bool AllDigits(std::string_view text) {
  // Refusing empty text lets callers pass the result to stoi or look at its first character.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// "P/Q" with one digit on top and 1 to 9, 16 or X below; proper fractions only,
// since a larger amount belongs in the whole quantity.
bool ParseFraction(std::string_view text, char& numerator, char& denominator, std::string& why) {
  // Expects a slash in the text; ParseIngredient calls it only for words that have one.
  size_t slash = text.find('/');
  std::string_view top = text.substr(0, slash), bottom = text.substr(slash + 1);
  // The common start of the message is set up front, each failure appends its detail, and success
  // clears it again.
  why = "bad fraction \"" + std::string(text) + "\": ";
  if (top.size() != 1 || !AllDigits(top)) return why += "the upper number must be one digit", false;
  int below = 0;
  if (bottom == "X" || bottom == "x" || bottom == "16") {
    // The denominator is a single character, so 16 is stored as 'X' while the comparison below
    // uses its number: "7/16" gives '7' and 'X'.
    below = 16;
    denominator = 'X';
  } else if (bottom.size() == 1 && bottom[0] >= '1' && bottom[0] <= '9') {
    below = bottom[0] - '0';
    denominator = bottom[0];
  } else {
    return why += "the lower number must be 1 to 9 or 16", false;
  }
  // "3/4" passes, "4/4" does not. Zero on top is allowed, so "0/4" passes too.
  if (top[0] - '0' >= below) return why += "the upper number must be smaller than the lower", false;
  numerator = top[0];
  why.clear();
  return true;
}

bool ParseWhole(std::string_view text, std::string& quantity, std::string& why) {
  if (!AllDigits(text) || text.size() > 3) {
    why = "quantity \"" + std::string(text) + "\" is not a whole number of one to three digits";
    return false;
  }
  // Converting to a number and back drops leading zeros, so "007" becomes "7"; the limit of three
  // digits keeps stoi in range.
  quantity = std::to_string(std::stoi(std::string(text)));
  return true;
}

// Only the token is upper-cased, so a table entry must be in upper case to be found. Its padding
// blanks are trimmed.
bool IsUnitToken(std::string_view token, const char* tableEntry) {
  return Trim(tableEntry) == Upper(token);
}

}  // namespace

// Accepts either the abbreviation or the name and returns the first unit that matches. Units count
// from 1, which leaves 0 free to mean unknown.
int FindUnit(std::string_view token) {
  for (int unit = 1; unit <= UnitCount; ++unit)
    if (IsUnitToken(token, UnitAbbreviations[unit]) || IsUnitToken(token, UnitNames[unit])) return unit;
  return 0;
}

IngredientLine ClearedIngredientLine() {
  IngredientLine line;
  line.Quantity = "0";
  line.Numerator = '0';
  line.Denominator = '1';
  line.Unit = 55;
  line.Name.clear();
  return line;
}

// Takes an optional whole quantity, an optional fraction, one word for the unit and the rest as
// the name; at least one of quantity, fraction or "N/A" must open the line. "2 3/4" before the
// unit gives quantity "2", numerator '3' and denominator '4'. Parts left out keep their cleared
// values, so "3/4" alone leaves the quantity at "0" and "2" alone leaves the fraction at 0/1.
bool ParseIngredient(std::string_view text, IngredientLine& line, std::string& why) {
  line = ClearedIngredientLine();
  std::istringstream words{std::string(text)};
  std::string word;
  if (!(words >> word)) return why = "empty ingredient line", false;
  // A first word with a slash is not consumed here; it goes on to the fraction test, or to the
  // unit lookup if it is "N/A".
  if (word.find('/') == std::string::npos) {
    if (!ParseWhole(word, line.Quantity, why)) return false;
    if (!(words >> word)) return why = "unit and name missing", false;
  }
  // "N/A" is a unit, not a fraction.
  if (word.find('/') != std::string::npos && FindUnit(word) == 0) {
    if (!ParseFraction(word, line.Numerator, line.Denominator, why)) return false;
    if (!(words >> word)) return why = "unit and name missing", false;
  }
  line.Unit = static_cast<int16_t>(FindUnit(word));
  if (line.Unit == 0) return why = "unknown unit \"" + word + "\"", false;
  std::string rest;
  // Takes the remainder of the line, so a name may have several words, whereas the unit is a
  // single one.
  std::getline(words, rest);
  line.Name = Upper(Trim(rest));
  if (line.Name.empty()) return why = "ingredient name missing", false;
  if (!IsPlainText(line.Name)) return why = "ingredient name holds a tab, control or non-ASCII character", false;
  if (static_cast<int>(line.Name.size()) > NameWidth)
    return why = "ingredient name \"" + line.Name + "\" is longer than 26 characters", false;
  return true;
}

namespace {

enum class Section { Header, Ingredients, Instructions };

struct RecipeParse {
  RecipeSource& recipe;
  SourceError& error;
  Section section = Section::Header;
  int ingredients = 0;
  std::vector<std::string> instructions;
  int firstInstructionLine = 0;

  bool Fail(int line, std::string message) {
    error.line = line;
    error.message = std::move(message);
    return false;
  }
};

bool ParseTextField(RecipeParse& p, int line, const std::string& key, const std::string& value,
                    std::string& field) {
  // A filled field means the key was seen before. This works because an empty value is refused
  // below and never stored.
  if (!field.empty()) return p.Fail(line, key + " is given twice");
  std::string text = Upper(value);
  if (text.empty()) return p.Fail(line, key + " is empty");
  if (!IsPlainText(text)) return p.Fail(line, key + " holds a tab, control or non-ASCII character");
  if (static_cast<int>(text.size()) > TitleWidth)
    return p.Fail(line, key + " \"" + text + "\" is longer than 20 characters");
  // "NONAME" is what marks an empty slot.
  if (text == "NONAME") return p.Fail(line, key + " NONAME would make the slot empty");
  field = text;
  return true;
}

bool ParseHeaderLine(RecipeParse& p, int line, const std::string& text) {
  // Only the first colon separates key from value, so "TITLE: A: B" gives the value "A: B".
  size_t colon = text.find(':');
  if (colon == std::string::npos) return p.Fail(line, "expected KEY: value, INGREDIENTS: or INSTRUCTIONS:");
  std::string key = Upper(Trim(text.substr(0, colon)));
  std::string value = Trim(text.substr(colon + 1));
  RecipeSource& r = p.recipe;
  if (key == "TITLE") return ParseTextField(p, line, key, value, r.Title);
  if (key == "CATEGORY") return ParseTextField(p, line, key, value, r.Category);
  if (key == "SERVES") {
    if (!r.ServingSize.empty()) return p.Fail(line, "SERVES is given twice");
    // The digit test comes first and rules out an empty value before value[0] is read. A leading
    // zero is refused, which covers both "0" and "05".
    if (!AllDigits(value) || value.size() > 2 || value[0] == '0')
      return p.Fail(line, "SERVES \"" + value + "\" is not a number from 1 to 99");
    r.ServingSize = value;
    return true;
  }
  if (key == "SLOT") {
    if (r.Slot != 0) return p.Fail(line, "SLOT is given twice");
    // Unlike SERVES, a leading zero is fine here because the number is stored: "05" becomes slot
    // 5, while "00" is refused.
    if (!AllDigits(value) || value.size() > 2 || std::stoi(value) < 1)
      return p.Fail(line, "SLOT \"" + value + "\" is not a number from 1 to 99");
    r.Slot = std::stoi(value);
    return true;
  }
  return p.Fail(line, "unknown key \"" + key + "\"");
}

bool ParseIngredientSourceLine(RecipeParse& p, int line, const std::string& text) {
  if (p.ingredients == IngredientCount) return p.Fail(line, "more than 20 ingredients");
  std::string why;
  // Parses straight into the next free line of the record; the full check above keeps the index
  // within the array, and the count moves on only after success.
  if (!ParseIngredient(text, p.recipe.Record.Ingredients[p.ingredients], why)) return p.Fail(line, why);
  ++p.ingredients;
  return true;
}

// Trailing blank lines are dropped before counting, so they do not use up the limit, while blank
// lines between instructions do.
bool StoreInstructions(RecipeParse& p) {
  auto& lines = p.instructions;
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (size_t i = 0; i < lines.size(); ++i) {
    int line = p.firstInstructionLine + static_cast<int>(i);
    // Checked before the store, so the index never passes the end of the record's lines.
    if (i == static_cast<size_t>(InstructionCount)) return p.Fail(line, "more than 10 instruction lines");
    if (!IsPlainText(lines[i])) return p.Fail(line, "instruction holds a tab, control or non-ASCII character");
    if (static_cast<int>(lines[i].size()) > InstructionWidth)
      return p.Fail(line, "instruction line is " + std::to_string(lines[i].size()) +
                              " characters long, at most 77 fit");
    p.recipe.Record.Instructions[i] = lines[i];
  }
  return true;
}

bool CheckComplete(RecipeParse& p) {
  const RecipeSource& r = p.recipe;
  // Names the first missing part in this order. Instructions are not required.
  const char* missing = r.Slot == 0               ? "SLOT"
                        : r.Title.empty()         ? "TITLE"
                        : r.Category.empty()      ? "CATEGORY"
                        : r.ServingSize.empty()   ? "SERVES"
                        : p.ingredients == 0      ? "INGREDIENTS"
                                                  : nullptr;
  if (missing) return p.Fail(0, std::string("no ") + missing + " given");
  return true;
}

// The section only moves forward. INSTRUCTIONS: may directly follow the header, in which case
// CheckComplete later reports the missing ingredients.
bool ParseLine(RecipeParse& p, int line, const std::string& raw) {
  std::string text = TrimRight(raw);
  std::string marker = Upper(Trim(text));
  // Handled before the markers, so within the instructions a line such as "INGREDIENTS:" is
  // ordinary text.
  if (p.section == Section::Instructions) {
    // Only a # in column 1 makes a comment here; an indented one belongs to the instruction.
    if (!text.empty() && text[0] == '#') return true;
    // Instructions keep their own indentation and blank lines.
    if (p.instructions.empty() && text.empty()) return true;
    if (p.instructions.empty()) p.firstInstructionLine = line;
    p.instructions.push_back(text);
    return true;
  }
  if (IsCommentOrBlank(text)) return true;
  if (marker == "INGREDIENTS:") {
    if (p.section != Section::Header) return p.Fail(line, "INGREDIENTS: given twice");
    p.section = Section::Ingredients;
    return true;
  }
  if (marker == "INSTRUCTIONS:") {
    p.section = Section::Instructions;
    return true;
  }
  if (p.section == Section::Header) return ParseHeaderLine(p, line, text);
  return ParseIngredientSourceLine(p, line, text);
}

}  // namespace

bool ParseRecipeSource(const std::string& file, const std::vector<std::string>& lines, RecipeSource& recipe,
                       SourceError& error) {
  // Clears whatever the caller passed in, since the checks for repeated and missing keys depend on
  // fields that start out empty.
  recipe = RecipeSource{};
  for (auto& line : recipe.Record.Ingredients) line = ClearedIngredientLine();
  for (auto& line : recipe.Record.Instructions) line.clear();
  error = {file, 0, ""};
  RecipeParse p{recipe, error, Section::Header, 0, {}, 0};
  for (size_t i = 0; i < lines.size(); ++i)
    if (!ParseLine(p, static_cast<int>(i) + 1, lines[i])) return false;
  // Instruction errors are reported ahead of missing parts, because CheckComplete runs only if the
  // instructions could be stored.
  return StoreInstructions(p) && CheckComplete(p);
}
