#include "exchange/export_text.h"

#include "exchange/convert_text.h"
#include "exchange/convert_units.h"
#include "recipes/units.h"

std::string QuantityText(const IngredientLine& line) {
  std::string whole = Trim(line.Quantity, BookBlank);
  if (whole == "0") whole.clear();
  std::string fraction;
  // A damaged denominator ('0' or any byte that is no digit) leaves the whole amount.
  const bool readable = (line.Denominator >= '1' && line.Denominator <= '9') || line.Denominator == 'X';
  if (line.Numerator >= '1' && line.Numerator <= '9' && readable) {
    std::string denominator = line.Denominator == 'X' ? "16" : std::string(1, line.Denominator);
    fraction = std::string(1, line.Numerator) + "/" + denominator;
  }
  if (whole.empty()) return fraction;
  return fraction.empty() ? whole : whole + " " + fraction;
}

namespace {

struct UnitWordRow {
  int unit;
  const char* word;
};
// Short forms a cook reads everywhere; every other unit keeps the book's name.
constexpr UnitWordRow UnitWords[] = {
    {23, "gal"}, {34, "oz"}, {35, "pkg"}, {38, "pt"}, {39, "lb"}, {40, "qt"}, {50, "tbsp"}, {52, "tsp"},
};

}  // namespace

std::string UnitWord(int unit) {
  if (unit < 1 || unit >= NoUnit) return {};
  for (const UnitWordRow& row : UnitWords)
    if (row.unit == unit) return row.word;
  return Lower(Trim(UnitName(unit), BookBlank));
}

std::string Slug(const std::string& title) {
  std::string slug;
  bool gap = false;
  for (unsigned char c : title) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!keep) {
      gap = !slug.empty();
      continue;
    }
    if (gap) slug += '-';
    gap = false;
    slug += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return slug.empty() ? "recipe" : slug;
}

std::string RecipeFileStem(int slot, const std::string& title) {
  std::string number = std::to_string(slot);
  if (number.size() < 2) number = "0" + number;
  return number + "-" + Slug(title);
}

IngredientParts PartsOf(const IngredientLine& line) {
  IngredientParts parts{QuantityText(line), UnitWord(line.Unit), Trim(line.Name, BookBlank)};
  if (parts.Quantity.empty() || line.Unit != NoUnit) return parts;
  // The longest foreign unit leading the name: "FL OZ" before "FL".
  for (size_t words : {2, 1}) {
    size_t end = 0;
    for (size_t w = 0; w < words && end != std::string::npos; ++w) end = parts.Name.find(' ', end + (w ? 1 : 0));
    if (end == std::string::npos) continue;
    UnitMatch match = MatchUnit(parts.Name.substr(0, end));
    if (match.Found != UnitMatch::Foreign) continue;
    parts.Unit = Lower(match.Shown);
    parts.Name = Trim(parts.Name.substr(end), BookBlank);
    parts.ForeignUnit = true;
    return parts;
  }
  return parts;
}

int UsedInstructionLines(const RecipeRecord& record) {
  int used = 0;
  for (int k = 0; k < InstructionLines; ++k)
    if (!Trim(record.Instructions[k], BookBlank).empty()) used = k + 1;
  return used;
}

std::vector<std::string> InstructionParagraphs(const RecipeRecord& record) {
  constexpr size_t Width = 77;  // the instruction line's width
  std::vector<std::string> paragraphs;
  std::string current, previous;
  for (const std::string& line : record.Instructions) {
    std::string text = Trim(line, BookBlank);
    const std::string firstWord = text.substr(0, text.find(' '));
    // A hand-wrapped line (the starter book's are) may leave room for the next
    // word, so room alone starts a step only after a line that ends a sentence.
    const bool ended = !previous.empty() && std::string(".!?:)").find(previous.back()) != std::string::npos;
    const bool fitted = ended && previous.size() + 1 + firstWord.size() <= Width;
    if (text.empty() || fitted) {
      if (!current.empty()) paragraphs.push_back(current);
      current.clear();
    }
    if (!text.empty()) current += (current.empty() ? "" : " ") + text;
    previous = text;
  }
  if (!current.empty()) paragraphs.push_back(current);
  return paragraphs;
}
