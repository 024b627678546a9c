// Cooklang recipes: steps as paragraphs of text in which "@name{qty%unit}"
// marks an ingredient ("@salt" for a one-word name without amount),
// "#name{}" a utensil and "~name{qty%unit}" a timer; metadata as YAML front
// matter between "---" lines or as ">> key: value" lines; "-- comments" and
// "[- block comments -]"; "= Section =" lines; "> notes".
//
// A front matter block after some steps starts another recipe, so recipes
// written one after another in one file are all read.
// Metadata used: title, servings (also serves, yield), and the first of
// course, category, categories or tags as the category. A recipe without a
// title is named after its file.
#pragma once
#include <string>

#include "exchange/import_recipe.h"

ImportedFile ReadCooklang(const std::string& text, const std::string& fileName);
