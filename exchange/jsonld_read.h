// schema.org Recipe objects in JSON-LD: in a JSON document, or in the
// <script type="application/ld+json"> elements of a web page (read with
// libxml2's HTML parser). A Recipe is found anywhere: at the top, in an
// array, in "@graph", or nested in another object ("mainEntity").
//
// Fields used: name; recipeCategory (text or list: the first; of a text with
// commas, its first part); recipeYield
// (text, number or list: the first); recipeIngredient (or the older
// "ingredients") as lines of text; recipeInstructions as text (lines become
// steps), a list of texts, HowToStep objects (their text, else name) and
// HowToSection objects (their name as a heading step, then their items).
// HTML inside text fields is reduced to its text, entities decoded. A block
// that is not strict JSON is read leniently (RepairJson), and its recipes'
// import lines say it was repaired. A page's Microdata and RDFa items
// (microdata_read.h) give its recipes when it has no JSON-LD, and fill a
// field its JSON-LD lacks.
#pragma once
#include <string>

#include "exchange/import_recipe.h"

// Deeper JSON than this is refused before it is parsed: no recipe needs it.
constexpr int MaxJsonDepth = 64;

ImportedFile ReadJsonLd(const std::string& text, const std::string& fileName);
ImportedFile ReadRecipePage(const std::string& html, const std::string& fileName);

// A JSON-LD text as sites publish it, made JSON: an invalid escape ("\'")
// becomes its character, a trailing comma goes, a raw control character in a
// string is escaped. `Repairs` names what was done; empty when nothing was.
struct JsonRepair {
  std::string Text;
  std::string Repairs;
};
JsonRepair RepairJson(const std::string& text);

// Text content of an HTML fragment, blanks collapsed ("a &amp; <b>b</b>" -> "a & b").
std::string HtmlText(const std::string& fragment);
