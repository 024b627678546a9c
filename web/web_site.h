// The site as a function of requests: the access rules, the methods, the
// version of the book read whole and the pages kept per version, ETag and
// 304. No sockets here; web_server.h puts it behind the HTTP library.
#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "web/book_snapshot.h"
#include "web/web_guard.h"
#include "web/web_pages.h"

struct WebRequest {
  std::string method = "GET";
  std::string path = "/";  // decoded, without the query
  PageParams params;
  std::string host;         // the Host header
  std::string cookie;       // the Cookie header
  std::string ifNoneMatch;  // the If-None-Match header
  bool hasBody = false;     // a Content-Length above 0 or a Transfer-Encoding
};

struct WebResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string contentType;
  std::string body;
};

// The book as the server sees it: the last version read whole and the pages
// rendered from it. Every read of the book's files happens under `bookLock`
// (the file layer is one per process); pages are rendered outside it.
struct WebSite {
  AccessRules access;
  std::chrono::milliseconds markInterval{100};  // the mark is read at most this often
  size_t cacheLimit = 512;                      // pages kept per version

  std::mutex bookLock;
  std::shared_ptr<const BookSnapshot> book;
  std::chrono::steady_clock::time_point markReadAt{};
  std::string lastError;

  std::mutex cacheLock;
  std::string cacheTag;
  std::map<std::string, std::shared_ptr<const WebPage>> cache;
};

// The version to serve: the one read last while the mark still says so, a
// new one read whole when it changed; the last whole one while a save stays
// under way. nullptr when no version was ever read (lastError says why).
std::shared_ptr<const BookSnapshot> CurrentBook(WebSite& site);

WebResponse Respond(WebSite& site, const WebRequest& request);

// The headers every answer carries: the content security policy that lets a
// page load only the site's own files, and no sniffing, framing or referrer.
std::vector<std::pair<std::string, std::string>> SafetyHeaders();
