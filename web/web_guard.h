// Who may read the book: on loopback only requests naming the loopback host
// (so a page of another site cannot reach the server through its own DNS
// name); on any other address only a browser that has shown the token.
#pragma once
#include <string>

#include "web/web_pages.h"

struct ListenAddress {
  std::string host = "127.0.0.1";  // as given, without brackets
  int port = 8080;                 // 0: any free port
  bool loopback = true;            // 127.0.0.0/8 or ::1 (or "localhost")
};

// "HOST:PORT", "[V6]:PORT"; the host a literal address or "localhost".
bool ParseListen(const std::string& text, ListenAddress& out, std::string& error);

struct AccessRules {
  bool loopback = true;
  int port = 0;       // the port listened on, which the Host header must carry on loopback
  std::string token;  // needed off loopback; empty on loopback
};

constexpr const char* TokenParam = "token";
constexpr const char* TokenCookie = "calvorna_token";

enum class Access {
  Allowed,
  WrongHost,      // loopback, and the Host header names another host: 403
  NeedsToken,     // no token, or a wrong one: 403
  TokenAccepted,  // the token in the address: set the cookie, redirect without it
};

Access CheckAccess(const AccessRules& rules, const std::string& path, const std::string& hostHeader,
                   const std::string& cookieHeader, const PageParams& params);
// True when the path is one of the site's own files, which browsers fetch
// without cookies (a manifest) and which hold nothing of the book.
bool IsStaticPath(const std::string& path);
bool HostAllowed(const AccessRules& rules, const std::string& hostHeader);
// Compares every byte whatever the first difference, so the time taken tells
// nothing of how much of a guess was right.
bool SameToken(const std::string& given, const std::string& token);
// The value of the token cookie in a Cookie header, empty when none.
std::string CookieToken(const std::string& cookieHeader);
// The path with its parameters, the token left out: where the token's visit
// is sent, and what the log shows.
std::string PathWithoutToken(const std::string& path, const PageParams& params);
// 32 hex digits from the kernel's random source; empty when it fails.
std::string MakeToken();
// Reads the token from a file that only its owner may read; an error
// otherwise (and for an empty or unreadable file).
std::string ReadTokenFile(const std::string& file, std::string& token);
