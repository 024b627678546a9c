/*
 * Turns one parsed request into one complete response, with no socket work. Respond refuses wrong
 * methods, bodies and callers first, then answers from the static assets or from the book. For a
 * book page, CurrentBook picks the snapshot and CachedPage finds or renders the page for that
 * snapshot's tag. Worker threads share the WebSite: bookLock covers choosing and reading the book,
 * cacheLock the page map, and the two are never held together.
 */
#include "web/web_site.h"

#include "book/book_version.h"
#include "common/program_state.h"
#include "exchange/convert_text.h"
#include "web/web_assets.h"

namespace {

// Splits the header at commas and drops a weak prefix, so W/"a", "b" matches both "a" and "b". The
// quotes are part of the comparison. With no comma left, find gives npos, min cuts it to the
// length, and end + 1 ends the loop.
bool MatchesETag(const std::string& ifNoneMatch, const std::string& etag) {
  if (ifNoneMatch.empty()) return false;
  if (ifNoneMatch == "*") return true;
  size_t at = 0;
  while (at < ifNoneMatch.size()) {
    const size_t end = std::min(ifNoneMatch.find(',', at), ifNoneMatch.size());
    std::string one = Trim(std::string_view(ifNoneMatch).substr(at, end - at), " ");
    if (one.rfind("W/", 0) == 0) one = one.substr(2);
    if (one == etag) return true;
    at = end + 1;
  }
  return false;
}

WebResponse FromPage(const WebPage& page) {
  WebResponse r;
  r.status = page.status;
  r.contentType = page.contentType;
  r.body = page.body;
  return r;
}

WebResponse StaticFile(const WebRequest& request) {
  const WebAsset* asset = FindWebAsset(request.path.substr(1));  // "static/NAME"
  if (!asset) return FromPage(MessagePage(404, "Not found", "There is no such file."));
  WebResponse r;
  r.contentType = AssetContentType(asset->name);
  r.body = AssetText(*asset);
  // Hashed from the content, not the book's version, so a new book leaves browsers' copies of the
  // assets valid.
  const std::string etag = "\"" + Hex64(Fnv1a(r.body)) + "\"";
  r.headers.push_back({"ETag", etag});
  r.headers.push_back({"Cache-Control", "no-cache"});
  if (MatchesETag(request.ifNoneMatch, etag)) {
    r.status = 304;
    r.body.clear();
  }
  return r;
}

// The multimap iterates by name, so ?b=2&a=1 and ?a=1&b=2 share one key; repeated names keep their
// order.
std::string CacheKey(const WebRequest& request) {
  std::string key = request.path;
  for (const auto& [name, value] : request.params) key += "\n" + name + "=" + value;
  return key;
}

std::shared_ptr<const WebPage> CachedPage(WebSite& site, const BookSnapshot& book, const WebRequest& request) {
  const std::string key = CacheKey(request);
  {
    std::lock_guard<std::mutex> hold(site.cacheLock);
    if (site.cacheTag != book.tag) {
      site.cache.clear();
      site.cacheTag = book.tag;
    }
    if (auto found = site.cache.find(key); found != site.cache.end()) return found->second;
  }
  // Rendered without the lock, so two threads may render the same page; emplace keeps the first,
  // and each caller returns its own.
  auto page = std::make_shared<const WebPage>(RenderPage(request.path, request.params, book));
  std::lock_guard<std::mutex> hold(site.cacheLock);
  // Another thread may have moved the cache to another version during rendering; storing then
  // would file this page under the wrong tag. A full cache takes nothing new until the tag
  // changes.
  if (site.cacheTag == book.tag && site.cache.size() < site.cacheLimit) site.cache.emplace(key, page);
  return page;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SafetyHeaders() {
  return {{"Content-Security-Policy",
           "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
           "manifest-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'"},
          {"X-Content-Type-Options", "nosniff"},
          {"Referrer-Policy", "no-referrer"},
          {"X-Frame-Options", "DENY"}};
}

std::shared_ptr<const BookSnapshot> CurrentBook(WebSite& site) {
  std::lock_guard<std::mutex> hold(site.bookLock);
  const auto now = std::chrono::steady_clock::now();
  if (site.book && now - site.markReadAt < site.markInterval) return site.book;
  // Set before reading, so a failed reread is not retried within the interval while an older book
  // is there to serve. With no book, every call tries again.
  site.markReadAt = now;
  if (site.book) {
    const bookversion::Mark mark = bookversion::Read(Program.ProgramPath);
    if (mark.settled && mark.tag == site.book->tag) return site.book;
  }
  auto fresh = std::make_shared<BookSnapshot>();
  std::string error;
  if (ReadBookSnapshot(*fresh, error)) {
    // Requests still rendering the old snapshot hold their own pointer to it.
    site.book = std::move(fresh);
    site.lastError.clear();
  } else {
    site.lastError = error;
  }
  return site.book;
}

WebResponse Respond(WebSite& site, const WebRequest& request) {
  // A lambda, so that every early return still passes through the safety headers below.
  WebResponse r = [&] {
    if (request.method != "GET" && request.method != "HEAD") {
      WebResponse no = FromPage(MessagePage(405, "Method not allowed", "This site only shows the book: GET and HEAD."));
      no.headers.push_back({"Allow", "GET, HEAD"});
      return no;
    }
    if (request.hasBody) {
      WebResponse big = FromPage(MessagePage(413, "Request too large", "A request to read the book has no body."));
      big.headers.push_back({"Connection", "close"});  // the body is never read, so nothing after it either
      return big;
    }
    switch (CheckAccess(site.access, request.path, request.host, request.cookie, request.params)) {
      case Access::WrongHost:
        return FromPage(MessagePage(403, "Forbidden", "This server answers only to its own loopback address."));
      case Access::NeedsToken:
        return FromPage(MessagePage(403, "Forbidden", "Open the address with the token that the server printed."));
      // Moves the token from the address into a cookie lasting 365 days (31536000 s), then
      // redirects to the address without it.
      case Access::TokenAccepted: {
        WebResponse go;
        go.status = 303;
        go.headers.push_back({"Location", PathWithoutToken(request.path, request.params)});
        go.headers.push_back({"Set-Cookie", std::string(TokenCookie) + "=" + site.access.token +
                                                "; Path=/; HttpOnly; SameSite=Strict; Max-Age=31536000"});
        return go;
      }
      case Access::Allowed:
        break;
    }
    if (IsStaticPath(request.path)) return StaticFile(request);
    std::shared_ptr<const BookSnapshot> book = CurrentBook(site);
    if (!book)
      return FromPage(MessagePage(503, "The book cannot be read", site.lastError.empty() ? "Try again." : site.lastError));
    const std::shared_ptr<const WebPage> page = CachedPage(site, *book, request);
    WebResponse ok = FromPage(*page);
    // Errors get no ETag, so If-None-Match: * cannot turn a 404 into a 304.
    if (page->status == 200) {
      const std::string etag = BookETag(*book);
      ok.headers.push_back({"ETag", etag});
      if (MatchesETag(request.ifNoneMatch, etag)) {
        ok.status = 304;
        ok.body.clear();
      }
    }
    ok.headers.push_back({"Cache-Control", "no-cache"});
    return ok;
  }();
  for (auto& h : SafetyHeaders()) r.headers.push_back(std::move(h));
  return r;
}
