// Cooklang export.
#include "exchange/convert_text.h"
#include "exchange/export_formats.h"
#include "exchange/export_text.h"
#include "exchange/recipe_notes.h"

namespace {

// A name as the reference parser reads it back: markers, braces and the
// escape itself are escaped, so they stay part of the name.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '@' || c == '#' || c == '~' || c == '{' || c == '}' || c == '(' || c == ')' || c == '\\' ||
        c == '%' || c == '[' || c == ']')
      out += '\\';
    out += c;
  }
  return out;
}

// What follows the last comma outside brackets ("BUTTER, MELTED") is how the
// ingredient is prepared: the format's note in parentheses after the amount.
// A note that holds a bracket stays in the name, where it can be read back.
size_t NoteComma(const std::string& name) {
  int depth = 0;
  size_t comma = std::string::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '(') ++depth;
    else if (name[i] == ')') --depth;
    else if (name[i] == ',' && depth == 0) comma = i;
  }
  if (comma == std::string::npos) return comma;
  const std::string note = name.substr(comma + 1);
  if (note.find_first_of("()") != std::string::npos || Trim(note, BookBlank).empty() ||
      Trim(name.substr(0, comma), BookBlank).empty())
    return std::string::npos;
  return comma;
}

// Braces always: a name of several words needs them, and the reference ends
// at the closing one. The format has no unit without an amount, so such a
// unit leads the name ("@pinch SALT{}").
std::string Reference(const IngredientLine& line) {
  const IngredientParts parts = PartsOf(line);
  std::string amount = parts.Quantity;
  std::string unit = parts.Unit;
  std::string name = parts.Name, note;
  if (amount.empty() && !unit.empty()) name = unit + " " + name;
  else if (!unit.empty()) amount += "%" + unit;
  if (size_t comma = NoteComma(name); comma != std::string::npos) {
    note = Trim(name.substr(comma + 1), BookBlank);
    name = Trim(name.substr(0, comma), BookBlank);
  }
  std::string text = "@" + Escaped(BookToUtf8(name)) + "{" + amount + "}";
  return note.empty() ? text : text + "(" + BookToUtf8(note) + ")";
}

// A YAML text in double quotes, which hold any character.
std::string YamlText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The serving size as a number where it is one, so the parser takes it.
std::string YamlServings(const std::string& text) {
  bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  return digits ? std::to_string(std::stoi(text)) : YamlText(text);
}

// A step's text: what would start a component or a comment is escaped.
std::string StepText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool comment = (c == '-' && i + 1 < text.size() && text[i + 1] == '-') || (c == '[' && i + 1 < text.size() && text[i + 1] == '-');
    if (c == '@' || c == '#' || c == '~' || c == '\\' || comment) out += '\\';
    out += c;
  }
  // A step that starts like a block of its own ("> note", "= section") is
  // no step; a blank in front keeps it one.
  if (!out.empty() && (out.front() == '>' || out.front() == '=')) out = "\\" + out;
  return out;
}

}  // namespace

std::string CooklangRecipe(const BookRecipe& r) {
  std::string text = "---\n";
  text += "title: " + YamlText(BookToUtf8(Trim(r.entry.Title, BookBlank))) + "\n";
  text += "category: " + YamlText(BookToUtf8(Trim(r.entry.Category, BookBlank))) + "\n";
  text += "servings: " + YamlServings(BookToUtf8(Trim(r.entry.ServingSize, BookBlank))) + "\n";
  text += "---\n\n";
  bool any = false;
  for (const IngredientLine& line : WholeIngredients(r)) {
    text += Reference(line) + "\n";
    any = true;
  }
  if (any) text += "\n";
  for (const std::string& step : WholeSteps(r)) text += StepText(BookToUtf8(step)) + "\n\n";
  return text;
}
