/*
 * Collects recipes from a parsed page tree in two passes, Microdata first and RDFa second; an
 * ItemSyntax carries the attribute names, so one set of functions serves both. FindItems looks for
 * Recipe items, RecipeOf turns each into an ImportedRecipe, and PropertiesOf hands it the elements
 * that carry the item's properties, in page order. Instructions go through AddSteps and
 * AddItemSteps, which call each other for nested sections. The tree is only read.
 */
#include "exchange/microdata_read.h"

#include <cctype>

#include "exchange/convert_recipe.h"
#include "exchange/convert_text.h"

namespace {

// The attributes of one of the two forms.
struct ItemSyntax {
  const char* scope;     // the attribute that opens an item: itemscope, typeof
  const char* type;      // the one that names its type: itemtype, typeof
  const char* property;  // itemprop, property
};
constexpr ItemSyntax Microdata = {"itemscope", "itemtype", "itemprop"};
constexpr ItemSyntax Rdfa = {"typeof", "typeof", "property"};

// A missing attribute and an empty one both give an empty string; callers that must tell them
// apart ask HasAttribute. xmlGetProp hands over a copy, which has to be released with xmlFree.
std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, BAD_CAST name);
  if (!value) return {};
  std::string out = reinterpret_cast<const char*>(value);
  xmlFree(value);
  return out;
}

bool HasAttribute(xmlNode* node, const char* name) { return xmlHasProp(node, BAD_CAST name) != nullptr; }

std::string TagOf(xmlNode* node) { return Lower(reinterpret_cast<const char*>(node->name)); }

// The words of a space-separated attribute, each without its vocabulary:
// "https://schema.org/Recipe", "schema:Recipe" and "Recipe" all give "Recipe".
std::vector<std::string> Terms(const std::string& value) {
  std::vector<std::string> terms;
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
    size_t start = i;
    while (i < value.size() && !std::isspace(static_cast<unsigned char>(value[i]))) ++i;
    // Blanks at the end of the value leave no word to read; without this stop an empty term would
    // be added.
    if (i == start) break;
    std::string word = value.substr(start, i - start);
    size_t cut = word.find_last_of("/:#");
    terms.push_back(cut == std::string::npos ? word : word.substr(cut + 1));
  }
  return terms;
}

bool HasTerm(const std::string& value, const std::string& term) {
  for (const std::string& t : Terms(value))
    if (t == term) return true;
  return false;
}

bool OpensItem(xmlNode* node, const ItemSyntax& syntax) { return HasAttribute(node, syntax.scope); }

bool IsBlockTag(const std::string& tag) {
  static const char* const blocks[] = {"p", "br", "li", "div", "ol", "ul", "tr", "h1", "h2", "h3", "h4", "h5", "h6",
                                       "section", "article", "dd", "dt", "blockquote"};
  for (const char* b : blocks)
    if (tag == b) return true;
  return false;
}

// Text with a line end at every block element, scripts and styles left out.
void BlockText(xmlNode* node, std::string& out) {
  // Runs over the node and its following siblings, so callers pass an element's children and not
  // the element itself, or text beside it would come in too.
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->content) out += reinterpret_cast<const char*>(n->content);
    } else if (n->type == XML_ELEMENT_NODE) {
      std::string tag = TagOf(n);
      if (tag == "script" || tag == "style") continue;
      bool block = IsBlockTag(tag);
      if (block) out += '\n';
      BlockText(n->children, out);
      if (block) out += '\n';
    }
  }
}

std::vector<std::string> TextLines(xmlNode* node) {
  std::string text;
  BlockText(node->children, text);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      std::string line = CollapseBlanks(text.substr(start, i - start));
      if (!line.empty()) lines.push_back(line);
      start = i + 1;
    }
  }
  return lines;
}

std::string ElementText(xmlNode* node) {
  std::string text;
  BlockText(node->children, text);
  return CollapseBlanks(text);
}

// A property's plain value.
std::string ValueOf(xmlNode* node) {
  // The first match decides, even if it comes out empty: a link without href gives an empty value,
  // not its text. For time, data and meter a missing attribute does lead on to the text.
  if (HasAttribute(node, "content")) return CollapseBlanks(Attribute(node, "content"));
  std::string tag = TagOf(node);
  if (tag == "a" || tag == "link" || tag == "area") return Attribute(node, "href");
  if (tag == "img" || tag == "audio" || tag == "video" || tag == "source") return Attribute(node, "src");
  if (tag == "time" && HasAttribute(node, "datetime")) return Attribute(node, "datetime");
  if ((tag == "data" || tag == "meter") && HasAttribute(node, "value")) return Attribute(node, "value");
  return ElementText(node);
}

struct Property {
  std::string name;
  // Points into the page's tree and is not owned, so it is good only while the document lives.
  xmlNode* node;
};

// The properties of the item that `item` opens: elements below it that name
// a property, not looking inside nested items (their own properties).
void Properties(xmlNode* node, const ItemSyntax& syntax, std::vector<Property>& out) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (HasAttribute(n, syntax.property))
      for (const std::string& term : Terms(Attribute(n, syntax.property))) out.push_back({term, n});
    // A nested item is itself listed as a property above, but what lies below it is its own;
    // descending could take a step's name for the recipe's title.
    if (!OpensItem(n, syntax)) Properties(n->children, syntax, out);
  }
}

std::vector<Property> PropertiesOf(xmlNode* item, const ItemSyntax& syntax) {
  std::vector<Property> props;
  Properties(item->children, syntax, props);
  return props;
}

void AddSteps(xmlNode* node, const ItemSyntax& syntax, std::vector<std::string>& steps, int depth);

// A nested HowToStep or HowToSection item.
void AddItemSteps(xmlNode* item, const ItemSyntax& syntax, std::vector<std::string>& steps, int depth) {
  std::vector<Property> props = PropertiesOf(item, syntax);
  bool section = HasTerm(Attribute(item, syntax.type), "HowToSection");
  std::string name, text;
  std::vector<xmlNode*> children;
  for (const Property& p : props) {
    if (p.name == "name" && name.empty()) name = ValueOf(p.node);
    else if (p.name == "text" && text.empty()) text = ValueOf(p.node);
    else if (p.name == "itemListElement" || p.name == "step" || p.name == "recipeInstructions")
      children.push_back(p.node);
  }
  // An item with child steps is handled as a section even when its type does not say so. Named
  // "Sauce" with two plain steps inside, it adds "Sauce:" and then the two steps in page order.
  if (section || !children.empty()) {
    if (!name.empty()) steps.push_back(name + ":");
    for (xmlNode* child : children) AddSteps(child, syntax, steps, depth + 1);
    return;
  }
  // The text wins over the name; an item with neither gives its block text, which may add several
  // steps.
  if (!text.empty()) steps.push_back(text);
  else if (!name.empty()) steps.push_back(name);
  else
    for (const std::string& line : TextLines(item)) steps.push_back(line);
}

void AddSteps(xmlNode* node, const ItemSyntax& syntax, std::vector<std::string>& steps, int depth) {
  // Depth grows by one for each item nested in another. Levels 0 to 16 are read and deeper ones
  // are left out without a message, which bounds the recursion.
  if (depth > 16) return;
  if (OpensItem(node, syntax)) {
    AddItemSteps(node, syntax, steps, depth);
    return;
  }
  if (HasAttribute(node, "content")) {
    if (std::string v = ValueOf(node); !v.empty()) steps.push_back(v);
    return;
  }
  for (const std::string& line : TextLines(node)) steps.push_back(line);
}

ImportedRecipe RecipeOf(xmlNode* item, const ItemSyntax& syntax, const std::string& fileName) {
  ImportedRecipe r;
  r.SourceFile = fileName;
  r.SourceLine = static_cast<int>(item->line);
  for (const Property& p : PropertiesOf(item, syntax)) {
    // Title, category and yield keep the first value that is not empty; ingredients and
    // instructions add up over all their elements.
    if (p.name == "name" && r.Title.empty()) {
      r.Title = ValueOf(p.node);
    } else if (p.name == "recipeCategory" && r.Category.empty()) {
      std::string c = ValueOf(p.node);
      // "Dessert, Cake" gives "Dessert"; without a comma find returns npos and the whole text is
      // kept.
      r.Category = CollapseBlanks(c.substr(0, c.find(',')));
    } else if (p.name == "recipeYield" && r.Yield.empty()) {
      r.Yield = ValueOf(p.node);
    } else if (p.name == "recipeIngredient" || p.name == "ingredients") {
      if (std::string t = ValueOf(p.node); !t.empty()) r.Ingredients.push_back(SplitIngredientText(t));
    } else if (p.name == "recipeInstructions") {
      AddSteps(p.node, syntax, r.Steps, 0);
    }
  }
  return r;
}

void FindItems(xmlNode* node, const ItemSyntax& syntax, const std::string& fileName, std::vector<ImportedRecipe>& out) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (OpensItem(n, syntax) && HasTerm(Attribute(n, syntax.type), "Recipe")) {
      out.push_back(RecipeOf(n, syntax, fileName));
      // A found recipe is not searched for further recipes, while an item of another type is,
      // since a recipe may sit inside it.
      continue;
    }
    FindItems(n->children, syntax, fileName, out);
  }
}

}  // namespace

std::vector<ImportedRecipe> ReadPageItems(xmlNode* root, const std::string& fileName) {
  std::vector<ImportedRecipe> recipes;
  // Microdata recipes come before RDFa ones whatever their place on the page. A null root gives an
  // empty list.
  FindItems(root, Microdata, fileName, recipes);
  FindItems(root, Rdfa, fileName, recipes);
  return recipes;
}
