#include "exchange/cooklang_read.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "exchange/convert_text.h"
#include "platform/cp437.h"
#include "platform/dos.h"

namespace {

// A character of a one-word name: letters and digits only, as the format's
// grammar has it ("@olive_oil" names "olive"). Beyond ASCII, punctuation and
// symbol blocks end the word too.
bool WordChar(char32_t c) {
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
  if (c <= 0xBF || c == 0xD7 || c == 0xF7) return false;
  if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || c == 0xFEFF) return false;
  return true;
}

// The length of the UTF-8 sequence at text[i] and its character.
size_t CharAt(std::string_view text, size_t i, char32_t& c) {
  size_t next = i;
  c = NextUtf8(text, next);
  if (c == BadUtf8) c = 0xFFFD;
  return next - i;
}

bool IsMarker(char c) { return c == '@' || c == '#' || c == '~'; }

// Removes "-- comments" and "[- block comments -]" (which may span lines).
std::string StripComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {  // an escape starts no comment
      out += text.substr(i, 2);
      i += 2;
    } else if (text.compare(i, 2, "[-") == 0) {
      size_t end = text.find("-]", i + 2);
      // Keep the line ends inside, so line numbers stay true.
      for (size_t k = i; k < (end == std::string::npos ? text.size() : end); ++k)
        if (text[k] == '\n') out += '\n';
      i = end == std::string::npos ? text.size() : end + 2;
    } else if (text.compare(i, 2, "--") == 0 && (i == 0 || text[i - 1] != '-') &&
               (i + 2 >= text.size() || text[i + 2] != '-')) {
      while (i < text.size() && text[i] != '\n') ++i;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string Unquoted(std::string v) {
  if (v.size() < 2 || (v.front() != '"' && v.front() != '\'') || v.back() != v.front()) return v;
  const char quote = v.front();
  std::string inner = v.substr(1, v.size() - 2), out;
  for (size_t i = 0; i < inner.size(); ++i) {
    if (quote == '"' && inner[i] == '\\' && i + 1 < inner.size()) out += inner[++i];
    else if (quote == '\'' && inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'') out += inner[i++];
    else out += inner[i];
  }
  return out;
}

// "[a, b]" or "a, b" or "a|b": the first item.
std::string FirstItem(std::string value) {
  value = Trim(value);
  if (!value.empty() && value.front() == '[') value = value.substr(1);
  if (!value.empty() && value.back() == ']') value.pop_back();
  size_t cut = value.find_first_of(",|");
  return Unquoted(Trim(value.substr(0, cut)));
}

// A recipe reference ("./Shared/Vinaigrette") names the recipe it points to.
std::string ReferencedName(const std::string& name) {
  if (name.rfind("./", 0) != 0 && name.rfind("../", 0) != 0) return name;
  size_t slash = name.find_last_of('/');
  return Trim(name.substr(slash + 1));
}

// A step's text with its escapes undone: "\@" is an "@" that starts
// nothing, "\{" a brace inside a name. `plain[k]` is false for such a
// character.
struct StepChars {
  std::string text;
  std::vector<bool> plain;
  bool Is(size_t k, char c) const { return k < text.size() && text[k] == c && plain[k]; }
  // The last search for each closing mark is kept: the components of a step
  // are read from left to right, so a later search from before the mark
  // found (or from anywhere, when none was found) has the same answer, and
  // a step of a million unclosed "{" is read in one pass, not a million.
  struct Found {
    size_t from = std::string::npos, at = std::string::npos;
  };
  mutable Found closeBrace, closeParen;
  size_t Find(char c, size_t from) const {
    Found* last = c == '}' ? &closeBrace : c == ')' ? &closeParen : nullptr;
    if (last && last->from != std::string::npos && last->from <= from &&
        (last->at == std::string::npos || last->at >= from))
      return last->at;
    size_t at = std::string::npos;
    for (size_t k = from; k < text.size(); ++k)
      if (Is(k, c)) {
        at = k;
        break;
      }
    if (last) *last = {from, at};
    return at;
  }
};

StepChars Unescaped(const std::string& raw) {
  StepChars out;
  for (size_t i = 0; i < raw.size(); ++i) {
    bool escaped = raw[i] == '\\' && i + 1 < raw.size();
    if (escaped) ++i;
    out.text += raw[i];
    out.plain.push_back(!escaped);
  }
  return out;
}

// One component found in a step: "@name{qty%unit}(note)", "#name{}",
// "~name{qty%unit}".
struct Component {
  char kind = 0;
  std::string name, qty, unit, note;
};

bool MarkerAt(const StepChars& s, size_t k) { return k < s.text.size() && s.plain[k] && IsMarker(s.text[k]); }

// Reads a component at s.text[i] (on its marker); false when the marker
// starts none. Moves i past it.
bool ReadComponent(const StepChars& s, size_t& i, Component& out) {
  const std::string& text = s.text;
  size_t p = i + 1;
  if (text[i] == '@')
    while (p < text.size() && s.plain[p] && std::string_view("@&?+-").find(text[p]) != std::string_view::npos) ++p;
  else if (s.Is(p, '?'))
    ++p;
  if (p >= text.size()) return false;
  char32_t first = 0;
  CharAt(text, p, first);
  bool recipePath = text[i] == '@' && s.Is(p, '.');
  if (!s.Is(p, '{') && !WordChar(first) && !recipePath) return false;
  out = Component{};
  out.kind = text[i];
  // Several words run to the first "{" that a "}" closes, unless another
  // component starts first.
  size_t brace = std::string::npos;
  for (size_t k = p; k < text.size(); ++k) {
    if (MarkerAt(s, k)) break;
    if (s.Is(k, '{')) {
      if (s.Find('}', k) != std::string::npos) brace = k;
      break;
    }
  }
  size_t end = p;
  if (brace != std::string::npos) {
    out.name = Trim(std::string_view(text).substr(p, brace - p));
    size_t close = s.Find('}', brace);
    std::string inside = text.substr(brace + 1, close - brace - 1);
    size_t pct = inside.find('%');
    out.qty = Trim(inside.substr(0, pct));
    if (!out.qty.empty() && out.qty.front() == '=') out.qty = Trim(out.qty.substr(1));  // fixed: does not scale
    out.unit = pct == std::string::npos ? "" : Trim(inside.substr(pct + 1));
    end = close + 1;
  } else {
    char32_t c = 0;
    while (end < text.size() && s.plain[end]) {
      size_t n = CharAt(text, end, c);
      if (!WordChar(c)) break;
      end += n;
    }
    out.name = text.substr(p, end - p);
  }
  if (out.kind == '@' && s.Is(end, '(')) {
    size_t close = s.Find(')', end);
    if (close != std::string::npos) {
      out.note = Trim(std::string_view(text).substr(end + 1, close - end - 1));
      end = close + 1;
    }
  }
  if (size_t bar = out.name.find('|'); bar != std::string::npos) out.name = Trim(out.name.substr(0, bar));
  if (out.kind == '@') out.name = ReferencedName(out.name);
  if (out.kind != '~' && out.name.empty()) return false;
  i = end;
  return true;
}

struct Reader {
  std::string fileName;
  std::string stem;
  ImportedFile out;
  ImportedRecipe recipe;
  std::vector<std::string> paragraph;  // the lines of the step being read
  bool note = false;                   // the paragraph is a "> note"
  std::string listKey;  // a YAML key whose list items follow on "- item" lines
  bool hasContent = false;

  void Start(int line) {
    recipe = ImportedRecipe{};
    recipe.SourceFile = fileName;
    recipe.SourceLine = line;
    hasContent = false;
  }

  // One step: components taken out, the text as it reads. A step of nothing
  // but ingredient references is a list of them, not something to do: its
  // ingredients are kept, it is no step.
  void StepText(const std::string& raw) {
    const StepChars chars = Unescaped(raw);
    const std::string& text = chars.text;
    std::string shown;
    // Room for every reference of the step at once: a step of millions of
    // them then never holds the list twice while it grows.
    std::vector<ImportedIngredient>& list = recipe.Ingredients;
    const size_t wanted = list.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '@'));
    if (wanted > list.capacity()) list.reserve(std::max(wanted, 2 * list.capacity()));
    bool words = false;
    for (size_t i = 0; i < text.size();) {
      Component c;
      if (!MarkerAt(chars, i) || !ReadComponent(chars, i, c)) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (!std::isspace(b) && !std::ispunct(b)) words = true;
        shown += text[i++];
        continue;
      }
      if (c.kind == '@') {
        ImportedIngredient ing;
        ing.Quantity = c.qty;
        ing.Unit = c.unit;
        ing.Name = c.note.empty() ? c.name : c.name + ", " + c.note;
        recipe.Ingredients.push_back(std::move(ing));
        shown += c.name;
        continue;
      }
      words = true;
      shown += c.kind == '#' ? c.name : Trim(c.qty + " " + c.unit);
    }
    std::string step = Trim(shown);
    if (words && !step.empty()) recipe.Steps.push_back(step);
  }

  void FlushStep() {
    if (paragraph.empty()) return;
    std::string text;
    for (const std::string& line : paragraph) text += (text.empty() ? "" : " ") + line;
    if (note) {
      if (!Trim(text).empty()) recipe.Steps.push_back(Trim(text));
    } else {
      StepText(text);
    }
    paragraph.clear();
    note = false;
    hasContent = true;
  }

  void Finish() {
    FlushStep();
    if (!hasContent && recipe.Title.empty()) return;
    if (recipe.Title.empty()) recipe.Title = stem;
    out.Recipes.push_back(std::move(recipe));
  }

  // "servings" is the serving size; "serves" stands in when it is missing.
  // "yield" is how much the recipe makes (12 cookies), not how many it feeds.
  void Meta(const std::string& key, const std::string& value) {
    std::string k = Lower(Trim(key));
    std::string v = Unquoted(Trim(value));
    if (k == "title" || (k == "name" && recipe.Title.empty())) recipe.Title = v;
    else if (k == "servings") servings = FirstItem(v);
    else if (k == "serves") serves = FirstItem(v);
    else if ((k == "course" || k == "category" || k == "categories" || k == "tags") && recipe.Category.empty())
      recipe.Category = FirstItem(v);
    recipe.Yield = servings.empty() ? serves : servings;
    listKey = v.empty() ? k : "";
  }
  std::string servings, serves;

  void MetaLine(const std::string& line) {
    std::string t = Trim(line);
    if (t.rfind("- ", 0) == 0 && !listKey.empty()) {
      std::string key = listKey;
      Meta(key, t.substr(2));
      return;
    }
    size_t colon = t.find(':');
    if (colon != std::string::npos) Meta(t.substr(0, colon), t.substr(colon + 1));
  }

  static bool SectionLine(const std::string& t, std::string& name) {
    if (t.empty() || t.front() != '=') return false;
    size_t a = t.find_first_not_of('=');
    size_t b = t.find_last_not_of('=');
    name = a == std::string::npos ? "" : Trim(t.substr(a, b - a + 1));
    return true;
  }

  void BodyLine(const std::string& raw) {
    std::string t = Trim(raw);
    std::string section;
    if (t.empty()) {
      FlushStep();
    } else if (t.rfind(">>", 0) == 0) {
      FlushStep();
      size_t colon = t.find(':');
      if (colon != std::string::npos) Meta(t.substr(2, colon - 2), t.substr(colon + 1));
    } else if (SectionLine(t, section)) {
      FlushStep();
      if (!section.empty()) {
        ImportedIngredient heading;
        heading.Name = section;
        heading.Heading = true;
        recipe.Ingredients.push_back(heading);
      }
    } else if (paragraph.empty() && raw.front() == '>') {
      note = true;
      paragraph.push_back(t.substr(1));
    } else {
      paragraph.push_back(t);
    }
  }
};

}  // namespace

ImportedFile ReadCooklang(const std::string& text, const std::string& fileName) {
  Reader r;
  r.fileName = fileName;
  r.stem = std::filesystem::path(fileName).stem().string();
  if (fileName == "standard input" || r.stem.empty()) r.stem = "Cooklang recipe";
  std::vector<std::string> lines = dos::SplitTextLines(StripComments(text));
  r.Start(1);
  bool inFront = false;
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string t = Trim(lines[n]);
    int lineNo = static_cast<int>(n + 1);
    if (t == "---") {
      if (inFront) {
        inFront = false;
        continue;
      }
      r.FlushStep();
      if (r.hasContent) {
        r.Finish();
        r.Start(lineNo);
        r.servings.clear();
        r.serves.clear();
      }
      if (r.recipe.SourceLine == 0 || !r.hasContent) r.recipe.SourceLine = lineNo;
      inFront = true;
      continue;
    }
    if (inFront) r.MetaLine(t);
    else r.BodyLine(lines[n]);
  }
  if (inFront) r.out.Problems.push_back(fileName + ":" + std::to_string(r.recipe.SourceLine) +
                                        ": front matter without its closing ---");
  r.Finish();
  return std::move(r.out);
}
