#include "exchange/convert_recipe.h"

#include <cctype>
#include <cstdint>
#include <unordered_map>

#include "exchange/convert_quantity.h"
#include "exchange/convert_text.h"
#include "exchange/convert_units.h"

const BookLimits Limits = {20, 20, 26, 77, IngredientLines, InstructionLines, 99, 800};
const char* const DefaultCategory = "IMPORTED";
const char* const DefaultServings = "1";
const char* const DefaultTitle = "UNTITLED";

namespace {

std::string Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " " + b;
}

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Book text of a field, cut to its width; true in `cut` when it was longer.
std::string Field(const std::string& text, int width, bool& cut, int& leftOut) {
  BookText book = ToBookText(text);
  leftOut += book.LeftOut;
  cut = static_cast<int>(book.Text.size()) > width;
  return CutText(book.Text, width);
}

// "2    stalk CELERY": a book unit written as the first word of the name
// (how Meal-Master lines carry units it has no code for) becomes the unit.
// One-letter words are left alone: "T" or "c" there is more likely a name.
void TakeLeadingUnit(std::string& name, IngredientLine& line) {
  size_t blank = name.find(' ');
  if (blank == std::string::npos || blank < 2) return;
  UnitMatch match = MatchUnit(std::string_view(name).substr(0, blank));
  if (match.Found != UnitMatch::Book || match.Unit == 55) return;
  line.Unit = match.Unit;
  name = Trim(name.substr(blank + 1));
}

// The last bracketed note ("(...)"), which is also an innermost one: the last
// "(" and the first ")" after it, or the end when none closes it.
bool LastInnermostBrackets(const std::string& text, size_t& open, size_t& close) {
  open = text.rfind('(');
  if (open == std::string::npos) return false;
  close = text.find(')', open);
  if (close == std::string::npos) close = text.size() - 1;
  return true;
}

// A single word before a comma that describes rather than names
// ("BONE-IN", "SKINLESS", "COOKED"): the food is after the comma.
bool Describes(const std::string& word) {
  if (word.find(' ') != std::string::npos) return false;
  auto ends = [&](const char* tail) {
    std::string t = tail;
    return word.size() > t.size() && word.compare(word.size() - t.size(), t.size(), t) == 0;
  };
  return word.find('-') != std::string::npos || ends("LESS") || ends("ED");
}

std::string Squeezed(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '(')) continue;
    if ((c == ',' || c == ')') && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == ',')) out.pop_back();
  size_t a = 0;
  while (a < out.size() && (out[a] == ',' || out[a] == ' ')) ++a;
  return out.substr(a);
}

size_t Words(const std::string& text) {
  size_t n = 0;
  bool in = false;
  for (char c : text) {
    if (c == ' ') in = false;
    else if (!in) in = true, ++n;
  }
  return n;
}

}  // namespace

// A name is shortened from its first 4 KB (cut at a blank): each step below
// rebuilds the text, and a 16 MB name (the import's limit) would take hours.
// No real ingredient comes near it, and the field holds 26 characters.
constexpr size_t ShortenFrom = 4096;

std::string ShortenName(const std::string& name, size_t width) {
  std::string text = CutText(name, ShortenFrom);
  text = Squeezed(text);
  // Bracketed notes, only as far as needed.
  for (size_t open, close; text.size() > width && LastInnermostBrackets(text, open, close);)
    text = Squeezed(text.substr(0, open) + " " + text.substr(close + 1));
  // The other side of a comma from the food.
  if (text.size() > width) {
    size_t comma = text.find(',');
    if (comma != std::string::npos) {
      std::string before = Trim(text.substr(0, comma)), after = Trim(text.substr(comma + 1));
      text = Describes(before) && !after.empty() ? after : before;
    }
  }
  // Leading descriptive words, the food's last word kept.
  while (text.size() > width && Words(text) > 1) text = Trim(text.substr(text.find(' ') + 1));
  return CutText(text, width);
}

namespace {

// An amount as a fraction of whole numbers: whole * den + num over den.
bool Exact(const IngredientLine& line, long& num, long& den) {
  const std::string whole = Trim(line.Quantity);
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos) return false;
  if (line.Denominator == 'X') den = 16;
  else if (line.Denominator >= '1' && line.Denominator <= '9') den = line.Denominator - '0';
  else return false;
  if (line.Numerator < '0' || line.Numerator > '9') return false;
  num = std::stol(whole) * den + (line.Numerator - '0');
  return true;
}

long Gcd(long a, long b) { return b == 0 ? a : Gcd(b, a % b); }

// The sum in the book's fields, when it fits them exactly.
bool FitExact(long num, long den, IngredientLine& line) {
  long g = Gcd(num, den);
  num /= g;
  den /= g;
  for (int allowed : BookQuantityLimits.Denominators) {
    if (allowed % den != 0) continue;
    long scale = allowed / den, whole = num / den, rest = (num % den) * scale;
    if (whole > BookQuantityLimits.MaxWhole || rest > BookQuantityLimits.MaxNumerator) continue;
    line.Quantity = std::to_string(whole);
    line.Numerator = static_cast<char>('0' + rest);
    line.Denominator = rest == 0 ? '1' : allowed == 16 ? 'X' : static_cast<char>('0' + allowed);
    return true;
  }
  if (den == 1 && num / den <= BookQuantityLimits.MaxWhole) {
    line.Quantity = std::to_string(num);
    line.Numerator = '0';
    line.Denominator = '1';
    return true;
  }
  return false;
}

}  // namespace

// Each line is offered, in order, to the earlier lines of its name and unit
// that take sums, the first taking it when the sum fits: what merging every
// later line into each line in turn gives, in one pass. A name with more than
// MergeTries such lines is offered to the first MergeTries only, so a list of
// a million lines of one name costs a million tries, not a million squared.
constexpr size_t MergeTries = 8;

int MergeSameIngredients(std::vector<IngredientLine>& lines) {
  // The lines that stay move up to `kept` in place; `takers` holds places below it.
  size_t kept = 0;
  std::unordered_map<std::string, std::vector<size_t>> takers;  // by name and unit
  int merged = 0;
  for (size_t r = 0; r < lines.size(); ++r) {
    long n2, d2;
    const IngredientLine& line = lines[r];
    std::vector<size_t>* same = nullptr;
    if (!line.Name.empty() && line.Name.back() != ':' && Exact(line, n2, d2)) {
      same = &takers[line.Name + '\0' + std::to_string(line.Unit)];
      bool taken = false;
      for (size_t at : *same) {
        long n1, d1;
        IngredientLine sum = lines[at];
        if (Exact(lines[at], n1, d1) && FitExact(n1 * d2 + n2 * d1, d1 * d2, sum)) {
          lines[at] = std::move(sum);
          taken = true;
          break;
        }
      }
      if (taken) {
        ++merged;
        continue;
      }
    }
    if (same && same->size() < MergeTries) same->push_back(kept);
    if (kept != r) lines[kept] = std::move(lines[r]);
    ++kept;
  }
  lines.resize(kept);
  return merged;
}

IngredientLine ConvertIngredient(const ImportedIngredient& in, IngredientRemarks& remarks) {
  IngredientLine line;
  std::string name = Trim(in.Name);
  if (in.Heading) {
    bool cut = false;
    line.Name = Field(name + ":", Limits.NameWidth, cut, remarks.LeftOut);
    remarks.NamesCut += cut;
    return line;
  }
  std::string quantity = Trim(in.Quantity), unit = Trim(in.Unit);
  UnitMatch match = MatchUnit(unit);
  bool fitted = quantity.empty();
  if (!quantity.empty()) {
    auto value = ReadQuantity(quantity);
    FittedQuantity fit = value ? FitQuantity(value->Value) : FittedQuantity{};
    if (fit.Fits) {
      fitted = true;
      line.Quantity = fit.Whole;
      line.Numerator = fit.Numerator;
      line.Denominator = fit.Denominator;
      remarks.Rounded += fit.Rounded;
      remarks.Ranges += value->Range;
    }
  }
  if (!fitted) {
    // The amount stays readable in the name; the line itself holds none.
    name = Join(Join(quantity, unit), name);
    ++remarks.KeptInName;
  } else if (match.Found == UnitMatch::Book) {
    line.Unit = match.Unit;
  } else if (match.Found == UnitMatch::Foreign) {
    name = Join(match.Shown, name);
    ++remarks.ForeignUnits;
  } else if (!unit.empty()) {
    name = Join(unit, name);
  }
  BookText book = ToBookText(name);
  remarks.LeftOut += book.LeftOut;
  line.Name = book.Text;
  if (line.Unit == NoUnit && line.Quantity != "0") TakeLeadingUnit(line.Name, line);
  if (line.Name.size() > static_cast<size_t>(Limits.NameWidth)) {
    std::string shortened = ShortenName(line.Name, Limits.NameWidth);
    remarks.Shortened.push_back(line.Name + " to " + shortened);
    ++remarks.NamesCut;
    line.Name = shortened;
  }
  if (line.Name.empty() && line.Quantity != "0") line.Name = "?";
  return line;
}

ImportedIngredient SplitIngredientText(const std::string& raw) {
  ImportedIngredient out;
  std::string text = Trim(PlainBlanks(raw));
  size_t q = QuantityPrefixLength(text);
  out.Quantity = Trim(text.substr(0, q));
  std::string rest = Trim(text.substr(q));
  if (q == 0) {
    out.Name = rest;
    return out;
  }
  // Two-word units first ("fl oz"), then one word.
  size_t first = rest.find(' ');
  size_t second = first == std::string::npos ? first : rest.find(' ', first + 1);
  for (size_t end : {second, first}) {
    std::string word = rest.substr(0, end);
    if (MatchUnit(word).Found != UnitMatch::None) {
      out.Unit = word;
      out.Name = end == std::string::npos ? "" : Trim(rest.substr(end));
      return out;
    }
  }
  out.Name = rest;
  return out;
}

std::string ServingsFromYield(const std::string& yield, bool& capped) {
  capped = false;
  size_t i = 0;
  while (i < yield.size() && !std::isdigit(static_cast<unsigned char>(yield[i]))) ++i;
  if (i == yield.size()) return {};
  long value = 0;
  while (i < yield.size() && std::isdigit(static_cast<unsigned char>(yield[i]))) {
    value = value * 10 + (yield[i] - '0');
    if (value > 100000) value = 100000;
    ++i;
  }
  if (value > Limits.MaxServings) {
    capped = true;
    value = Limits.MaxServings;
  }
  if (value == 0) return {};
  return std::to_string(value);
}

namespace {

// Where a line of at most `width` bytes that starts at `at` ends: after its
// last blank, or at the width when it has none. The search looks back no
// further than the line's own start, so wrapping stays linear in the text.
size_t LineEnd(const std::string& text, size_t at, size_t width) {
  for (size_t k = at + width; k > at; --k)
    if (text[k] == ' ') return k;
  return at + width;
}

// Wraps one text into `lines` until they number `limit`.
void WrapText(std::vector<std::string>& lines, const std::string& text, size_t width, size_t limit) {
  size_t at = 0;
  while (at < text.size() && lines.size() < limit) {
    if (text.size() - at <= width) {
      lines.push_back(text.substr(at));
      return;
    }
    const size_t cut = LineEnd(text, at, width);
    lines.push_back(text.substr(at, cut - at));
    at = cut;
    while (at < text.size() && text[at] == ' ') ++at;
  }
}

}  // namespace

std::vector<std::string> WrapSteps(const std::vector<std::string>& steps, int width) {
  std::vector<std::string> lines;
  for (const std::string& step : steps) WrapText(lines, step, static_cast<size_t>(width), SIZE_MAX);
  return lines;
}

namespace {

// The notes file: lines fit the notepad's 79 columns (long ones wrap, empty
// ones stay as paragraph breaks), and once one more line than the notepad
// holds is there, the rest would only be cut off again: it is not made.
struct Notes {
  std::vector<std::string> lines;
  size_t limit = static_cast<size_t>(Limits.NotesLines) + 1;
  bool Full() const { return lines.size() >= limit; }
  void Add(const std::string& line) {
    if (Full()) return;
    if (line.empty())
      lines.push_back(line);
    else
      WrapText(lines, line, static_cast<size_t>(Limits.InstructionWidth), limit);
  }
};

std::vector<std::string> NotesOf(const ImportedRecipe& in) {
  Notes notes;
  notes.Add(ToNotesText(in.Title).Text);
  if (!in.Category.empty()) notes.Add("Category: " + ToNotesText(in.Category).Text);
  if (!in.Yield.empty()) notes.Add("Yield: " + ToNotesText(in.Yield).Text);
  notes.Add("");
  for (size_t k = 0; k < in.Ingredients.size() && !notes.Full(); ++k) {
    const ImportedIngredient& ing = in.Ingredients[k];
    std::string line = Join(Join(Trim(ing.Quantity), Trim(ing.Unit)), Trim(ing.Name));
    notes.Add(ing.Heading ? ToNotesText(ing.Name).Text + ":" : ToNotesText(line).Text);
  }
  for (size_t k = 0; k < in.Steps.size() && !notes.Full(); ++k) {
    notes.Add("");
    notes.Add(ToNotesText(in.Steps[k]).Text);
  }
  return std::move(notes.lines);
}

void Remark(ConvertedRecipe& out, int n, const char* one, const char* many) {
  if (n > 0) out.Remarks.push_back(Counted(n, one, many));
}

// Our own form holds the book's bytes already; only a category given on
// the command line changes it.
ConvertedRecipe ExactRecipe(const ImportedRecipe& in, const std::string& category) {
  ConvertedRecipe out;
  out.Title = in.ExactEntry->Title;
  out.Category = in.ExactEntry->Category;
  out.ServingSize = in.ExactEntry->ServingSize;
  if (!category.empty()) {
    int leftOut = 0;
    bool cut = false;
    out.Category = Field(category, Limits.CategoryWidth, cut, leftOut);
    if (out.Category.empty() || out.Category == "NONAME") out.Category = DefaultCategory;
  }
  out.Exact = in.ExactRecord;
  out.Source = in.SourceFile;
  out.NotesText = in.ExactNotes;
  return out;
}

}  // namespace

ConvertedRecipe ConvertRecipe(const ImportedRecipe& in, const std::string& category) {
  if (in.ExactEntry && in.ExactRecord) return ExactRecipe(in, category);
  ConvertedRecipe out;
  out.Remarks = in.Remarks;
  out.Source = in.SourceFile;
  int leftOut = 0;
  bool cut = false;
  out.Title = Field(in.Title, Limits.TitleWidth, cut, leftOut);
  if (cut) out.Remarks.push_back("title cut to " + std::to_string(Limits.TitleWidth) + " characters");
  out.Cut |= cut;
  if (out.Title.empty()) {
    out.Title = DefaultTitle;
    out.Remarks.push_back(std::string("no title, ") + DefaultTitle + " used");
  }
  out.Category = Field(category.empty() ? in.Category : category, Limits.CategoryWidth, cut, leftOut);
  if (cut) out.Remarks.push_back("category cut");
  if (out.Category.empty() || out.Category == "NONAME") out.Category = DefaultCategory;
  bool capped = false;
  out.ServingSize = ServingsFromYield(in.Yield, capped);
  if (capped) out.Remarks.push_back("serving size cut to " + std::to_string(Limits.MaxServings));
  if (out.ServingSize.empty()) {
    out.ServingSize = DefaultServings;
    out.Remarks.push_back(std::string("no serving size, ") + DefaultServings + " used");
  }
  IngredientRemarks ing;
  for (const ImportedIngredient& item : in.Ingredients) {
    IngredientLine line = ConvertIngredient(item, ing);
    if (!line.Name.empty()) out.Ingredients.push_back(std::move(line));
  }
  Remark(out, ing.Rounded, "quantity rounded", "quantities rounded");
  Remark(out, ing.Ranges, "range took its first amount", "ranges took their first amount");
  Remark(out, ing.ForeignUnits, "unit kept in the name", "units kept in the name");
  Remark(out, ing.KeptInName, "quantity kept in the name", "quantities kept in the name");
  for (const std::string& s : ing.Shortened) out.Remarks.push_back("name cut: " + s);
  out.Cut |= ing.NamesCut > 0;
  if (static_cast<int>(out.Ingredients.size()) > Limits.IngredientLines)
    Remark(out, MergeSameIngredients(out.Ingredients), "line of the same ingredient merged",
           "lines of the same ingredient merged");
  std::vector<std::string> steps;
  // Instructions are typed in a text area, which keeps the case typed.
  for (const std::string& step : in.Steps) {
    BookText text = ToNotesText(step);
    leftOut += text.LeftOut;
    if (!text.Text.empty()) steps.push_back(text.Text);
  }
  // Each step on a line of its own where they fit so; else one flowing text
  // where that fits.
  out.Instructions = WrapSteps(steps, Limits.InstructionWidth);
  if (static_cast<int>(out.Instructions.size()) > Limits.InstructionLines && steps.size() > 1) {
    std::string flowing;
    for (const std::string& step : steps) flowing += (flowing.empty() ? "" : " ") + step;
    std::vector<std::string> flowed = WrapSteps({flowing}, Limits.InstructionWidth);
    if (static_cast<int>(flowed.size()) <= Limits.InstructionLines) out.Instructions = flowed;
  }
  Remark(out, leftOut + ing.LeftOut, "character left out", "characters left out");
  out.NotesText = NotesOf(in);
  if (static_cast<int>(out.NotesText.size()) > Limits.NotesLines) {
    out.NotesText.resize(Limits.NotesLines - 1);
    out.NotesText.push_back("... (the notepad holds " + std::to_string(Limits.NotesLines) + " lines)");
    out.Remarks.push_back("notes cut to " + std::to_string(Limits.NotesLines) + " lines");
  }
  return out;
}
