// schema.org Recipe items written into a page's own elements rather than in
// JSON-LD: Microdata (`itemscope itemtype=".../Recipe"`, `itemprop`) and
// RDFa (`typeof="Recipe"`, `property`, with or without a `schema:` prefix or
// the vocabulary's address). The same fields as the JSON-LD reader.
//
// A property's value: a nested item's own properties (a HowToStep's text, a
// HowToSection's name and steps); `content` where given (meta); `href` of
// a link, `src` of an image, `datetime` of time, `value` of data and meter;
// else the element's text. Instructions in a list give a step per item;
// otherwise each line of block text is a step.
#pragma once
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "exchange/import_recipe.h"

std::vector<ImportedRecipe> ReadPageItems(xmlNode* root, const std::string& fileName);
