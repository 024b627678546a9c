// The site's pages, rendered from one version of the book through the
// templates of web/templates (mustache: every value escaped unless a
// template asks otherwise, which ours do only for HTML they made themselves).
// Pure: a page depends on its path, its parameters and the snapshot only, so
// a rendered page can be kept for as long as the version lasts.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "web/book_snapshot.h"

using PageParams = std::multimap<std::string, std::string>;  // decoded query parameters

struct WebPage {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string body;
};

// A page of the site: /, /recipe/N, /search, /plan, /grocery, /glossary;
// 404 for any other path or an empty slot, 400 naming a bad parameter.
WebPage RenderPage(const std::string& path, const PageParams& params, const BookSnapshot& book);
// A page in the site's style with a heading and a message (errors, the
// token page); no text of the book.
WebPage MessagePage(int status, const std::string& heading, const std::string& message);

// The ETag of every page of this version: the mark's tag hashed, in quotes.
std::string BookETag(const BookSnapshot& book);
std::string Hex64(uint64_t v);
uint64_t Fnv1a(const std::string& text);

// A scaled quantity as the page shows it: whole part and the remainder over
// the recipe's denominator, reduced ("1 3/8", "3/8", "2"; empty for none).
std::string PageQuantity(const IngredientLine& line, int multiplier);
