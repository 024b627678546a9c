/*
 * Finds built-in files by their exact name in one pass over the table, and picks a media type from
 * a name's last characters.
 */
#include "web/web_assets.h"

const WebAsset* FindWebAsset(std::string_view name) {
  for (int i = 0; i < WebAssetCount; ++i)
    if (name == WebAssetTable[i].name) return &WebAssetTable[i];
  return nullptr;
}

std::string AssetText(const WebAsset& asset) {
  // The size is passed along, so zero bytes inside an image do not end the string.
  return std::string(reinterpret_cast<const char*>(asset.bytes), asset.size);
}

const char* AssetContentType(std::string_view name) {
  struct Kind {
    std::string_view ending;
    const char* type;
  };
  static constexpr Kind kinds[] = {{".css", "text/css; charset=utf-8"},
                                   {".js", "text/javascript; charset=utf-8"},
                                   {".webmanifest", "application/manifest+json"},
                                   {".svg", "image/svg+xml"},
                                   {".png", "image/png"}};
  // The length test comes first, as a name shorter than the ending would make the substr position
  // wrap and throw.
  for (const Kind& k : kinds)
    if (name.size() >= k.ending.size() && name.substr(name.size() - k.ending.size()) == k.ending) return k.type;
  return "application/octet-stream";
}
