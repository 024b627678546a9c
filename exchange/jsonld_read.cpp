/*
 * Finds schema.org recipes in JSON text or in a web page and turns them into ImportedRecipe
 * values. ReadJsonText does the common work: it measures the nesting, parses, tries RepairJson if
 * that fails, then lets FindRecipes collect pointers into the document and RecipeOf copy the
 * fields out. ReadJsonLd runs it once over the whole text. ReadRecipePage runs it for each JSON-LD
 * script of the page, and afterwards MergeItems brings in what the page's marked-up items hold.
 * The recursive walks over JSON share the MaxJsonDepth limit.
 */
#include "exchange/jsonld_read.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "exchange/convert_recipe.h"
#include "exchange/convert_text.h"
#include "exchange/microdata_read.h"

using nlohmann::json;

namespace {

// Nesting depth of a JSON text, strings skipped; stops counting past the limit.
int JsonDepth(const std::string& text) {
  // Counts brackets without parsing: {"a":[1]} gives 2, and "[[[" inside quotes gives 0.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so that \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > deepest) deepest = depth;
      // The count rises by one at a time, so this returns MaxJsonDepth + 1, which is all the
      // caller needs to refuse the text.
      if (deepest > MaxJsonDepth) return deepest;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

void CollectText(xmlNode* node, std::string& out) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->content) out += reinterpret_cast<const char*>(n->content);
    } else if (n->type == XML_ELEMENT_NODE) {
      std::string tag = reinterpret_cast<const char*>(n->name);
      // Block tags get a blank on both sides so that <li>a</li><li>b</li> does not run together as
      // "ab". Inline tags get none, so <b>b</b>utter stays one word. The surplus blanks go in
      // CollapseBlanks.
      bool block = tag == "p" || tag == "br" || tag == "li" || tag == "div";
      if (block) out += ' ';
      CollectText(n->children, out);
      if (block) out += ' ';
    }
  }
}

htmlDocPtr ParseHtml(const std::string& html) {
  // Recovery mode builds a tree even from broken markup, and NONET keeps the parser off the
  // network. The caller owns the document and must free it with xmlFreeDoc; null means no tree
  // could be made.
  return htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
}

// A text field: HTML reduced to its text when it holds any.
std::string Text(const json& value) {
  // Numbers become text, so a yield of 4 gives "4". Null, booleans, lists and objects give an
  // empty string, which callers take as no value.
  std::string s;
  if (value.is_string()) s = value.get<std::string>();
  else if (value.is_number_integer()) s = std::to_string(value.get<long long>());
  else if (value.is_number()) s = value.dump();
  else return {};
  if (s.find('<') != std::string::npos || s.find('&') != std::string::npos) return HtmlText(s);
  return CollapseBlanks(s);
}

// A text, or the first text of a list.
std::string FirstText(const json& value) {
  if (value.is_array()) {
    // Empty entries are passed over: ["", "4 servings"] gives "4 servings".
    for (const json& item : value)
      if (std::string t = Text(item); !t.empty()) return t;
    return {};
  }
  return Text(value);
}

// "Recipe", "schema:Recipe" and "https://schema.org/Recipe" all name the type.
bool TypeIs(const json& value, const char* type) {
  if (!value.is_string()) return false;
  const std::string& t = value.get_ref<const std::string&>();
  size_t cut = t.find_last_of("/:#");
  // The part after the last separator must match exactly, case included; without a separator the
  // whole text is compared.
  return (cut == std::string::npos ? t : t.substr(cut + 1)) == type;
}

bool HasType(const json& object, const char* type) {
  auto it = object.find("@type");
  if (it == object.end()) return false;
  // An object may carry several types, as in ["Recipe", "NewsArticle"]; one match is enough.
  if (it->is_array()) {
    for (const json& t : *it)
      if (TypeIs(t, type)) return true;
    return false;
  }
  return TypeIs(*it, type);
}

void AddSteps(const json& value, std::vector<std::string>& steps, int depth);

void AddStepText(const std::string& raw, std::vector<std::string>& steps) {
  // A plain-text block of instructions: each line a step.
  std::string line;
  // Runs one step past the end so that the last line is stored even without a line end:
  // "Mix.\nBake." gives two steps. The end test comes first, so the character there is not
  // examined.
  for (size_t i = 0; i <= raw.size(); ++i) {
    if (i == raw.size() || raw[i] == '\n') {
      // Lines are cleaned one by one after the split; cleaning the whole block first would
      // collapse the line ends that separate the steps.
      std::string t = line.find('<') != std::string::npos || line.find('&') != std::string::npos ? HtmlText(line)
                                                                                                 : CollapseBlanks(line);
      if (!t.empty()) steps.push_back(t);
      line.clear();
    } else {
      line += raw[i];
    }
  }
}

void AddSteps(const json& value, std::vector<std::string>& steps, int depth) {
  if (depth > MaxJsonDepth) return;
  if (value.is_string()) {
    AddStepText(value.get<std::string>(), steps);
  } else if (value.is_array()) {
    for (const json& item : value) AddSteps(item, steps, depth + 1);
  } else if (value.is_object()) {
    // An object with itemListElement is treated as a section even without the type. A section
    // named "Sauce" gives the step "Sauce:" and then its items, in order.
    if (HasType(value, "HowToSection") || value.contains("itemListElement")) {
      if (auto name = value.find("name"); name != value.end())
        if (std::string t = Text(*name); !t.empty()) steps.push_back(t + ":");
      if (auto items = value.find("itemListElement"); items != value.end()) AddSteps(*items, steps, depth + 1);
      return;
    }
    // The first of the two keys that holds a string is used and the other ignored, so a step with
    // both a text and a name is not added twice.
    for (const char* key : {"text", "name"}) {
      if (auto it = value.find(key); it != value.end() && it->is_string()) {
        AddStepText(it->get<std::string>(), steps);
        return;
      }
    }
  }
}

ImportedRecipe RecipeOf(const json& object, const std::string& fileName, int line) {
  ImportedRecipe r;
  r.SourceFile = fileName;
  r.SourceLine = line;
  if (auto it = object.find("name"); it != object.end()) r.Title = FirstText(*it);
  if (r.Title.empty())
    if (auto it = object.find("headline"); it != object.end()) r.Title = FirstText(*it);
  if (auto it = object.find("recipeCategory"); it != object.end()) {
    // "Dinner, Main course" names two categories; the book takes one.
    r.Category = FirstText(*it);
    // Without a comma, find gives npos and substr keeps the whole text.
    r.Category = CollapseBlanks(r.Category.substr(0, r.Category.find(',')));
  }
  if (auto it = object.find("recipeYield"); it != object.end()) r.Yield = FirstText(*it);
  auto ingredients = object.find("recipeIngredient");
  if (ingredients == object.end()) ingredients = object.find("ingredients");
  if (ingredients != object.end()) {
    // A lone ingredient is wrapped in a list so that one loop handles both forms.
    const json list = ingredients->is_array() ? *ingredients : json::array({*ingredients});
    for (const json& item : list)
      if (std::string t = Text(item); !t.empty()) r.Ingredients.push_back(SplitIngredientText(t));
  }
  if (auto it = object.find("recipeInstructions"); it != object.end()) AddSteps(*it, r.Steps, 0);
  return r;
}

// The pointers found refer into the caller's document, which must stay alive and unchanged while
// they are used. A Recipe is not searched further, so one nested inside it is not reported
// separately. This json type sorts object keys, so recipes under different keys come in key order.
void FindRecipes(const json& value, std::vector<const json*>& found, int depth) {
  if (depth > MaxJsonDepth) return;
  if (value.is_array()) {
    for (const json& item : value) FindRecipes(item, found, depth + 1);
  } else if (value.is_object()) {
    if (HasType(value, "Recipe")) {
      found.push_back(&value);
      return;
    }
    for (const auto& [key, item] : value.items()) FindRecipes(item, found, depth + 1);
  }
}

// Recipes of one JSON text; an error message when it is not JSON. A text
// that is JSON only once repaired is read, and its recipes say so.
std::string ReadJsonText(const std::string& text, const std::string& fileName, int line, ImportedFile& out) {
  if (JsonDepth(text) > MaxJsonDepth)
    return "JSON nested deeper than " + std::to_string(MaxJsonDepth) + " levels, not read";
  // With exceptions turned off, a failed parse gives a discarded value, which is tested below.
  json doc = json::parse(text, nullptr, false);
  std::string repairs;
  if (doc.is_discarded()) {
    JsonRepair repaired = RepairJson(text);
    // An empty Repairs means the text came back unchanged, so a second parse would fail in the
    // same way.
    if (!repaired.Repairs.empty()) doc = json::parse(repaired.Text, nullptr, false);
    if (doc.is_discarded()) return "not valid JSON";
    repairs = "JSON-LD repaired: " + repaired.Repairs;
  }
  std::vector<const json*> found;
  FindRecipes(doc, found, 0);
  for (const json* r : found) {
    out.Recipes.push_back(RecipeOf(*r, fileName, line));
    if (!repairs.empty()) out.Recipes.back().Remarks.push_back(repairs);
  }
  // Empty means the text was read, even when it held no recipe; the callers check for that
  // themselves.
  return {};
}

void FindScripts(xmlNode* node, std::vector<std::pair<std::string, int>>& scripts) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrcasecmp(n->name, BAD_CAST "script") == 0) {
      xmlChar* type = xmlGetProp(n, BAD_CAST "type");
      // A case-blind search for part of the type, so "application/ld+json; charset=utf-8" matches
      // too.
      bool ld = type && xmlStrcasestr(type, BAD_CAST "ld+json");
      if (type) xmlFree(type);
      if (ld) {
        xmlChar* content = xmlNodeGetContent(n);
        // The content is copied into a string, so the list stays valid after ReadRecipePage frees
        // the tree. What libxml2 returned is freed here.
        scripts.emplace_back(content ? reinterpret_cast<const char*>(content) : "", static_cast<int>(n->line));
        if (content) xmlFree(content);
      }
      continue;
    }
    FindScripts(n->children, scripts);
  }
}

}  // namespace

// One pass that tracks whether it is inside a string, because commas matter only outside and
// escapes and control characters only inside. {"a":"it\'s",} becomes {"a":"it's"} with the repairs
// "invalid escapes, trailing commas".
JsonRepair RepairJson(const std::string& text) {
  JsonRepair out;
  bool escapes = false, commas = false, controls = false;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    unsigned char b = static_cast<unsigned char>(c);
    if (inString) {
      if (c == '\\' && i + 1 < text.size()) {
        char next = text[i + 1];
        // A valid escape is copied as a pair, so an escaped quote is not mistaken for the end of
        // the string. For an invalid one just the backslash is dropped.
        if (std::string_view("\"\\/bfnrtu").find(next) == std::string_view::npos) {
          escapes = true;  // "\'" and the like: the character itself
          // i is not moved past the control character, so the next turn of the loop writes it as
          // an escape.
          if (static_cast<unsigned char>(next) < 0x20) continue;  // a control character: escaped below
        } else {
          out.Text += c;
        }
        out.Text += next;
        ++i;
      } else if (c == '"') {
        inString = false;
        out.Text += c;
      } else if (b < 0x20) {
        controls = true;
        static const char* const hex = "0123456789abcdef";
        if (c == '\n') out.Text += "\\n";
        else if (c == '\r') out.Text += "\\r";
        else if (c == '\t') out.Text += "\\t";
        else out.Text += std::string("\\u00") + hex[b >> 4] + hex[b & 15];
      } else {
        out.Text += c;
      }
      continue;
    }
    if (c == '"') inString = true;
    if (c == ',') {
      // Looks past blanks for a closing bracket. In "[1, ]" the comma goes and the blank stays,
      // giving "[1 ]".
      size_t next = text.find_first_not_of(" \t\r\n", i + 1);
      if (next != std::string::npos && (text[next] == '}' || text[next] == ']')) {
        commas = true;
        continue;
      }
    }
    out.Text += c;
  }
  std::vector<std::string> what;
  if (escapes) what.push_back("invalid escapes");
  if (commas) what.push_back("trailing commas");
  if (controls) what.push_back("control characters in strings");
  for (size_t k = 0; k < what.size(); ++k) out.Repairs += (k ? ", " : "") + what[k];
  return out;
}

std::string HtmlText(const std::string& fragment) {
  std::string wrapped = "<html><body>" + fragment + "</body></html>";
  htmlDocPtr doc = ParseHtml(wrapped);
  // If libxml2 gives no tree, the fragment is kept with its markup rather than lost.
  if (!doc) return CollapseBlanks(fragment);
  std::string out;
  CollectText(xmlDocGetRootElement(doc), out);
  xmlFreeDoc(doc);
  return CollapseBlanks(out);
}

ImportedFile ReadJsonLd(const std::string& text, const std::string& fileName) {
  ImportedFile out;
  out.Error = ReadJsonText(text, fileName, 1, out);
  if (out.Error.empty() && out.Recipes.empty()) out.Error = "no schema.org Recipe in the JSON";
  return out;
}

namespace {

// JSON-LD recipes come first; the page's Microdata or RDFa items fill what
// they lack (a yield, say), or stand alone on a page without JSON-LD.
void MergeItems(ImportedFile& out, std::vector<ImportedRecipe> items) {
  if (out.Recipes.empty()) {
    out.Recipes = std::move(items);
    return;
  }
  for (ImportedRecipe& r : out.Recipes) {
    for (const ImportedRecipe& item : items) {
      // Titles are compared with blanks collapsed. When there is one recipe on each side they are
      // paired even if the titles differ.
      bool same = CollapseBlanks(item.Title) == CollapseBlanks(r.Title) || (items.size() == 1 && out.Recipes.size() == 1);
      if (!same) continue;
      // Only empty fields are filled, so JSON-LD values are never overwritten. The item is copied,
      // not moved, because a later recipe may match it as well.
      if (r.Yield.empty()) r.Yield = item.Yield;
      if (r.Category.empty()) r.Category = item.Category;
      if (r.Ingredients.empty()) r.Ingredients = item.Ingredients;
      if (r.Steps.empty()) r.Steps = item.Steps;
      break;
    }
  }
}

}  // namespace

ImportedFile ReadRecipePage(const std::string& html, const std::string& fileName) {
  ImportedFile out;
  htmlDocPtr doc = ParseHtml(html);
  if (!doc) {
    out.Error = "not an HTML page";
    return out;
  }
  std::vector<std::pair<std::string, int>> scripts;
  FindScripts(xmlDocGetRootElement(doc), scripts);
  // Both walks need the tree, so they must finish before xmlFreeDoc.
  std::vector<ImportedRecipe> items = ReadPageItems(xmlDocGetRootElement(doc), fileName);
  xmlFreeDoc(doc);
  for (const auto& [text, line] : scripts) {
    // A block that cannot be read becomes a problem at its script's line, and the remaining blocks
    // are still read.
    if (std::string error = ReadJsonText(text, fileName, line, out); !error.empty())
      out.Problems.push_back(fileName + ":" + std::to_string(line) + ": JSON-LD block: " + error);
  }
  MergeItems(out, std::move(items));
  // Set only when no block reported a problem, since those messages already say why nothing was
  // found.
  if (out.Recipes.empty() && out.Problems.empty()) out.Error = "no schema.org Recipe in the page";
  return out;
}
