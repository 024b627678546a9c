#include "exchange/cooklang_read.h"

#include <cctype>
#include <filesystem>
#include <vector>

namespace {

std::string Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool NameByte(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '-' || u >= 0x80;
}

// Removes "-- comments" and "[- block comments -]" (which may span lines).
std::string StripComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "[-") == 0) {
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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// "[a, b]" or "a, b" or "a|b": the first item.
std::string FirstItem(std::string value) {
  value = Trim(value);
  if (!value.empty() && value.front() == '[') value = value.substr(1);
  if (!value.empty() && value.back() == ']') value.pop_back();
  size_t cut = value.find_first_of(",|");
  value = Trim(value.substr(0, cut));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

struct Reader {
  std::string fileName;
  std::string stem;
  ImportedFile out;
  ImportedRecipe recipe;
  std::string step;
  std::string listKey;  // a YAML key whose list items follow on "- item" lines
  bool hasContent = false;
  bool wordsBesideRefs = false;  // the paragraph has text besides @references

  void Start(int line) {
    recipe = ImportedRecipe{};
    recipe.SourceFile = fileName;
    recipe.SourceLine = line;
    hasContent = false;
  }

  // A paragraph of nothing but ingredient references is a list of them, not
  // something to do: its ingredients are kept, it is no step.
  void FlushStep() {
    std::string s = Trim(step);
    if (!s.empty() && wordsBesideRefs) recipe.Steps.push_back(s);
    step.clear();
    wordsBesideRefs = false;
  }

  void Finish() {
    FlushStep();
    if (!hasContent && recipe.Title.empty()) return;
    if (recipe.Title.empty()) recipe.Title = stem;
    out.Recipes.push_back(std::move(recipe));
  }

  void Meta(const std::string& key, const std::string& value) {
    std::string k = Lower(Trim(key));
    std::string v = Trim(value);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (k == "title" || k == "name") recipe.Title = v;
    else if (k == "servings" || k == "serves" || k == "yield") recipe.Yield = FirstItem(v);
    else if ((k == "course" || k == "category" || k == "categories" || k == "tags") && recipe.Category.empty())
      recipe.Category = FirstItem(v);
    listKey = v.empty() ? k : "";
  }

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

  // "{qty%unit}" at text[i] (i on '{'); moves i past it.
  static void Amount(const std::string& text, size_t& i, std::string& qty, std::string& unit) {
    size_t end = text.find('}', i);
    if (end == std::string::npos) end = text.size();
    std::string inside = text.substr(i + 1, end - i - 1);
    size_t pct = inside.find('%');
    qty = Trim(inside.substr(0, pct));
    unit = pct == std::string::npos ? "" : Trim(inside.substr(pct + 1));
    i = end < text.size() ? end + 1 : end;
  }

  // The name after a marker: words up to "{" when one closes it on the line
  // before any other marker or sentence mark, else one word.
  static std::string MarkedName(const std::string& text, size_t& i, bool& braced) {
    size_t brace = text.find('{', i);
    braced = false;
    if (brace != std::string::npos) {
      std::string between = text.substr(i, brace - i);
      if (between.find_first_of("@#~.,;:!?()\n") == std::string::npos && !between.empty() &&
          !std::isspace(static_cast<unsigned char>(between.front()))) {
        braced = true;
        i = brace;
        return Trim(between);
      }
      if (between.empty()) {
        braced = true;
        i = brace;
        return "";
      }
    }
    size_t start = i;
    while (i < text.size() && NameByte(text[i])) ++i;
    return text.substr(start, i - start);
  }

  // One step paragraph: ingredients taken out, the text as it reads.
  void StepText(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size();) {
      char c = text[i];
      bool marker = (c == '@' || c == '#' || c == '~') && i + 1 < text.size() &&
                    (NameByte(text[i + 1]) || text[i + 1] == '{' || std::string("?&+-").find(text[i + 1]) != std::string::npos);
      if (!marker) {
        if (!std::isspace(static_cast<unsigned char>(c)) && !std::ispunct(static_cast<unsigned char>(c)))
          wordsBesideRefs = true;
        shown += c;
        ++i;
        continue;
      }
      if (c != '@') wordsBesideRefs = true;
      ++i;
      while (i < text.size() && std::string("?&+-").find(text[i]) != std::string::npos) ++i;
      bool braced = false;
      std::string name = MarkedName(text, i, braced);
      std::string qty, unit;
      if (braced) Amount(text, i, qty, unit);
      std::string prep;
      if (c == '@' && i < text.size() && text[i] == '(') {
        size_t close = text.find(')', i);
        if (close != std::string::npos) {
          prep = Trim(text.substr(i + 1, close - i - 1));
          i = close + 1;
        }
      }
      if (c == '@') {
        ImportedIngredient ing;
        ing.Quantity = qty;
        ing.Unit = unit;
        ing.Name = prep.empty() ? name : name + ", " + prep;
        recipe.Ingredients.push_back(ing);
        shown += name;
      } else if (c == '#') {
        shown += name;
      } else {
        shown += Trim(qty + " " + unit);
      }
    }
    if (!step.empty()) step += ' ';
    step += Trim(shown);
    hasContent = true;
  }

  static bool SectionLine(const std::string& t, std::string& name) {
    if (t.empty() || t.front() != '=') return false;
    size_t a = t.find_first_not_of('=');
    size_t b = t.find_last_not_of('=');
    name = a == std::string::npos ? "" : Trim(t.substr(a, b - a + 1));
    return true;
  }
};

}  // namespace

ImportedFile ReadCooklang(const std::string& text, const std::string& fileName) {
  Reader r;
  r.fileName = fileName;
  r.stem = std::filesystem::path(fileName).stem().string();
  if (fileName == "standard input" || r.stem.empty()) r.stem = "Cooklang recipe";
  std::vector<std::string> lines = Lines(StripComments(text));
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
      if (r.hasContent) {
        r.Finish();
        r.Start(lineNo);
      }
      if (r.recipe.SourceLine == 0 || !r.hasContent) r.recipe.SourceLine = lineNo;
      inFront = true;
      continue;
    }
    if (inFront) {
      r.MetaLine(t);
      continue;
    }
    if (t.rfind(">>", 0) == 0) {
      size_t colon = t.find(':');
      if (colon != std::string::npos) r.Meta(t.substr(2, colon - 2), t.substr(colon + 1));
      continue;
    }
    std::string section;
    if (t.empty()) {
      r.FlushStep();
    } else if (Reader::SectionLine(t, section)) {
      r.FlushStep();
      if (!section.empty()) {
        ImportedIngredient heading;
        heading.Name = section;
        heading.Heading = true;
        r.recipe.Ingredients.push_back(heading);
      }
    } else if (t.front() == '>') {
      r.FlushStep();
      r.step = Trim(t.substr(1));
      r.wordsBesideRefs = true;
      r.FlushStep();
      r.hasContent = true;
    } else {
      r.StepText(t);
    }
  }
  if (inFront) r.out.Problems.push_back(fileName + ":" + std::to_string(r.recipe.SourceLine) +
                                        ": front matter without its closing ---");
  r.Finish();
  return std::move(r.out);
}
