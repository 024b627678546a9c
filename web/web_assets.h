// The site's own files (style, script, manifest, icon) and its page
// templates, built into the program from web/static and web/templates.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct WebAsset {
  const char* name;  // its path below web/: "static/site.css", "templates/recipe.mustache"
  const unsigned char* bytes;
  size_t size;
};
extern const WebAsset WebAssetTable[];
extern const int WebAssetCount;

// nullptr for a name that is not in the table: nothing else is ever served.
const WebAsset* FindWebAsset(std::string_view name);
std::string AssetText(const WebAsset& asset);
// The media type by the name's ending.
const char* AssetContentType(std::string_view name);
